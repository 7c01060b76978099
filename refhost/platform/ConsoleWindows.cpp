// The console on Windows: its own line editing and history (arrows, F7), read as UTF-16.
#include "Console.h"
#include "Paths.h"

#include <cstdio>
#include <fstream>
#include <io.h>
#include <windows.h>

namespace refhost::platform {

namespace {

// Ctrl-C never ends the program; while a line is read the console hands it to ReadLine.
BOOL WINAPI IgnoreInterrupt(DWORD event) {
    return event == CTRL_C_EVENT ? TRUE : FALSE;
}

bool IsConsole(DWORD which) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

void WriteConsoleText(const std::string& utf8) {
    const std::wstring wide = PathFromUtf8(utf8).wstring();
    const DWORD which = IsConsole(STD_OUTPUT_HANDLE) ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    DWORD written = 0;
    if (!WriteConsoleW(GetStdHandle(which), wide.data(), static_cast<DWORD>(wide.size()), &written,
                       nullptr)) {
        std::fputs(utf8.c_str(), which == STD_OUTPUT_HANDLE ? stdout : stderr);
    }
}

} // namespace

bool StandardInputIsConsole() {
    return IsConsole(STD_INPUT_HANDLE);
}

bool StandardOutputIsConsole() {
    return IsConsole(STD_OUTPUT_HANDLE);
}

CConsoleLines::CConsoleLines(LineCompletion completion, std::string historyFile)
    : m_completion(std::move(completion)), m_historyFile(std::move(historyFile)) {
    SetConsoleCtrlHandler(&IgnoreInterrupt, TRUE);
}

CConsoleLines::~CConsoleLines() {
    SetConsoleCtrlHandler(&IgnoreInterrupt, FALSE);
}

void CConsoleLines::Remember(const std::string& line) {
    // The console keeps its own history for this session; the file keeps the lines for later.
    if (m_historyFile.empty()) {
        return;
    }
    std::ofstream file(PathFromUtf8(m_historyFile), std::ios::binary | std::ios::app);
    file << line << '\n';
}

std::optional<std::string> CConsoleLines::ReadLine(const std::string& prompt) {
    std::fflush(stdout);
    while (true) {
        WriteConsoleText(prompt);
        std::wstring line;
        wchar_t buffer[512];
        DWORD read = 0;
        bool ended = false;
        SetLastError(0);
        while (true) {
            if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), buffer, 512, &read, nullptr)) {
                ended = true;
                break;
            }
            // Ctrl-C while typing ends the read with nothing and the operation aborted.
            if (read == 0) {
                ended = GetLastError() != ERROR_OPERATION_ABORTED;
                break;
            }
            line.append(buffer, read);
            if (line.back() == L'\n') {
                break;
            }
        }
        if (ended && line.empty()) {
            WriteConsoleText("\n");
            return std::nullopt;
        }
        if (read == 0 && line.empty()) {
            WriteConsoleText("^C\n");
            continue;
        }
        while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) {
            line.pop_back();
        }
        // Ctrl-Z at the start of a line is the end of input, as the console's own programs read.
        if (!line.empty() && line.front() == 0x1A) {
            return std::nullopt;
        }
        const std::string utf8 = Utf8FromPath(std::filesystem::path(line));
        if (utf8.find_first_not_of(" \t") != std::string::npos) {
            Remember(utf8);
        }
        return utf8;
    }
}

} // namespace refhost::platform
