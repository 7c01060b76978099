// The file system on POSIX.
#include "Files.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace refhost::platform {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileStatus> StatusOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    const auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    return FileStatus{
        {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)},
        static_cast<std::uint64_t>(info.st_size),
        ns(info.st_mtim),
        ns(info.st_ctim)};
}

PathKind KindOf(const std::filesystem::path& path, std::string& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return PathKind::Missing;
        }
        error = std::strerror(errno);
        return PathKind::Unreadable;
    }
    if (S_ISLNK(info.st_mode)) {
        return PathKind::Link;
    }
    if (S_ISDIR(info.st_mode)) {
        return PathKind::Folder;
    }
    return S_ISREG(info.st_mode) ? PathKind::Regular : PathKind::Other;
}

bool RemoveFile(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) == 0;
}

bool FlushFolder(const std::filesystem::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) {
        error = std::strerror(errno);
    }
    ::close(fd);
    return synced;
}

std::string ComputerName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return "?";
    }
    return name;
}

long ProcessId() {
    return static_cast<long>(::getpid());
}

bool ProcessRuns(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    error = std::strerror(errno);
    return false;
}

std::filesystem::path MakeTemporaryFolder(const std::filesystem::path& parent,
                                          const std::string& prefix) {
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

std::filesystem::path MakeTemporaryFolder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return MakeTemporaryFolder(error ? std::filesystem::path("/tmp") : temporary, prefix);
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::optional<std::uint64_t> SizeOfOpenFile(std::FILE* file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

std::filesystem::path UserConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config && std::filesystem::path(config).is_absolute()) {
        return config;
    }
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) / ".config" : std::filesystem::path();
}

std::filesystem::path ProgramPath() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

bool UtcTime(std::int64_t seconds, std::tm& parts) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    return ::gmtime_r(&when, &parts) != nullptr;
}

bool LocalTime(std::int64_t seconds, std::tm& parts, int& utcOffsetMinutes) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    if (!::localtime_r(&when, &parts)) {
        return false;
    }
    utcOffsetMinutes = static_cast<int>(parts.tm_gmtoff / 60);
    return true;
}

} // namespace refhost::platform
