// Script files and the terminal as sources of command lines.
#include "LineSource.h"

#include "CommandError.h"
#include "ScriptText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <readline/history.h>
#include <readline/readline.h>
#include <sstream>
#include <unistd.h>

namespace refhost::qxhost {

ILineSource::~ILineSource() = default;

CScriptSource::CScriptSource(const std::filesystem::path& file) : m_name(file.string()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw CCommandError("cannot read the script " + m_name);
    }
    std::string line;
    while (std::getline(in, line)) {
        m_lines.push_back(std::string(CleanLine(line)));
    }
}

std::optional<std::string> CScriptSource::Next(const std::string&) {
    if (m_next >= m_lines.size()) {
        return std::nullopt;
    }
    return m_lines[m_next++];
}

std::string CScriptSource::Where() const {
    return m_name + ":" + std::to_string(m_next);
}

namespace {

CompletionProvider* g_completion = nullptr;
std::vector<std::string> g_matches;

char* NextMatch(const char*, int state) {
    if (state >= static_cast<int>(g_matches.size())) {
        return nullptr;
    }
    return ::strdup(g_matches[static_cast<std::size_t>(state)].c_str());
}

char** Complete(const char* text, int start, int) {
    rl_attempted_completion_over = 1;
    if (!g_completion) {
        return nullptr;
    }
    std::vector<std::string> before;
    try {
        before = SplitArguments(std::string_view(rl_line_buffer, static_cast<std::size_t>(start)));
    } catch (const CCommandError&) {
        return nullptr;
    }
    g_matches.clear();
    for (std::string& word : (*g_completion)(before, text)) {
        g_matches.push_back(QuoteArgument(word));
    }
    // A folder is completed so that its entries can follow at once.
    rl_completion_append_character =
        g_matches.size() == 1 && g_matches.front().ends_with('/') ? '\0' : ' ';
    return rl_completion_matches(text, &NextMatch);
}

} // namespace

CTerminalSource::CTerminalSource(CompletionProvider completion)
    : m_terminal(::isatty(STDIN_FILENO) != 0) {
    static CompletionProvider provider;
    provider = std::move(completion);
    g_completion = &provider;
    if (m_terminal) {
        // Bytes of UTF-8 stay bytes whatever the locale.
        rl_variable_bind("input-meta", "on");
        rl_variable_bind("output-meta", "on");
        rl_variable_bind("convert-meta", "off");
        rl_attempted_completion_function = &Complete;
        rl_completer_quote_characters = "\"";
        using_history();
        if (const char* file = std::getenv("QXHOST_HISTORY")) {
            read_history(file);
        }
    }
}

CTerminalSource::~CTerminalSource() {
    if (m_terminal) {
        if (const char* file = std::getenv("QXHOST_HISTORY")) {
            write_history(file);
        }
        rl_attempted_completion_function = nullptr;
    }
    g_completion = nullptr;
}

std::optional<std::string> CTerminalSource::Next(const std::string& prompt) {
    std::cout.flush();
    if (!m_terminal) {
        std::string line;
        if (!std::getline(std::cin, line)) {
            return std::nullopt;
        }
        return std::string(CleanLine(line));
    }
    char* raw = readline(prompt.c_str());
    if (!raw) {
        std::cout << '\n';
        return std::nullopt;
    }
    std::string line(raw);
    std::free(raw);
    if (line.find_first_not_of(" \t") != std::string::npos) {
        add_history(line.c_str());
    }
    return line;
}

} // namespace refhost::qxhost
