// Script files, standard input and the terminal as sources of command lines.
#include "LineSource.h"

#include "HostPaths.h"
#include "ScriptText.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <readline/history.h>
#include <readline/readline.h>
#include <termios.h>
#include <unistd.h>

namespace refhost::qxhost {

ILineSource::~ILineSource() = default;

namespace {

constexpr char kStandardInputName[] = "stdin";

} // namespace

CScriptSource::CScriptSource(const std::string& path)
    : m_name(path == kStandardInput ? kStandardInputName : path), m_in(&std::cin) {
    if (path == kStandardInput) {
        return;
    }
    std::string reason = WhyNotAFile(path);
    if (reason.empty()) {
        m_file.open(path, std::ios::binary);
        if (!m_file) {
            reason = std::strerror(errno);
        }
    }
    if (!reason.empty()) {
        throw CCommandError("cannot read the script " + path + ": " + reason);
    }
    m_in = &m_file;
}

std::optional<std::string> CScriptSource::Next(const std::string&) {
    if (m_error) {
        return std::nullopt;
    }
    std::string line;
    bool read = false;
    for (int c = m_in->get(); c != std::char_traits<char>::eof(); c = m_in->get()) {
        read = true;
        if (c == '\n') {
            break;
        }
        if (line.size() >= kMaxLineBytes) {
            m_error.emplace("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes",
                            kExitUsage);
            m_error->SetWhere(m_name + ":" + std::to_string(m_line + 1));
            return std::nullopt;
        }
        line += static_cast<char>(c);
    }
    if (!read) {
        return std::nullopt;
    }
    ++m_line;
    return std::string(CleanLine(line));
}

std::string CScriptSource::Where() const {
    return m_name + ":" + std::to_string(m_line);
}

namespace {

CompletionProvider* g_completion = nullptr;
std::vector<std::string> g_matches;
bool g_lineCancelled = false;
struct sigaction g_previousInterrupt;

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
    // Nothing may escape into readline: a line that does not split or a folder that cannot be
    // read completes to nothing.
    g_matches.clear();
    try {
        const std::vector<std::string> before =
            SplitArguments(std::string_view(rl_line_buffer, static_cast<std::size_t>(start)));
        for (std::string& word : (*g_completion)(before, text)) {
            g_matches.push_back(QuoteArgument(word));
        }
    } catch (const std::exception&) {
        return nullptr;
    }
    // A folder is completed so that its entries can follow at once.
    rl_completion_append_character =
        g_matches.size() == 1 && g_matches.front().ends_with('/') ? '\0' : ' ';
    return rl_completion_matches(text, &NextMatch);
}

// Ctrl-C while typing: the line is shown with ^C and dropped, as a shell does.
int CancelLine(int, int key) {
    g_lineCancelled = true;
    rl_point = rl_end;
    rl_insert_text("^C");
    rl_redisplay();
    return rl_newline(1, key);
}

// While readline reads, Ctrl-C is a key (CancelLine), not a signal: no typed-ahead input is
// flushed and no command is interrupted half done.
void PrepareTerminal(int meta) {
    rl_prep_terminal(meta);
    termios settings{};
    const int fd = ::fileno(rl_instream ? rl_instream : stdin);
    if (::tcgetattr(fd, &settings) == 0) {
        settings.c_lflag &= ~static_cast<tcflag_t>(ISIG);
        ::tcsetattr(fd, TCSANOW, &settings);
    }
}

// Ctrl-C while a command runs is ignored: the command ends as it would.
void IgnoreInterrupt(int) {}

// QXHOST_HISTORY when it names a regular file or nothing yet (a FIFO there would block).
const char* HistoryFile() {
    const char* file = std::getenv("QXHOST_HISTORY");
    if (!file || !*file) {
        return nullptr;
    }
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status) ? file
                                                                                        : nullptr;
}

void SaveHistory() {
    if (const char* file = HistoryFile()) {
        write_history(file);
    }
}

} // namespace

bool CTerminalSource::StandardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) != 0;
}

CTerminalSource::CTerminalSource(CompletionProvider completion) {
    static CompletionProvider provider;
    provider = std::move(completion);
    g_completion = &provider;
    // Prompts and echo stay off a standard output that a program reads.
    rl_outstream = ::isatty(STDOUT_FILENO) ? stdout : stderr;
    rl_catch_signals = 0;
    rl_initialize();
    // Bytes of UTF-8 stay bytes whatever the locale.
    rl_variable_bind("input-meta", "on");
    rl_variable_bind("output-meta", "on");
    rl_variable_bind("convert-meta", "off");
    rl_attempted_completion_function = &Complete;
    rl_completer_quote_characters = "\"";
    rl_prep_term_function = &PrepareTerminal;
    rl_bind_key('\003', &CancelLine);
    struct sigaction ignore {};
    ignore.sa_handler = &IgnoreInterrupt;
    ignore.sa_flags = SA_RESTART;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &g_previousInterrupt);
    using_history();
    if (const char* file = HistoryFile()) {
        read_history(file);
    }
}

CTerminalSource::~CTerminalSource() {
    SaveHistory();
    ::sigaction(SIGINT, &g_previousInterrupt, nullptr);
    rl_prep_term_function = &rl_prep_terminal;
    rl_attempted_completion_function = nullptr;
    g_completion = nullptr;
}

std::optional<std::string> CTerminalSource::Next(const std::string& prompt) {
    std::cout.flush();
    while (true) {
        char* raw = readline(prompt.c_str());
        if (!raw) {
            std::fputc('\n', rl_outstream);
            return std::nullopt;
        }
        std::string line(raw);
        std::free(raw);
        if (g_lineCancelled) {
            g_lineCancelled = false;
            continue;
        }
        if (line.find_first_not_of(" \t") != std::string::npos) {
            add_history(line.c_str());
            SaveHistory();
        }
        return line;
    }
}

} // namespace refhost::qxhost
