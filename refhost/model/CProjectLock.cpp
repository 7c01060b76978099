// CProjectLock: flock on a small file beside the project, naming its owner.
#include "refhost/model/CProjectLock.h"

#include "orvane/CFileToolkit.h"
#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"
#include "refhost/platform/SystemFile.h"

namespace refhost::model {

namespace {

constexpr const char* kLockSuffix = ".~lock";
constexpr const wchar_t* kHeldByOther = L"project file \"%s\" is open in another program: %s";
constexpr const wchar_t* kOwner = L"process %s on host %s";
constexpr const wchar_t* kUnknownOwner = L"owner unknown";
constexpr const wchar_t* kCannotLock = L"cannot lock project file \"%s\": %s";
constexpr const wchar_t* kKeptReplaced = L"its lock file keeps being replaced";
constexpr int kAttempts = 5;

constexpr std::size_t kOwnerBytes = 4096;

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

} // namespace

std::string CProjectLock::LockPathOf(const CString& projectPath) {
    return orvane::commkit::CFileToolkit::NormalizePath(projectPath).ToUtf8() + kLockSuffix;
}

std::unique_ptr<CProjectLock> CProjectLock::Acquire(const CString& projectPath, CString& error) {
    using platform::CSystemFile;
    const std::string path = LockPathOf(projectPath);
    const std::filesystem::path file = platform::PathFromUtf8(path);
    // The previous owner may remove the file between our open and our lock; then the lock we
    // got is on a file nobody else will see, and we try again.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        CSystemFile::Failure failure = CSystemFile::Failure::None;
        std::string reason;
        CSystemFile lock = CSystemFile::OpenOrCreate(file, failure, reason);
        if (!lock.IsOpen()) {
            if (failure == CSystemFile::Failure::Denied) {
                return std::unique_ptr<CProjectLock>(new CProjectLock(std::string(), {}));
            }
            error = CString::Formatted(kCannotLock, projectPath, CString::FromUtf8(reason));
            return nullptr;
        }
        bool heldElsewhere = false;
        if (!lock.TryLock(heldElsewhere, reason)) {
            error = heldElsewhere
                        ? CString::Formatted(kHeldByOther, projectPath,
                                             OwnerText(lock.ReadStart(kOwnerBytes)))
                        : CString::Formatted(kCannotLock, projectPath, CString::FromUtf8(reason));
            return nullptr;
        }
        const auto identity = lock.Identity();
        if (!identity || identity != platform::IdentityOf(file)) {
            continue;
        }
        const std::string owner =
            std::to_string(platform::ProcessId()) + " " + platform::ComputerName() + "\n";
        // Locked all the same when this fails; only the owner's name is missing for whoever is
        // refused.
        lock.Rewrite(owner, reason);
        return std::unique_ptr<CProjectLock>(new CProjectLock(path, std::move(lock)));
    }
    error = CString::Formatted(kCannotLock, projectPath, CString(kKeptReplaced));
    return nullptr;
}

CProjectLock::~CProjectLock() {
    if (!m_file.IsOpen()) {
        return;
    }
    m_file.CloseAndRemove(platform::PathFromUtf8(m_path));
}

} // namespace refhost::model
