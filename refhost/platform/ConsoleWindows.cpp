// The console on Windows: its own line editing and history (arrows, F7), read as UTF-16, and
// Tab completion through the console's wake-up key.
#include "Console.h"
#include "Paths.h"

#include <algorithm>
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

// Where prompts and the typed line show: standard output, or standard error when a program
// reads the output.
DWORD ShownOn() {
    return IsConsole(STD_OUTPUT_HANDLE) ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
}

void WriteConsoleText(const std::string& utf8) {
    const std::wstring wide = PathFromUtf8(utf8).wstring();
    const DWORD which = ShownOn();
    DWORD written = 0;
    if (!WriteConsoleW(GetStdHandle(which), wide.data(), static_cast<DWORD>(wide.size()), &written,
                       nullptr)) {
        std::fputs(utf8.c_str(), which == STD_OUTPUT_HANDLE ? stdout : stderr);
    }
}

COORD Cursor() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(GetStdHandle(ShownOn()), &info);
    return info.dwCursorPosition;
}

// Shows `typed` from `start` over the `shown` characters there before (two cells each, as a
// Chinese character takes, and a tab's eight), the cursor after it.
void ShowLine(COORD start, const std::string& typed, std::size_t shown) {
    const HANDLE console = GetStdHandle(ShownOn());
    SetConsoleCursorPosition(console, start);
    WriteConsoleText(std::string(2 * shown + 8, ' '));
    SetConsoleCursorPosition(console, start);
    WriteConsoleText(typed);
}

std::string CommonStart(const std::vector<std::string>& words) {
    std::string common = words.front();
    for (const std::string& word : words) {
        common.resize(static_cast<std::size_t>(
            std::mismatch(common.begin(), common.end(), word.begin(), word.end()).first -
            common.begin()));
    }
    return common;
}

// The line with its last word completed as readline completes it: one match in full with a
// blank after it (none after a folder), several to their longest common start; `listed` gets
// the matches when that adds nothing.
std::string CompleteLine(const LineCompletion& completion, const std::string& line,
                         std::vector<std::string>& listed) {
    // The word starts after the last blank outside quotes; an open quote is part of it.
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ' ' && !quoted) {
            start = i + 1;
        }
    }
    const std::string word = line.substr(start);
    const std::string partial = word.starts_with('"') ? word.substr(1) : word;
    const std::vector<std::string> matches =
        completion ? completion(std::string_view(line).substr(0, start), partial)
                   : std::vector<std::string>();
    if (matches.empty()) {
        return line;
    }
    if (matches.size() == 1) {
        const std::string& match = matches.front();
        const bool folder = match.ends_with('/') || match.ends_with('\\');
        return line.substr(0, start) + match + (folder ? "" : " ");
    }
    const std::string common = CommonStart(matches);
    if (common.size() > word.size()) {
        return line.substr(0, start) + common;
    }
    listed = matches;
    return line;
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
    // Tab ends a read early, the line so far in the buffer with the tab at the cursor.
    constexpr ULONG kTabWakesUp = 1u << L'\t';
    constexpr DWORD kLongest = 8192;
    std::fflush(stdout);
    while (true) {
        WriteConsoleText(prompt);
        COORD start = Cursor();
        std::wstring typed; // given back to the console as typed when a read goes on
        std::wstring line;
        std::vector<wchar_t> buffer(kLongest);
        DWORD read = 0;
        bool ended = false;
        SetLastError(0);
        while (true) {
            std::copy(typed.begin(), typed.end(), buffer.begin());
            CONSOLE_READCONSOLE_CONTROL control{sizeof control, static_cast<ULONG>(typed.size()),
                                                kTabWakesUp, 0};
            if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), buffer.data(), kLongest - 1, &read,
                              &control)) {
                ended = true;
                break;
            }
            // Ctrl-C while typing ends the read with nothing and the operation aborted.
            if (read == 0) {
                ended = GetLastError() != ERROR_OPERATION_ABORTED;
                break;
            }
            const std::wstring got(buffer.data(), read);
            const std::size_t tab = got.find(L'\t');
            if (tab != std::wstring::npos && got.find(L'\n') == std::wstring::npos) {
                // Completed where the cursor is at the end of the line; elsewhere the tab goes.
                const std::string before = Utf8FromPath(std::filesystem::path(got.substr(0, tab)));
                const std::wstring after = got.substr(tab + 1);
                std::vector<std::string> listed;
                const std::string completed =
                    after.empty() ? CompleteLine(m_completion, before, listed) : before;
                if (!listed.empty()) {
                    std::string list = "\n";
                    for (const std::string& match : listed) {
                        list += match + "  ";
                    }
                    WriteConsoleText(list + "\n" + prompt);
                    start = Cursor();
                }
                typed = PathFromUtf8(completed).wstring() + after;
                ShowLine(start, Utf8FromPath(std::filesystem::path(typed)),
                         listed.empty() ? got.size() : 0);
                continue;
            }
            line.append(got);
            typed.clear();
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
