// What the host asks of the file system beyond std::filesystem: a file's identity and times,
// replacing a file by another in one step, temporary folders, the running program's path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace refhost::platform {

// The file a path leads to: its volume and its index there (device and inode on POSIX, volume
// serial number and file index on Windows). Two paths with the same identity are one file.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// What tells that a file changed without reading it: its identity, size, and the times of its
// last change of content and of anything (metadata too), in nanoseconds since 1970 (to 100 ns
// on Windows).
struct FileStatus {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    friend bool operator==(const FileStatus&, const FileStatus&) = default;
};
std::optional<FileStatus> StatusOf(const std::filesystem::path& path);

// What is at a path, its last link not followed.
enum class PathKind { Missing, Regular, Link, Folder, Other, Unreadable };
PathKind KindOf(const std::filesystem::path& path, std::string& error);

// Puts `from` in the place of `to` in one step: a reader sees the old file or the new one,
// never neither. Fails (false, with the system's reason) when `to` cannot be replaced.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error);

// Removes a file; false when it was not there or could not go.
bool RemoveFile(const std::filesystem::path& path);

// Writes the folder's entries (a rename in it) to the disk. True where the folder cannot be
// opened for that (nothing to do then: the rename is done) and on Windows, whose
// MOVEFILE_WRITE_THROUGH has written them already.
bool FlushFolder(const std::filesystem::path& folder, std::string& error);

// The computer's name and this process's number, as a lock file names its owner.
std::string ComputerName();
long ProcessId();
// Whether a process of this computer with that number runs (it may be another user's).
bool ProcessRuns(long pid);

// Makes a new empty folder with a unique name starting with `prefix` in `parent`; empty when
// that fails.
std::filesystem::path MakeTemporaryFolder(const std::filesystem::path& parent,
                                          const std::string& prefix);
// The same in the system's folder for temporary files.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix);

// std::fopen by path: the name reaches the system without a narrow step (_wfopen on Windows).
// Files are always opened in binary mode there, so "r" and "rb" are the same.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);
// The size of an open regular file; nothing for any other kind.
std::optional<std::uint64_t> SizeOfOpenFile(std::FILE* file);

// Where the user's programs keep their settings: $XDG_CONFIG_HOME or ~/.config on POSIX,
// %APPDATA% on Windows; empty when the environment names none.
std::filesystem::path UserConfigFolder();

// The running program's file; empty when the system does not say.
std::filesystem::path ProgramPath();

// The local time of the moment, as std::localtime would give it without its shared state, and
// its distance from UTC in minutes (east positive).
bool LocalTime(std::int64_t seconds, std::tm& parts, int& utcOffsetMinutes);
// The same moment in UTC, as std::gmtime would give it.
bool UtcTime(std::int64_t seconds, std::tm& parts);

} // namespace refhost::platform
