// CProjectLock: flock on a small file beside the project, naming its owner.
#include "refhost/model/CProjectLock.h"

#include "orvane/CFileToolkit.h"
#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

constexpr std::size_t kOwnerBytes = 4096;

using platform::CSystemFile;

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
const wchar_t* KindText(platform::PathKind kind) {
    return kind == platform::PathKind::Link     ? L"a symbolic link"
           : kind == platform::PathKind::Folder ? L"a folder"
                                                : L"not a regular file";
}

bool SameFile(const CSystemFile& file, const std::filesystem::path& path) {
    const auto identity = file.Identity();
    return identity && identity == platform::IdentityOf(path);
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
        auto lock = std::unique_ptr<CProjectLock>(new CProjectLock(std::string(), {}));
        lock->m_notice = notice;
        lock->m_readOnly = reason;
        return lock;
    };
    // The previous owner may remove the file between our open and our lock; then the lock we
    // got is on a file nobody else will see, and we try again.
    const std::filesystem::path file = platform::PathFromUtf8(path);
    const std::string host = platform::ComputerName();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string reason;
        const platform::PathKind kind = platform::KindOf(file, reason);
        const bool exists =
            kind != platform::PathKind::Missing && kind != platform::PathKind::Unreadable;
        if (exists && kind != platform::PathKind::Regular) {
            return readOnly(CString::Formatted(kPlanted, lockName, KindText(kind), projectPath),
                            CString::Formatted(kPlantedShort, KindText(kind)));
        }
        CSystemFile::Failure failure = CSystemFile::Failure::None;
        CSystemFile lockFile = CSystemFile::OpenOrCreate(file, failure, reason);
        if (!lockFile.IsOpen()) {
            if (failure == CSystemFile::Failure::NotAFile) {
                continue; // planted meanwhile: seen by the next look
            }
            if (exists && failure == CSystemFile::Failure::Denied) {
                return readOnly(CString::Formatted(kForeignUser, lockName,
                                                   CString::FromUtf8(reason), projectPath),
                                kForeignUserShort);
            }
            if (failure == CSystemFile::Failure::Denied ||
                failure == CSystemFile::Failure::ReadOnlyVolume) {
                return std::unique_ptr<CProjectLock>(new CProjectLock(std::string(), {}));
            }
            error = CString::Formatted(kCannotLock, projectPath, CString::FromUtf8(reason));
            return nullptr;
        }
        const CSystemFile::Lock locked = lockFile.TryLock(reason);
        const bool unlockable = locked == CSystemFile::Lock::Unsupported;
        if (locked == CSystemFile::Lock::HeldElsewhere || locked == CSystemFile::Lock::Failed) {
            error = locked == CSystemFile::Lock::HeldElsewhere
                        ? CString::Formatted(kHeldByOther, projectPath,
                                             OwnerText(lockFile.ReadStart(kOwnerBytes)))
                        : CString::Formatted(kCannotLock, projectPath, CString::FromUtf8(reason));
            return nullptr;
        }
        if (!SameFile(lockFile, file)) {
            continue;
        }
        const std::string previous = lockFile.ReadStart(kOwnerBytes);
        const COwner owner = OwnerOf(previous);
        CString notice;
        if (!owner.host.empty() && owner.host != host) {
            if (!g_takeForeign) {
                error = CString::Formatted(kForeign, projectPath, CString::FromUtf8(owner.pid),
                                           CString::FromUtf8(owner.host));
                return nullptr;
            }
            notice = CString::Formatted(kTookOver, projectPath, CString::FromUtf8(owner.pid),
                                        CString::FromUtf8(owner.host));
        }
        if (unlockable) {
            // Without locks the lock file's owner is all there is to go by.
            const long pid = std::atol(owner.pid.c_str());
            if (owner.host == host && pid > 0 && pid != platform::ProcessId() &&
                platform::ProcessRuns(pid)) {
                error = CString::Formatted(kHeldByOther, projectPath, OwnerText(previous));
                return nullptr;
            }
            notice =
                CString::Formatted(kNoLocks, projectPath, CString::FromUtf8(std::strerror(ENOLCK)));
        }
        const std::string mine = std::to_string(platform::ProcessId()) + " " + host + "\n";
        // Locked all the same when this fails; only the owner's name is missing for whoever is
        // refused.
        lockFile.Rewrite(mine, reason);
        auto lock = std::unique_ptr<CProjectLock>(new CProjectLock(path, std::move(lockFile)));
        lock->m_notice = notice;
        // The project file's own lock makes its hard links one file.
        const std::filesystem::path project = platform::PathFromUtf8(
            orvane::commkit::CFileToolkit::NormalizePath(projectPath).ToUtf8());
        lock->m_projectFile = CSystemFile::OpenForLinkLock(project, failure, reason);
        if (lock->m_projectFile.IsOpen() &&
            lock->m_projectFile.TryLock(reason) == CSystemFile::Lock::HeldElsewhere) {
            error = CString::Formatted(kOtherName, projectPath);
            return nullptr;
        }
        return lock;
    }
    error = CString::Formatted(kCannotLock, projectPath, CString(kKeptReplaced));
    return nullptr;
}

CProjectLock::~CProjectLock() {
    m_projectFile = {};
    if (!m_file.IsOpen()) {
        return;
    }
    m_file.CloseAndRemove(platform::PathFromUtf8(m_path));
}

} // namespace refhost::model
