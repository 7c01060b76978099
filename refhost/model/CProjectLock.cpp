// CProjectLock: flock on a small file beside the project, naming its owner.
#include "refhost/model/CProjectLock.h"

#include "orvane/CFileToolkit.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace refhost::model {

namespace {

constexpr const char* kLockSuffix = ".~lock";
constexpr const wchar_t* kHeldByOther = L"project file \"%s\" is open in another program: %s";
constexpr const wchar_t* kOwner = L"process %s on host %s";
constexpr const wchar_t* kUnknownOwner = L"owner unknown";
constexpr const wchar_t* kCannotLock = L"cannot lock project file \"%s\": %s";
constexpr const wchar_t* kKeptReplaced = L"its lock file keeps being replaced";
constexpr const wchar_t* kForeign =
    L"project file \"%s\" is locked by process %s on host %s, which cannot be asked from here "
    L"whether it still runs; if it does not, open the project with --take-lock";
constexpr const wchar_t* kTookOver =
    L"took over the lock of project file \"%s\" left by process %s on host %s (--take-lock)";
constexpr const wchar_t* kNoLocks =
    L"project file \"%s\" cannot be locked on its file system (%s): it is open without a lock, "
    L"and only the check that nobody changed the file guards a save";
constexpr const wchar_t* kPlanted =
    L"the lock file \"%s\" is %s, which qxhost never makes: project file \"%s\" is open "
    L"read-only (remove it to edit the project, or save it under another name)";
constexpr const wchar_t* kPlantedShort = L"its lock file is %s";
constexpr const wchar_t* kForeignUser =
    L"the lock file \"%s\" cannot be opened (%s): another user may have project file \"%s\" "
    L"open; it is open read-only";
constexpr const wchar_t* kForeignUserShort = L"its lock file belongs to someone else";
constexpr const wchar_t* kOtherName =
    L"project file \"%s\" is open in another program under another name (a hard link to the "
    L"same file)";
constexpr int kAttempts = 5;

bool g_takeForeign = false;

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return "?";
    }
    return name;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0 &&
           text.size() < 4096) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// "process 1234 on host h" from the lock file's "1234 h\n".
CString OwnerText(const std::string& content) {
    const std::size_t blank = content.find(' ');
    const std::size_t end = content.find('\n');
    if (blank == std::string::npos || end == std::string::npos || blank > end) {
        return kUnknownOwner;
    }
    return CString::Formatted(kOwner, CString::FromUtf8(content.substr(0, blank)),
                              CString::FromUtf8(content.substr(blank + 1, end - blank - 1)));
}

struct COwner {
    std::string pid, host;
};

COwner OwnerOf(const std::string& content) {
    const std::size_t blank = content.find(' ');
    const std::size_t end = content.find('\n');
    if (blank == std::string::npos || end == std::string::npos || blank > end) {
        return {};
    }
    return {content.substr(0, blank), content.substr(blank + 1, end - blank - 1)};
}

// What stands at the lock file's name when it is no regular file.
const wchar_t* KindOf(mode_t mode) {
    return S_ISLNK(mode) ? L"a symbolic link" : S_ISDIR(mode) ? L"a folder" : L"not a regular file";
}

