// Where commands come from: a script file (with its line numbers) or the terminal.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
};

// Reads the whole file at once; throws a CCommandError when it cannot be read.
class CScriptSource : public ILineSource {
public:
    explicit CScriptSource(const std::filesystem::path& file);
    std::optional<std::string> Next(const std::string& prompt) override;
    std::string Where() const override;
    bool IsInteractive() const override { return false; }

private:
    std::string m_name;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
};

// Words the terminal completes at the start of a line, and after a command (its arguments).
using CompletionProvider = std::function<std::vector<std::string>(
    const std::vector<std::string>& wordsBefore, const std::string& partial)>;

// Readline with history and completion when standard input is a terminal; plain lines
// otherwise (then prompts are not shown).
class CTerminalSource : public ILineSource {
public:
    explicit CTerminalSource(CompletionProvider completion);
    ~CTerminalSource() override;
    std::optional<std::string> Next(const std::string& prompt) override;
    std::string Where() const override { return {}; }
    bool IsInteractive() const override { return true; }

private:
    bool m_terminal;
};

} // namespace refhost::qxhost
