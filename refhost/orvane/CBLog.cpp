// CBLog: appends lines to host.log in the folder the host set.
#include "orvane/CBLog.h"

#include "orvane/CFileToolkit.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/orvane/TextPaths.h"
#include "refhost/platform/Files.h"

#include <cstdio>
#include <mutex>

namespace orvane::commkit {

namespace {

// Appends log lines to a file in a folder that can be changed at run time, falling back to stderr
// when no folder is set or the file cannot be opened. One mutex guards both the folder and the
// writing, so lines from several threads do not mix. The file is opened and closed for each line,
// so a new folder takes effect with the next one.
constexpr const wchar_t* kLogFileName = L"host.log";

std::mutex g_logMutex;

CString& Folder() {
    static CString folder;
    return folder;
}

} // namespace

void SetLogFolder(const CString& folder) {
    const std::lock_guard lock(g_logMutex);
    Folder() = folder;
}

CString GetLogFolder() {
    const std::lock_guard lock(g_logMutex);
    return Folder();
}

CString GetLogFilePath() {
    const CString folder = GetLogFolder();
    if (folder.IsEmpty()) {
        return CString();
    }
    const wchar_t last = folder[folder.GetLength() - 1];
    return last == L'/' || last == L'\\' ? folder + kLogFileName : folder + L"/" + kLogFileName;
}

void CBLog::WriteLog(int logType, const CString& text) {
    CString line = CString::Formatted(L"%d\t%s", logType, text);
    line.Replace(L'\r', L' ');
    line.Replace(L'\n', L' ');
    const std::string bytes = line.ToUtf8() + "\n";
    const CString path = GetLogFilePath();
    const std::lock_guard lock(g_logMutex);
    std::FILE* file = nullptr;
    if (!path.IsEmpty()) {
        CFileToolkit::CreateDirectories(CFileToolkit::GetFileDirectory(path));
        file = refhost::platform::OpenFile(PathOfText(CFileToolkit::NormalizePath(path)), "ab");
    }
    std::FILE* out = file ? file : stderr;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    if (file) {
        std::fclose(file);
    }
}

} // namespace orvane::commkit
