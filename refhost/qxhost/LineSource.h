// Where commands come from: a script file (with its line numbers) or the terminal.
#pragma once

#include "CommandError.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace refhost::platform {
class CConsoleLines;
}

namespace refhost::qxhost {

class ILineSource {
public:
    virtual ~ILineSource();
    // The next line, or nothing when the source has ended.
    virtual std::optional<std::string> Next(const std::string& prompt) = 0;
    // "FILE:LINE" of the line read last; empty for the terminal.
    virtual std::string Where() const = 0;
    // A person answers (prompts are shown, errors do not end the session).
    virtual bool IsInteractive() const = 0;
    // Its end is a key a person pressed (Ctrl-D at a terminal): the dialog, message box or
    // open-file dialog waiting for a line is then closed as its close box would close it,
    // instead of ending the session with it open.
    virtual bool EndClosesDialogs() const { return false; }
    // Why the source ended before its end (a line too long), when it did.
    const std::optional<CCommandError>& Error() const { return m_error; }

protected:
    std::optional<CCommandError> m_error;
};

// The lines of a script file, or of standard input for "-" (also when it is no terminal), read
// as they come. The file must be a regular, readable file (a folder, a FIFO or a device is
// refused with a CCommandError); a line longer than kMaxLineBytes is a usage error. A request to
// end (platform::EndRequest) ends it, also while it waits for standard input.
class CScriptSource : public ILineSource {
public:
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    static constexpr char kStandardInput[] = "-";

    explicit CScriptSource(const std::string& path);
    std::optional<std::string> Next(const std::string& prompt) override;
    std::string Where() const override;
    bool IsInteractive() const override { return false; }

private:
    static constexpr std::size_t kReadBytes = 64 * 1024;
    // The next byte, or eof at the end (or at a request to end).
    int NextByte();

    std::string m_name;
    std::ifstream m_file;
    bool m_fromFile = false;
    std::string m_buffer; // what standard input gave and was not taken yet
    std::size_t m_at = 0;
    std::size_t m_line = 0;
};

// Words the terminal completes at the start of a line, and after a command (its arguments).
using CompletionProvider = std::function<std::vector<std::string>(
    const std::vector<std::string>& wordsBefore, const std::string& partial)>;

// The console's line editing (readline on POSIX), with completion and the history of QXHOST_HISTORY
// (written after every line, so it is kept however the session ends). Ctrl-C drops the line being
// typed and asks again; while a command runs it is ignored.
class CTerminalSource : public ILineSource {
public:
    explicit CTerminalSource(CompletionProvider completion);
    ~CTerminalSource() override;
    std::optional<std::string> Next(const std::string& prompt) override;
    std::string Where() const override { return {}; }
    bool IsInteractive() const override { return true; }
    bool EndClosesDialogs() const override { return true; }

    static bool StandardInputIsTerminal();

private:
    std::unique_ptr<platform::CConsoleLines> m_lines;
};

} // namespace refhost::qxhost
