// The console on POSIX: readline, with Ctrl-C a key while a line is typed.
#include "Console.h"
#include "Interrupts.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <readline/history.h>
#include <readline/readline.h>
#include <termios.h>
#include <unistd.h>

namespace refhost::platform {

namespace {

LineCompletion* g_completion = nullptr;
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
    if (!g_completion || !*g_completion) {
        return nullptr;
    }
    g_matches =
        (*g_completion)(std::string_view(rl_line_buffer, static_cast<std::size_t>(start)), text);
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

// A request to end (SIGTERM, SIGHUP) ends the line being read as the end of input would.
int ReadKey(FILE* stream) {
    if (!WaitUntilReadable(::fileno(stream))) {
        return EOF;
    }
    return rl_getc(stream);
}

// Ctrl-C while a command runs is ignored: the command ends as it would.
void IgnoreInterrupt(int) {}

// The history file when it names a regular file or nothing yet (a FIFO there would block).
bool UsableHistory(const std::string& file) {
    if (file.empty()) {
        return false;
    }
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

} // namespace

bool StandardInputIsConsole() {
    return ::isatty(STDIN_FILENO) != 0;
}

bool StandardOutputIsConsole() {
    return ::isatty(STDOUT_FILENO) != 0;
}

CConsoleLines::CConsoleLines(LineCompletion completion, std::string historyFile)
    : m_completion(std::move(completion)), m_historyFile(std::move(historyFile)) {
    g_completion = &m_completion;
    // Prompts and echo stay off a standard output that a program reads.
    rl_outstream = StandardOutputIsConsole() ? stdout : stderr;
    rl_catch_signals = 0;
    rl_initialize();
    // Bytes of UTF-8 stay bytes whatever the locale.
    rl_variable_bind("input-meta", "on");
    rl_variable_bind("output-meta", "on");
    rl_variable_bind("convert-meta", "off");
    rl_attempted_completion_function = &Complete;
    rl_completer_quote_characters = "\"";
    rl_prep_term_function = &PrepareTerminal;
    rl_getc_function = &ReadKey;
    rl_bind_key('\003', &CancelLine);
    struct sigaction ignore {};
    ignore.sa_handler = &IgnoreInterrupt;
    ignore.sa_flags = SA_RESTART;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &g_previousInterrupt);
    using_history();
    if (UsableHistory(m_historyFile)) {
        read_history(m_historyFile.c_str());
    }
}

CConsoleLines::~CConsoleLines() {
    if (UsableHistory(m_historyFile)) {
        write_history(m_historyFile.c_str());
    }
    ::sigaction(SIGINT, &g_previousInterrupt, nullptr);
    rl_prep_term_function = &rl_prep_terminal;
    rl_getc_function = &rl_getc;
    rl_attempted_completion_function = nullptr;
    g_completion = nullptr;
}

void CConsoleLines::Remember(const std::string& line) {
    add_history(line.c_str());
    if (UsableHistory(m_historyFile)) {
        write_history(m_historyFile.c_str());
    }
}

std::optional<std::string> CConsoleLines::ReadLine(const std::string& prompt) {
    while (!EndRequest()) {
        char* raw = readline(prompt.c_str());
        if (!raw) {
            std::fputc('\n', rl_outstream);
            return std::nullopt;
        }
        std::string line(raw);
        std::free(raw);
        if (EndRequest()) {
            break; // a line the request cut short
        }
        if (g_lineCancelled) {
            g_lineCancelled = false;
            continue;
        }
        if (line.find_first_not_of(" \t") != std::string::npos) {
            Remember(line);
        }
        return line;
    }
    return std::nullopt;
}

} // namespace refhost::platform
