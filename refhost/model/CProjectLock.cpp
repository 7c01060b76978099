// CProjectLock: flock on a small file beside the project, naming its owner.
#include "refhost/model/CProjectLock.h"

#include "orvane/CFileToolkit.h"

#include <cerrno>
#include <climits>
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
constexpr int kAttempts = 5;

// The zero-filled buffer and the size minus one leave a final null even when the host name is cut
// short, so returning it as a string is well defined.
std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return "?";
    }
    return name;
}

// Reads at the offset text.size() through pread, so the descriptor's own position is not moved. A
// read error ends the loop just as end of file does, and whatever was collected so far is
// returned. With full 256-byte reads the text stops growing at 4096 bytes.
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
    // For "1234 h\n" blank is 4 and end is 6, so the pid is the first 4 characters and the host is
    // the 6 - 4 - 1 = 1 character from position 5. An empty or half-written file lacks one of the
    // two marks and yields the unknown owner text.
    const std::size_t blank = content.find(' ');
    const std::size_t end = content.find('\n');
    if (blank == std::string::npos || end == std::string::npos || blank > end) {
        return kUnknownOwner;
    }
    return CString::Formatted(kOwner, CString::FromUtf8(content.substr(0, blank)),
                              CString::FromUtf8(content.substr(blank + 1, end - blank - 1)));
}

// Compares device and inode, because a path can be unlinked and created again while an open
// descriptor still refers to the old file. A path that no longer exists makes stat fail and counts
// as not the same.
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

std::unique_ptr<CProjectLock> CProjectLock::Acquire(const CString& projectPath, CString& error) {
    const std::string path = LockPathOf(projectPath);
    // The previous owner may remove the file between our open and our lock; then the lock we
    // got is on a file nobody else will see, and we try again.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Without O_EXCL a leftover lock file is opened like a new one, since the flock decides
        // and not the file's existence. O_NOFOLLOW makes a symbolic link at this path fail, and
        // O_CLOEXEC keeps the descriptor, and the lock with it, out of programs started by exec.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EACCES || errno == EROFS || errno == EPERM) {
                return std::unique_ptr<CProjectLock>(new CProjectLock(std::string(), -1));
            }
            error = CString::Formatted(kCannotLock, projectPath,
                                       CString::FromUtf8(std::strerror(errno)));
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, because ReadAll and close may overwrite errno before the message is
            // chosen.
            const int code = errno;
            const std::string owner = ReadAll(fd);
            ::close(fd);
            error = code == EWOULDBLOCK
                        ? CString::Formatted(kHeldByOther, projectPath, OwnerText(owner))
                        : CString::Formatted(kCannotLock, projectPath,
                                             CString::FromUtf8(std::strerror(code)));
            return nullptr;
        }
        // Checked only once the lock is held: from then on an owner following this protocol cannot
        // remove the file under us.
        if (!SameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        const std::string owner = std::to_string(::getpid()) + " " + HostName() + "\n";
        // Truncating first keeps the tail of a longer, older owner line from surviving behind a
        // shorter new one.
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, owner.data(), owner.size(), 0) != static_cast<ssize_t>(owner.size())) {
            // Locked all the same; only the owner's name is missing for whoever is refused.
        }
        return std::unique_ptr<CProjectLock>(new CProjectLock(path, fd));
    }
    error = CString::Formatted(kCannotLock, projectPath, CString(kKeptReplaced));
    return nullptr;
}

CProjectLock::~CProjectLock() {
    // A descriptor of -1 marks the unlocked object from Acquire, which has no file to remove.
    // Otherwise the file is unlinked before the descriptor is closed: in the other order another
    // process could lock the file in between and then have its name removed.
    if (m_fd < 0) {
        return;
    }
    ::unlink(m_path.c_str());
    ::close(m_fd);
}

} // namespace refhost::model
