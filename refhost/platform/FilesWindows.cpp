// The file system on Windows, through the wide (UTF-16) calls only.
#include "Files.h"
#include "Paths.h"
#include "WindowsErrors.h"
#include "WindowsModules.h"

#include <cstdlib>
#include <io.h>
#include <random>
#include <sys/stat.h>
#include <windows.h>

namespace refhost::platform {

namespace {

// Opens for reading attributes only, following links; folders too.
HANDLE OpenForAttributes(const std::filesystem::path& path) {
    return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// 100-ns ticks between 1601 and 1970.
constexpr std::int64_t kEpochTicks = 116444736000000000LL;

} // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    HANDLE file = OpenForAttributes(path);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                            info.nFileIndexLow};
}

std::optional<FileStatus> StatusOf(const std::filesystem::path& path) {
    HANDLE file = OpenForAttributes(path);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO basic{};
    const BOOL known = GetFileInformationByHandle(file, &info) &&
                       GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
    CloseHandle(file);
    if (!known) {
        return std::nullopt;
    }
    const auto ns = [](std::int64_t ticks) { return (ticks - kEpochTicks) * 100; };
    return FileStatus{
        {info.dwVolumeSerialNumber,
         (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow},
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
        ns(basic.LastWriteTime.QuadPart),
        ns(basic.ChangeTime.QuadPart)};
}

PathKind KindOf(const std::filesystem::path& path, std::string& error) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            return PathKind::Missing;
        }
        error = WindowsErrorText(code);
        return PathKind::Unreadable;
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return PathKind::Link;
    }
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::Folder : PathKind::Regular;
}

bool RemoveFile(const std::filesystem::path& path) {
    return DeleteFileW(path.c_str()) != 0;
}

bool FlushFolder(const std::filesystem::path&, std::string&) {
    return true;
}

// The DNS host name, as gethostname gives it on POSIX, not the upper-case NetBIOS name: a lock
// file names its computer one way whichever system wrote it.
std::string ComputerName() {
    wchar_t name[256] = {};
    DWORD length = 256;
    if (!GetComputerNameExW(ComputerNameDnsHostname, name, &length)) {
        return "?";
    }
    return Utf8FromPath(std::wstring(name, length));
}

long ProcessId() {
    return static_cast<long>(GetCurrentProcessId());
}

bool ProcessRuns(long pid) {
    if (pid <= 0) {
        return false;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD status = 0;
    const bool runs = GetExitCodeProcess(process, &status) && status == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error) {
    // rename() never replaces an existing file on Windows; this does, and is written through
    // before it returns.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    error = WindowsErrorText(GetLastError());
    return false;
}

std::filesystem::path MakeTemporaryFolder(const std::filesystem::path& parent,
                                          const std::string& prefix) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) {
            name += kLetters[random() % (sizeof kLetters - 1)];
        }
        const std::filesystem::path folder = parent / PathFromUtf8(name);
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            return folder;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return {};
        }
    }
    return {};
}

std::filesystem::path MakeTemporaryFolder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path() : MakeTemporaryFolder(temporary, prefix);
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    std::wstring wide;
    for (const char* p = mode; *p; ++p) {
        if (*p != 'b' && *p != 't') {
            wide += static_cast<wchar_t>(*p);
        }
    }
    return _wfopen(path.c_str(), (wide + L"b").c_str());
}

std::optional<std::uint64_t> SizeOfOpenFile(std::FILE* file) {
    struct _stat64 status {};
    if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

std::filesystem::path UserConfigFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    return appData && *appData ? std::filesystem::path(appData) : std::filesystem::path();
}

std::filesystem::path ProgramPath() {
    return ModuleFile(nullptr);
}

bool UtcTime(std::int64_t seconds, std::tm& parts) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    return gmtime_s(&parts, &when) == 0;
}

bool LocalTime(std::int64_t seconds, std::tm& parts, int& utcOffsetMinutes) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    if (localtime_s(&parts, &when) != 0) {
        return false;
    }
    // The local fields read as UTC are that far from the moment itself.
    std::tm copy = parts;
    utcOffsetMinutes = static_cast<int>((_mkgmtime(&copy) - when) / 60);
    return true;
}

} // namespace refhost::platform
