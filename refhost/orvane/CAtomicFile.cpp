// CAtomicFile: temporary file beside the target, synced, renamed over it.
#include "refhost/orvane/CAtomicFile.h"

#include "orvane/CFileToolkit.h"
#include "refhost/orvane/TestSeams.h"
#include "refhost/platform/Paths.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

namespace orvane::commkit {

namespace {

// Replaces a file by filling a temporary one in the same folder and renaming it over the target,
// so a reader opening the target finds either the old content or the new. Two members carry the
// state between steps: m_fd is open while writing is allowed, and a non-empty m_temp names a file
// that this object still has to unlink. Prepare() sets both, Write() may run several times, and
// Commit() gives both up. Each failing step leaves through Fail(), which discards the temporary
// file, so the steps after it find nothing prepared and fail too.
constexpr const char* kTempInfix = ".~tmp";
constexpr int kTempAttempts = 100;
constexpr const wchar_t* kEmptyPath = L"empty path";
constexpr const wchar_t* kNotRegular = L"not a regular file";
constexpr const wchar_t* kNotPrepared = L"no file is being written";
constexpr const wchar_t* kInjectedFailure = L"write failed";

CString ErrnoText(int code) {
    return CString::FromUtf8(std::strerror(code));
}

CString SystemText(const std::string& reason) {
    return CString::FromUtf8(reason);
}

using refhost::platform::PathFromUtf8;

// The generator is shared by all threads, hence the lock around the draws.
std::string RandomSuffix() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    // Both bounds are inclusive: sizeof counts 62 characters plus the terminator, 63, so the
    // highest index picked is 61, the last digit.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
    const std::lock_guard<std::mutex> lock(mutex);
    std::string suffix(12, 'X');
    for (char& c : suffix) {
        c = kAlphabet[pick(generator)];
    }
    return suffix;
}

// Gives the folder that Commit() syncs: "/a/b" yields "/a", "/x" yields "/" and a bare "x" yields
// the current folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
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

// Callers build `reason` from errno before this runs, so the close and unlink in Discard() cannot
// alter the message.
bool CAtomicFile::Fail(CString* error, const CString& reason) {
    Discard();
    m_reason = reason;
    if (error) {
        *error = m_path + L": " + reason;
    }
    return false;
}

bool CAtomicFile::Prepare(CString* error) {
    namespace platform = refhost::platform;
    Discard();
    m_sealed = false;
    m_replaced = false;
    if (m_path.IsEmpty()) {
        return Fail(error, kEmptyPath);
    }
    m_target = CFileToolkit::NormalizePath(m_path).ToUtf8();

    std::string reason;
    platform::PathKind kind = platform::KindOf(PathFromUtf8(m_target), reason);
    if (kind == platform::PathKind::Link) {
        std::error_code resolveError;
        const auto resolved = std::filesystem::canonical(PathFromUtf8(m_target), resolveError);
        if (resolveError) {
            return Fail(error, kNotRegular);
        }
        m_target = platform::Utf8FromPath(resolved);
        kind = platform::KindOf(resolved, reason);
    }
    if (kind == platform::PathKind::Unreadable) {
        return Fail(error, SystemText(reason));
    }
    if (kind != platform::PathKind::Missing && kind != platform::PathKind::Regular) {
        return Fail(error, kNotRegular);
    }

    // Created exclusively, with the old file's permissions (and owner where we may set it).
    const std::filesystem::path target = PathFromUtf8(m_target);
    const std::filesystem::path* like = kind == platform::PathKind::Regular ? &target : nullptr;
    platform::CSystemFile::Failure failure = platform::CSystemFile::Failure::Exists;
    // The seam may fail the step that gives the new file the old one's owner.
    int code = 0;
    const bool takeOwner = !(like && FailStep(FileStep::Owner, code));
    for (int attempt = 0; attempt < kTempAttempts && !m_file.IsOpen(); ++attempt) {
        m_temp = m_target + kTempInfix + RandomSuffix();
        m_file = platform::CSystemFile::CreateNew(PathFromUtf8(m_temp), like, takeOwner, failure,
                                                  reason);
        if (!m_file.IsOpen() && failure != platform::CSystemFile::Failure::Exists) {
            break;
        }
    }
    if (!m_file.IsOpen()) {
        m_temp.clear();
        return Fail(error, SystemText(reason));
    }
    // Without advisory locks the file is only never cleaned up by another process.
    m_file.TryLock(reason);
    // The old file's owner and mode were taken as the file was made; the seam fails that step.
    if (like && FailStep(FileStep::Mode, code)) {
        return Fail(error, ErrnoText(code));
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
    std::string reason;
    if (!m_file.WriteAll(bytes.substr(0, wanted), reason)) {
        return Fail(error, SystemText(reason));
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
    if (FailStep(FileStep::Sync, code)) {
        return Fail(error, ErrnoText(code));
    }
    std::string reason;
    if (!m_file.Flush(reason)) {
        return Fail(error, SystemText(reason));
    }
    m_sealed = true;
    return true;
}

bool CAtomicFile::Replace(CString* error, bool syncFolder) {
    if (!m_sealed && !Seal(error)) {
        return false;
    }
    int code = 0;
    if (FailStep(FileStep::Rename, code)) {
        return Fail(error, ErrnoText(code));
    }
    std::string reason;
    if (!refhost::platform::RenameOver(PathFromUtf8(m_temp), PathFromUtf8(m_target), reason)) {
        return Fail(error, SystemText(reason));
    }
    m_temp.clear();
    m_replaced = true;
    m_sealed = false;
    int closeCode = 0;
    if (!m_file.Close(reason)) {
        return Fail(error, SystemText(reason));
    }
    if (FailStep(FileStep::Close, closeCode)) {
        return Fail(error, ErrnoText(closeCode));
    }
    if (!syncFolder) {
        return true;
    }
    CString folderReason;
    if (!SyncFolderOf(m_target, &folderReason)) {
        return Fail(error, folderReason);
    }
    return true;
}

bool CAtomicFile::Commit(CString* error) {
    return Seal(error) && Replace(error);
}

bool CAtomicFile::SyncFolderOf(const std::string& path, CString* error) {
    int code = 0;
    if (FailStep(FileStep::FolderSync, code)) {
        if (error) {
            *error = ErrnoText(code);
        }
        return false;
    }
    // A folder we may not open cannot be synced; the rename is done.
    std::string reason;
    if (!refhost::platform::FlushFolder(PathFromUtf8(FolderOf(path)), reason)) {
        if (error) {
            *error = SystemText(reason);
        }
        return false;
    }
    return true;
}

int CAtomicFile::RemoveDeadTemporaries(const std::string& path) {
    namespace platform = refhost::platform;
    const std::string folder = FolderOf(path);
    const std::size_t slash = path.rfind('/');
    const std::string prefix =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + kTempInfix;
    std::error_code listError;
    std::filesystem::directory_iterator entries(PathFromUtf8(folder), listError);
    if (listError) {
        return 0;
    }
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = platform::Utf8FromPath(entry.path().filename());
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::filesystem::path temp = entry.path();
        std::string reason;
        if (platform::KindOf(temp, reason) != platform::PathKind::Regular) {
            continue;
        }
        platform::CSystemFile::Failure failure = platform::CSystemFile::Failure::None;
        platform::CSystemFile file = platform::CSystemFile::OpenExisting(temp, failure, reason);
        // A living writer holds the lock; the same file must still carry the name.
        if (!file.IsOpen() || file.TryLock(reason) != platform::CSystemFile::Lock::Taken) {
            continue;
        }
        const auto identity = file.Identity();
        if (identity && identity == platform::IdentityOf(temp)) {
            file.CloseAndRemove(temp);
            removed += platform::KindOf(temp, reason) == platform::PathKind::Missing ? 1 : 0;
        }
    }
    return removed;
}

void CAtomicFile::Discard() {
    m_sealed = false;
    if (!m_temp.empty()) {
        m_file.CloseAndRemove(PathFromUtf8(m_temp));
        m_temp.clear();
    }
    m_file = {};
}

bool CAtomicFile::WriteWhole(const CString& path, const std::string& bytes, CString* error) {
    CAtomicFile file(path);
    // The chain stops at the first failing step, and the destructor of `file` clears up whatever
    // is left.
    return file.Prepare(error) && file.Write(bytes, error) && file.Commit(error);
}

} // namespace orvane::commkit
