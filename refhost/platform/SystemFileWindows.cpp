// Open files on Windows: HANDLEs, opened by their UTF-16 names.
#include "SystemFile.h"
#include "WindowsErrors.h"

#include <algorithm>
#include <windows.h>

namespace refhost::platform {

namespace {

HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t Raw(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

CSystemFile::Failure FailureOf(DWORD code) {
    switch (code) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return CSystemFile::Failure::Exists;
    case ERROR_ACCESS_DENIED:
        return CSystemFile::Failure::Denied;
    case ERROR_WRITE_PROTECT:
        return CSystemFile::Failure::ReadOnlyVolume;
    case ERROR_DIRECTORY:
    case ERROR_CANT_ACCESS_FILE:
        return CSystemFile::Failure::NotAFile;
    default:
        return CSystemFile::Failure::Other;
    }
}

// The thread's last error as the failure it stands for, with the system's text.
void TakeLastFailure(CSystemFile::Failure& failure, std::string& error) {
    const DWORD code = GetLastError();
    failure = FailureOf(code);
    error = WindowsErrorText(code);
}

// The lock is taken on one byte far past any content, so that others can still read the file
// (a Windows lock keeps every other handle from the bytes it covers).
constexpr DWORD kLockOffsetHigh = 0x40000000;

} // namespace

CSystemFile::~CSystemFile() {
    if (IsOpen()) {
        CloseHandle(Handle(m_handle));
    }
}

CSystemFile::CSystemFile(CSystemFile&& other) noexcept : m_handle(other.m_handle) {
    other.m_handle = kClosed;
}

CSystemFile& CSystemFile::operator=(CSystemFile&& other) noexcept {
    if (this != &other) {
        if (IsOpen()) {
            CloseHandle(Handle(m_handle));
        }
        m_handle = other.m_handle;
        other.m_handle = kClosed;
    }
    return *this;
}

CSystemFile CSystemFile::CreateNew(const std::filesystem::path& path,
                                   const std::filesystem::path* like, bool, Failure& failure,
                                   std::string& error) {
    // A read-only old file makes a read-only new one; other permissions live in the folder's
    // access lists, which a new file inherits.
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (like) {
        const DWORD old = GetFileAttributesW(like->c_str());
        if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY)) {
            attributes = FILE_ATTRIBUTE_READONLY;
        }
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, CREATE_NEW, attributes, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        TakeLastFailure(failure, error);
        return {};
    }
    failure = Failure::None;
    return CSystemFile(Raw(file));
}

CSystemFile CSystemFile::OpenOrCreate(const std::filesystem::path& path, Failure& failure,
                                      std::string& error) {
    const DWORD kind = GetFileAttributesW(path.c_str());
    if (kind != INVALID_FILE_ATTRIBUTES && (kind & FILE_ATTRIBUTE_REPARSE_POINT)) {
        failure = Failure::NotAFile;
        error = "the file is a link";
        return {};
    }
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        TakeLastFailure(failure, error);
        return {};
    }
    failure = Failure::None;
    return CSystemFile(Raw(file));
}

CSystemFile CSystemFile::OpenExisting(const std::filesystem::path& path, Failure& failure,
                                      std::string& error) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        TakeLastFailure(failure, error);
        return {};
    }
    failure = Failure::None;
    return CSystemFile(Raw(file));
}

CSystemFile CSystemFile::OpenForLinkLock(const std::filesystem::path&, Failure& failure,
                                         std::string&) {
    failure = Failure::None;
    return {};
}

bool CSystemFile::WriteAll(std::string_view bytes, std::string& error) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(Handle(m_handle), data, chunk, &written, nullptr)) {
            error = WindowsErrorText(GetLastError());
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool CSystemFile::Flush(std::string& error) {
    if (!FlushFileBuffers(Handle(m_handle))) {
        error = WindowsErrorText(GetLastError());
        return false;
    }
    return true;
}

bool CSystemFile::Close(std::string& error) {
    HANDLE file = Handle(m_handle);
    m_handle = kClosed;
    if (!CloseHandle(file)) {
        error = WindowsErrorText(GetLastError());
        return false;
    }
    return true;
}

CSystemFile::Lock CSystemFile::TryLock(std::string& error) {
    OVERLAPPED where{};
    where.OffsetHigh = kLockOffsetHigh;
    if (LockFileEx(Handle(m_handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &where)) {
        return Lock::Taken;
    }
    const DWORD code = GetLastError();
    error = WindowsErrorText(code);
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_SHARING_VIOLATION) {
        return Lock::HeldElsewhere;
    }
    return code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION ? Lock::Unsupported
                                                                         : Lock::Failed;
}

std::string CSystemFile::ReadStart(std::size_t limit) {
    std::string text;
    char buffer[256];
    while (text.size() < limit) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(text.size());
        DWORD read = 0;
        if (!ReadFile(Handle(m_handle), buffer, sizeof buffer, &read, &at) || read == 0) {
            break;
        }
        text.append(buffer, read);
    }
    return text;
}

bool CSystemFile::Rewrite(std::string_view bytes, std::string& error) {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(Handle(m_handle), start, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(Handle(m_handle))) {
        error = WindowsErrorText(GetLastError());
        return false;
    }
    return WriteAll(bytes, error);
}

std::optional<FileIdentity> CSystemFile::Identity() const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(Handle(m_handle), &info)) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                            info.nFileIndexLow};
}

void CSystemFile::CloseAndRemove(const std::filesystem::path& path) {
    // Closed first: Windows removes no file that is open without FILE_SHARE_DELETE.
    if (IsOpen()) {
        CloseHandle(Handle(m_handle));
        m_handle = kClosed;
    }
    DeleteFileW(path.c_str());
}

} // namespace refhost::platform
