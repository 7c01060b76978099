// CAtomicFile: temporary file beside the target, synced, renamed over it.
#include "refhost/orvane/CAtomicFile.h"

#include "orvane/CFileToolkit.h"
#include "refhost/orvane/TestSeams.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::commkit {

namespace {

constexpr const char* kTempInfix = ".~tmp";
constexpr int kTempAttempts = 100;
constexpr const wchar_t* kEmptyPath = L"empty path";
constexpr const wchar_t* kNotRegular = L"not a regular file";
constexpr const wchar_t* kNotPrepared = L"no file is being written";
constexpr const wchar_t* kInjectedFailure = L"write failed";

CString ErrnoText(int code) {
    return CString::FromUtf8(std::strerror(code));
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

std::string RandomSuffix() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
    const std::lock_guard<std::mutex> lock(mutex);
    std::string suffix(12, 'X');
    for (char& c : suffix) {
        c = kAlphabet[pick(generator)];
    }
    return suffix;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool WriteAll(int fd, const char* data, std::size_t size, int& code) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            code = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct FailingStep {
    FileStep step = FileStep::Sync;
    int code = 0;
    int passes = 0;
};
std::mutex g_stepMutex;
FailingStep g_failingStep;

bool FailStep(FileStep step, int& code) {
    code = StepFailure(step);
    return code != 0;
}

} // namespace

CFailingStep::CFailingStep(FileStep step, int code, int passes) {
    const std::lock_guard<std::mutex> lock(g_stepMutex);
    g_failingStep = {step, code, passes};
}

CFailingStep::~CFailingStep() {
    const std::lock_guard<std::mutex> lock(g_stepMutex);
    g_failingStep = {};
}

int StepFailure(FileStep step) {
    const std::lock_guard<std::mutex> lock(g_stepMutex);
    if (g_failingStep.code == 0 || g_failingStep.step != step) {
        return 0;
    }
    if (g_failingStep.passes > 0) {
        --g_failingStep.passes;
        return 0;
    }
    return g_failingStep.code;
}

CAtomicFile::CAtomicFile(const CString& path) : m_path(path) {}

CAtomicFile::~CAtomicFile() {
    Discard();
}

bool CAtomicFile::Fail(CString* error, const CString& reason) {
    Discard();
    m_reason = reason;
    if (error) {
        *error = m_path + L": " + reason;
    }
    return false;
}

bool CAtomicFile::Prepare(CString* error) {
    Discard();
    m_sealed = false;
    m_replaced = false;
    if (m_path.IsEmpty()) {
        return Fail(error, kEmptyPath);
    }
    IgnoreFileSizeSignal();
    m_target = CFileToolkit::NormalizePath(m_path).ToUtf8();

    struct stat old {};
    bool exists = ::lstat(m_target.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(m_target.c_str(), resolved) || ::stat(resolved, &old) != 0) {
            return Fail(error, kNotRegular);
        }
        m_target = resolved;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return Fail(error, kNotRegular);
    }
    if (!exists && errno != ENOENT) {
        return Fail(error, ErrnoText(errno));
    }

    // Created no wider than the old file (the umask may narrow it further; fixed below).
    const mode_t createMode = exists ? (old.st_mode & 0777) : 0666;
    int code = 0;
    for (int attempt = 0; attempt < kTempAttempts && m_fd < 0; ++attempt) {
        m_temp = m_target + kTempInfix + RandomSuffix();
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                      createMode);
        code = errno;
        if (m_fd < 0 && code != EEXIST) {
            break;
        }
    }
    if (m_fd < 0) {
        m_temp.clear();
        return Fail(error, ErrnoText(code));
    }
    // Without advisory locks the file is only never cleaned up by another process.
    [[maybe_unused]] const int locked = ::flock(m_fd, LOCK_EX | LOCK_NB);
    if (exists) {
        // Owner first: changing it may clear set-id bits that the mode then restores.
        code = 0;
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            !FailStep(FileStep::Owner, code)) {
            [[maybe_unused]] const int ignored = ::fchown(m_fd, old.st_uid, old.st_gid);
        }
        if (FailStep(FileStep::Mode, code) || ::fchmod(m_fd, old.st_mode & 07777) != 0) {
            return Fail(error, ErrnoText(code ? code : errno));
        }
    }
    return true;
}

bool CAtomicFile::Write(std::string_view bytes, CString* error) {
    if (!IsPrepared()) {
        return Fail(error, kNotPrepared);
    }
    // An injected failure writes part of the content first, as a full disk would.
    const bool injected = WritesFail();
    const std::size_t wanted = injected ? bytes.size() / 2 : bytes.size();
    int code = 0;
    if (!WriteAll(m_fd, bytes.data(), wanted, code)) {
        return Fail(error, ErrnoText(code));
    }
    if (injected) {
        return Fail(error, kInjectedFailure);
    }
    return true;
}

bool CAtomicFile::Seal(CString* error) {
    if (!IsPrepared()) {
        return Fail(error, kNotPrepared);
    }
    if (WritesFail()) {
        return Fail(error, kInjectedFailure);
    }
    int code = 0;
    if (FailStep(FileStep::Sync, code) || ::fsync(m_fd) != 0) {
        return Fail(error, ErrnoText(code ? code : errno));
    }
    m_sealed = true;
    return true;
}

bool CAtomicFile::Replace(CString* error, bool syncFolder) {
    if (!m_sealed && !Seal(error)) {
        return false;
    }
    int code = 0;
    if (FailStep(FileStep::Rename, code) || ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        return Fail(error, ErrnoText(code ? code : errno));
    }
    m_temp.clear();
    m_replaced = true;
    const int fd = m_fd;
    m_fd = -1;
    m_sealed = false;
    if ((::close(fd) != 0 && errno != EINTR) || FailStep(FileStep::Close, code)) {
        return Fail(error, ErrnoText(code ? code : errno));
    }
    if (!syncFolder) {
        return true;
    }
    CString reason;
    if (!SyncFolderOf(m_target, &reason)) {
        return Fail(error, reason);
    }
    return true;
}

bool CAtomicFile::Commit(CString* error) {
    return Seal(error) && Replace(error);
}

bool CAtomicFile::SyncFolderOf(const std::string& path, CString* error) {
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return true; // a folder we may not open cannot be synced; the rename is done
    }
    int code = 0;
    const bool synced = !FailStep(FileStep::FolderSync, code) && ::fsync(folder) == 0;
    code = code ? code : errno;
    ::close(folder);
    if (!synced && error) {
        *error = ErrnoText(code);
    }
    return synced;
}

int CAtomicFile::RemoveDeadTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::size_t slash = path.rfind('/');
    const std::string prefix =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + kTempInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string temp = folder + "/" + name;
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        // A living writer holds the lock; the same inode must still carry the name.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 &&
            S_ISREG(info.st_mode)) {
            struct stat named {};
            if (::lstat(temp.c_str(), &named) == 0 && named.st_ino == info.st_ino &&
                named.st_dev == info.st_dev && ::unlink(temp.c_str()) == 0) {
                ++removed;
            }
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

void CAtomicFile::Discard() {
    m_sealed = false;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool CAtomicFile::WriteWhole(const CString& path, const std::string& bytes, CString* error) {
    CAtomicFile file(path);
    return file.Prepare(error) && file.Write(bytes, error) && file.Commit(error);
}

} // namespace orvane::commkit
