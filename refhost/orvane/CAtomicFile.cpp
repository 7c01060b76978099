// CAtomicFile: temporary file beside the target, synced, renamed over it.
#include "refhost/orvane/CAtomicFile.h"

#include "orvane/CFileToolkit.h"
#include "refhost/orvane/TestSeams.h"
#include "refhost/platform/Paths.h"

#include <filesystem>
#include <mutex>
#include <random>

namespace orvane::commkit {

namespace {

constexpr const char* kTempInfix = ".~tmp";
constexpr int kTempAttempts = 100;
constexpr const wchar_t* kEmptyPath = L"empty path";
constexpr const wchar_t* kNotRegular = L"not a regular file";
constexpr const wchar_t* kNotPrepared = L"no file is being written";
constexpr const wchar_t* kInjectedFailure = L"write failed";

using refhost::platform::PathFromUtf8;

CString SystemText(const std::string& reason) {
    return CString::FromUtf8(reason);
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

} // namespace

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
    namespace platform = refhost::platform;
    Discard();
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

    const std::filesystem::path target = PathFromUtf8(m_target);
    const std::filesystem::path* like = kind == platform::PathKind::Regular ? &target : nullptr;
    platform::CSystemFile::Failure failure = platform::CSystemFile::Failure::Exists;
    for (int attempt = 0; attempt < kTempAttempts && !m_file.IsOpen(); ++attempt) {
        m_temp = m_target + kTempInfix + RandomSuffix();
        m_file = platform::CSystemFile::CreateNew(PathFromUtf8(m_temp), like, failure, reason);
        if (!m_file.IsOpen() && failure != platform::CSystemFile::Failure::Exists) {
            break;
        }
    }
    if (!m_file.IsOpen()) {
        m_temp.clear();
        return Fail(error, SystemText(reason));
    }
    return true;
}

bool CAtomicFile::Write(const std::string& bytes, CString* error) {
    if (!IsPrepared()) {
        return Fail(error, kNotPrepared);
    }
    // An injected failure writes part of the content first, as a full disk would.
    const bool injected = WritesFail();
    const std::size_t wanted = injected ? bytes.size() / 2 : bytes.size();
    std::string reason;
    if (!m_file.WriteAll(std::string_view(bytes).substr(0, wanted), reason)) {
        return Fail(error, SystemText(reason));
    }
    if (injected) {
        return Fail(error, kInjectedFailure);
    }
    return true;
}

bool CAtomicFile::Commit(CString* error) {
    namespace platform = refhost::platform;
    if (!IsPrepared()) {
        return Fail(error, kNotPrepared);
    }
    if (WritesFail()) {
        return Fail(error, kInjectedFailure);
    }
    std::string reason;
    if (!m_file.Flush(reason)) {
        return Fail(error, SystemText(reason));
    }
    const std::filesystem::path temp = PathFromUtf8(m_temp);
    if (!m_file.Close(reason) || !platform::RenameOver(temp, PathFromUtf8(m_target), reason)) {
        platform::RemoveFile(temp);
        m_temp.clear();
        return Fail(error, SystemText(reason));
    }
    m_temp.clear();
    if (!platform::FlushFolder(PathFromUtf8(FolderOf(m_target)), reason)) {
        return Fail(error, SystemText(reason));
    }
    return true;
}

void CAtomicFile::Discard() {
    if (!m_temp.empty()) {
        m_file.CloseAndRemove(PathFromUtf8(m_temp));
        m_temp.clear();
    }
    m_file = {};
}

bool CAtomicFile::WriteWhole(const CString& path, const std::string& bytes, CString* error) {
    CAtomicFile file(path);
    return file.Prepare(error) && file.Write(bytes, error) && file.Commit(error);
}

} // namespace orvane::commkit
