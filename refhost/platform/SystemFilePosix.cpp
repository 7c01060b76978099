// Open files on POSIX: descriptors.
#include "SystemFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace refhost::platform {

namespace {

int Fd(std::intptr_t handle) {
    return static_cast<int>(handle);
}

CSystemFile::Failure FailureOf(int code) {
    switch (code) {
    case EEXIST:
        return CSystemFile::Failure::Exists;
    case ELOOP:
    case EISDIR:
    case ENXIO:
        return CSystemFile::Failure::NotAFile;
    case EACCES:
    case EPERM:
        return CSystemFile::Failure::Denied;
    case EROFS:
        return CSystemFile::Failure::ReadOnlyVolume;
    default:
        return CSystemFile::Failure::Other;
    }
}

// Once per process: a write past RLIMIT_FSIZE returns EFBIG instead of killing the process.
// A handler somebody installed on purpose is left alone.
void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGXFSZ, &ignore, nullptr);
        }
    });
}

// errno as the failure it stands for, with the system's text.
void TakeFailure(CSystemFile::Failure& failure, std::string& error) {
    const int code = errno;
    failure = FailureOf(code);
    error = std::strerror(code);
}

} // namespace

CSystemFile::~CSystemFile() {
    if (IsOpen()) {
        ::close(Fd(m_handle));
    }
}

CSystemFile::CSystemFile(CSystemFile&& other) noexcept : m_handle(other.m_handle) {
    other.m_handle = kClosed;
}

CSystemFile& CSystemFile::operator=(CSystemFile&& other) noexcept {
    if (this != &other) {
        if (IsOpen()) {
            ::close(Fd(m_handle));
        }
        m_handle = other.m_handle;
        other.m_handle = kClosed;
    }
    return *this;
}

CSystemFile CSystemFile::CreateNew(const std::filesystem::path& path,
                                   const std::filesystem::path* like, bool takeOwner,
                                   Failure& failure, std::string& error) {
    IgnoreFileSizeSignal();
    struct stat old {};
    const bool copies = like && ::stat(like->c_str(), &old) == 0;
    // Created no wider than the old file (the umask may narrow it further; fixed below).
    const mode_t mode = copies ? (old.st_mode & 0777) : 0666;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        TakeFailure(failure, error);
        return {};
    }
    CSystemFile file(fd);
    if (copies) {
        // Owner first: changing it may clear set-id bits that the mode then restores.
        if (takeOwner && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0) {
            TakeFailure(failure, error);
            file.CloseAndRemove(path);
            return {};
        }
    }
    failure = Failure::None;
    return file;
}

CSystemFile CSystemFile::OpenOrCreate(const std::filesystem::path& path, Failure& failure,
                                      std::string& error) {
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        TakeFailure(failure, error);
        return {};
    }
    failure = Failure::None;
    return CSystemFile(fd);
}

CSystemFile CSystemFile::OpenExisting(const std::filesystem::path& path, Failure& failure,
                                      std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        TakeFailure(failure, error);
        return {};
    }
    failure = Failure::None;
    return CSystemFile(fd);
}

CSystemFile CSystemFile::OpenForLinkLock(const std::filesystem::path& path, Failure& failure,
                                         std::string& error) {
    return OpenExisting(path, failure, error);
}

bool CSystemFile::WriteAll(std::string_view bytes, std::string& error) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::write(Fd(m_handle), data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::strerror(errno);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CSystemFile::Flush(std::string& error) {
    if (::fsync(Fd(m_handle)) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool CSystemFile::Close(std::string& error) {
    const int fd = Fd(m_handle);
    m_handle = kClosed;
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

CSystemFile::Lock CSystemFile::TryLock(std::string& error) {
    if (::flock(Fd(m_handle), LOCK_EX | LOCK_NB) == 0) {
        return Lock::Taken;
    }
    const int code = errno;
    error = std::strerror(code);
    if (code == EWOULDBLOCK) {
        return Lock::HeldElsewhere;
    }
    return code == ENOLCK || code == EOPNOTSUPP || code == ENOSYS || code == EINVAL
               ? Lock::Unsupported
               : Lock::Failed;
}

std::string CSystemFile::ReadStart(std::size_t limit) {
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while (text.size() < limit && (n = ::pread(Fd(m_handle), buffer, sizeof buffer,
                                               static_cast<off_t>(text.size()))) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

bool CSystemFile::Rewrite(std::string_view bytes, std::string& error) {
    if (::ftruncate(Fd(m_handle), 0) != 0 || ::pwrite(Fd(m_handle), bytes.data(), bytes.size(),
                                                      0) != static_cast<ssize_t>(bytes.size())) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

std::optional<FileIdentity> CSystemFile::Identity() const {
    struct stat info {};
    if (::fstat(Fd(m_handle), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

void CSystemFile::CloseAndRemove(const std::filesystem::path& path) {
    // Removed first, so that nobody finds the name of a file whose lock is about to go.
    ::unlink(path.c_str());
    if (IsOpen()) {
        ::close(Fd(m_handle));
        m_handle = kClosed;
    }
}

} // namespace refhost::platform