bool SameFile(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

std::string CProjectLock::LockPathOf(const CString& projectPath) {
    return orvane::commkit::CFileToolkit::NormalizePath(projectPath).ToUtf8() + kLockSuffix;
}

void CProjectLock::TakeForeignLocks(bool take) {
    g_takeForeign = take;
}

std::unique_ptr<CProjectLock> CProjectLock::Acquire(const CString& projectPath, CString& error) {
    const std::string path = LockPathOf(projectPath);
    const CString lockName = CString::FromUtf8(path);
    const auto readOnly = [&](const CString& notice, const CString& reason) {
        auto lock = std::unique_ptr<CProjectLock>(new CProjectLock(std::string(), -1));
        lock->m_notice = notice;
        lock->m_readOnly = reason;
        return lock;
    };
    // The previous owner may remove the file between our open and our lock; then the lock we
    // got is on a file nobody else will see, and we try again.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat named {};
        const bool exists = ::lstat(path.c_str(), &named) == 0;
        if (exists && !S_ISREG(named.st_mode)) {
            return readOnly(
                CString::Formatted(kPlanted, lockName, KindOf(named.st_mode), projectPath),
                CString::Formatted(kPlantedShort, KindOf(named.st_mode)));
        }
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) {
            const int code = errno;
            if (code == ELOOP || code == EISDIR || code == ENXIO) {
                continue; // planted meanwhile: seen by the next lstat
            }
            if (exists && (code == EACCES || code == EPERM)) {
                return readOnly(CString::Formatted(kForeignUser, lockName,
                                                   CString::FromUtf8(std::strerror(code)),
                                                   projectPath),
                                kForeignUserShort);
            }
            if (code == EACCES || code == EROFS || code == EPERM) {
                return std::unique_ptr<CProjectLock>(new CProjectLock(std::string(), -1));
            }
            error = CString::Formatted(kCannotLock, projectPath,
                                       CString::FromUtf8(std::strerror(code)));
            return nullptr;
        }
        bool unlockable = false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            if (code == ENOLCK || code == EOPNOTSUPP || code == ENOSYS || code == EINVAL) {
                unlockable = true;
            } else {
                const std::string owner = ReadAll(fd);
                ::close(fd);
                error = code == EWOULDBLOCK
                            ? CString::Formatted(kHeldByOther, projectPath, OwnerText(owner))
                            : CString::Formatted(kCannotLock, projectPath,
                                                 CString::FromUtf8(std::strerror(code)));
                return nullptr;
            }
        }
        if (!SameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        const std::string previous = ReadAll(fd);
        const COwner owner = OwnerOf(previous);
        CString notice;
        if (!owner.host.empty() && owner.host != HostName()) {
            if (!g_takeForeign) {
                ::close(fd);
                error = CString::Formatted(kForeign, projectPath, CString::FromUtf8(owner.pid),
                                           CString::FromUtf8(owner.host));
                return nullptr;
            }
            notice = CString::Formatted(kTookOver, projectPath, CString::FromUtf8(owner.pid),
                                        CString::FromUtf8(owner.host));
        }
        if (unlockable) {
            // Without locks the lock file's owner is all there is to go by.
            const pid_t pid = static_cast<pid_t>(std::atoi(owner.pid.c_str()));
            if (owner.host == HostName() && pid > 0 && pid != ::getpid() &&
                (::kill(pid, 0) == 0 || errno == EPERM)) {
                ::close(fd);
                error = CString::Formatted(kHeldByOther, projectPath, OwnerText(previous));
                return nullptr;
            }
            notice =
                CString::Formatted(kNoLocks, projectPath, CString::FromUtf8(std::strerror(ENOLCK)));
        }
        const std::string mine = std::to_string(::getpid()) + " " + HostName() + "\n";
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, mine.data(), mine.size(), 0) != static_cast<ssize_t>(mine.size())) {
            // Locked all the same; only the owner's name is missing for whoever is refused.
        }
        auto lock = std::unique_ptr<CProjectLock>(new CProjectLock(path, fd));
        lock->m_notice = notice;
        // The project file's own lock makes its hard links one file.
        const std::string file = orvane::commkit::CFileToolkit::NormalizePath(projectPath).ToUtf8();
        lock->m_fileFd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (lock->m_fileFd >= 0 && ::flock(lock->m_fileFd, LOCK_EX | LOCK_NB) != 0 &&
            errno == EWOULDBLOCK) {
            error = CString::Formatted(kOtherName, projectPath);
            return nullptr;
        }
        return lock;
    }
    error = CString::Formatted(kCannotLock, projectPath, CString(kKeptReplaced));
    return nullptr;
}

CProjectLock::~CProjectLock() {
    if (m_fileFd >= 0) {
        ::close(m_fileFd);
    }
    if (m_fd < 0) {
        return;
    }
    ::unlink(m_path.c_str());
    ::close(m_fd);
}

} // namespace refhost::model
