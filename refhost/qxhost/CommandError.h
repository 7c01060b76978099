// The failure of a shell or dialog command: a one-line message and the exit status it means.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>

namespace refhost::qxhost {

inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitDialogLeftOpen = 3;
// Ended by a signal: this plus its number, as a shell reports it.
inline constexpr int kExitSignalBase = 128;

class CCommandError : public std::runtime_error {
public:
    explicit CCommandError(const std::string& message, int status = kExitFailed)
        : std::runtime_error(message), m_status(status) {}
    int Status() const { return m_status; }
    // "FILE:LINE" of the line that failed when it is not the command's own line.
    const std::string& Where() const { return m_where; }
    void SetWhere(std::string where) { m_where = std::move(where); }

private:
    int m_status;
    std::string m_where;
};

// The input ended while a question waited for its answer, so nothing more can be asked.
class CInputEndedError : public CCommandError {
public:
    using CCommandError::CCommandError;
};

// A message fit for one line of standard error.
inline std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Wrong usage of a command: unknown name, missing or extra arguments.
inline CCommandError UsageError(const std::string& message) {
    return CCommandError(message, kExitUsage);
}

} // namespace refhost::qxhost
