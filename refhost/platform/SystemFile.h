// An open file of the system's own kind (a descriptor on POSIX, a HANDLE on Windows), for what
// the C++ streams do not give: exclusive creation, flushing to the disk, locks, identity.
#pragma once

#include "refhost/platform/Files.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace refhost::platform {

// Closed by its destructor. Every failure gives the system's reason in `error`.
class CSystemFile {
public:
    CSystemFile() = default;
    ~CSystemFile();
    CSystemFile(CSystemFile&& other) noexcept;
    CSystemFile& operator=(CSystemFile&& other) noexcept;
    CSystemFile(const CSystemFile&) = delete;
    CSystemFile& operator=(const CSystemFile&) = delete;

    // Why an open failed: something is at the name already (CreateNew), something that is no
    // regular file is there (a link, a folder, a device), the rights or a read-only volume.
    enum class Failure { None, Exists, NotAFile, Denied, ReadOnlyVolume, Other };
    enum class Lock { Taken, HeldElsewhere, Unsupported, Failed };

    // A new file for writing, refused when anything (a link too) is at the path already; it
    // takes the permissions of `like`, when given, and its owner too where the system lets us
    // and `takeOwner` asks for it.
    static CSystemFile CreateNew(const std::filesystem::path& path,
                                 const std::filesystem::path* like, bool takeOwner,
                                 Failure& failure, std::string& error);
    // An existing file opened for reading and writing, or a new one; a link is refused and
    // nothing blocks (a FIFO there opens at once). Others may read it but not delete it while
    // it is open here.
    static CSystemFile OpenOrCreate(const std::filesystem::path& path, Failure& failure,
                                    std::string& error);

    // An existing regular file opened for reading, a link not followed; it never blocks (a FIFO
    // put there opens at once).
    static CSystemFile OpenExisting(const std::filesystem::path& path, Failure& failure,
                                    std::string& error);

    // The file opened so that its lock is shared by every name of it (its hard links), where
    // holding it open leaves it replaceable: on POSIX OpenExisting; on Windows, where a file
    // held open cannot be replaced by a save, a closed file (the lock beside it is all there is).
    static CSystemFile OpenForLinkLock(const std::filesystem::path& path, Failure& failure,
                                       std::string& error);

    bool IsOpen() const { return m_handle != kClosed; }
    bool WriteAll(std::string_view bytes, std::string& error);
    // Writes what the system holds of the file to the disk.
    bool Flush(std::string& error);
    bool Close(std::string& error);
    // An exclusive lock on the whole file, not waiting. Unsupported where the file system has
    // no locks; `error` says why when not Taken.
    Lock TryLock(std::string& error);
    // Up to `limit` bytes from the start.
    std::string ReadStart(std::size_t limit);
    // The file's content becomes `bytes`.
    bool Rewrite(std::string_view bytes, std::string& error);
    std::optional<FileIdentity> Identity() const;
    // Closes the file and removes it from `path`, in the order the system allows (an open file
    // cannot go on Windows).
    void CloseAndRemove(const std::filesystem::path& path);

private:
    static constexpr std::intptr_t kClosed = -1;
    explicit CSystemFile(std::intptr_t handle) : m_handle(handle) {}
    std::intptr_t m_handle = kClosed;
};

} // namespace refhost::platform
