// The console: whether a stream is one, and reading lines at it with the system's line editing
// (readline on POSIX, the console's own editing and history on Windows).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace refhost::platform {

bool StandardInputIsConsole();
bool StandardOutputIsConsole();

// The completions of `partial`, the word under the cursor, given the line before it; each
// already quoted as the line needs it.
using LineCompletion = std::function<std::vector<std::string>(std::string_view lineBefore,
                                                              const std::string& partial)>;

// Reads lines at the console. Ctrl-C while a line is typed drops that line (shown with ^C) and
// asks again; while no line is read, Ctrl-C is ignored, so a command runs to its end. Lines
// that are not blank go into the history, which the file `historyFile` (when not empty) keeps
// across sessions, written after every line. One reader at a time.
class CConsoleLines {
public:
    CConsoleLines(LineCompletion completion, std::string historyFile);
    ~CConsoleLines();
    CConsoleLines(const CConsoleLines&) = delete;
    CConsoleLines& operator=(const CConsoleLines&) = delete;

    // The next line (UTF-8), or nothing at the end of input (Ctrl-D, Ctrl-Z on Windows).
    std::optional<std::string> ReadLine(const std::string& prompt);

private:
    void Remember(const std::string& line);

    LineCompletion m_completion;
    std::string m_historyFile;
};

} // namespace refhost::platform
