// qxhost's shell at a pseudo-terminal of its own, typed at key by key, as a person uses it.
#pragma once

#include "QxhostRun.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace qxhosttest {

// qxhost at a terminal of its own, typed at key by key: each step waits until the screen shows
// what a person would wait for, so keys arrive while readline reads, as they would from a person.
class CTerminal {
public:
    // A `fileSizeLimit` (bytes) makes writes of larger files fail.
    CTerminal(const CWorkFolder& work, const std::string& history,
              rlim_t fileSizeLimit = RLIM_INFINITY) {
        m_pid = ::forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            if (::chdir(work.Folder().c_str()) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                ::_exit(127);
            }
            if (fileSizeLimit != RLIM_INFINITY) {
                // A coverage build's counters, cut off at the limit, would spoil the build's.
                ::setenv("GCOV_PREFIX", (work.Folder() + "counters").c_str(), 1);
            }
            ::setenv("QXHOST_HISTORY", history.c_str(), 1);
            ::setenv("LANG", "C", 1);
            if (WindowsProgram()) {
                // Through its command prefix, by the shell.
                const std::string command =
                    "exec " + QxhostCommand() +
                    " --assist-dir assist --log-dir log open substation-bill.tqd9";
                ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            ::execl(Qxhost().c_str(), "qxhost", "--assist-dir", "assist", "--log-dir", "log",
                    "open", "substation-bill.tqd9", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~CTerminal() {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_master);
    }
    void Type(const std::string& keys) {
        ASSERT_EQ(::write(m_master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Types the keys, then waits until the screen shows `text`.
    bool Answer(const std::string& keys, const std::string& text) {
        Type(keys);
        return WaitFor(text);
    }
    // Waits (at most ten seconds) until the screen shows `text` after what was waited for last.
    bool WaitFor(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Screen().find(text, m_seen) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end || !ReadSome()) {
                return false;
            }
        }
        m_seen = Screen().find(text, m_seen) + text.size();
        return true;
    }
    // The exit status once the program ended (at most ten seconds), -1 otherwise.
    int Status() {
        for (int i = 0; i < 100; ++i) {
            ReadSome();
            int raw = 0;
            if (::waitpid(m_pid, &raw, WNOHANG) == m_pid) {
                m_exited = true;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            }
            ::usleep(100000);
        }
        return -1;
    }
    // What the terminal showed; for the Windows console, which moves its cursor over every
    // blank, as text: a move forward is blanks, and other controls are left out.
    std::string Screen() const { return WindowsProgram() ? AsText(m_screen) : m_screen; }
    void Signal(int signal) const { ::kill(m_pid, signal); }
    // The terminal's local modes (ICANON, ECHO, ISIG) as the program left them.
    tcflag_t LocalModes() const {
        termios settings{};
        ::tcgetattr(m_master, &settings);
        return settings.c_lflag;
    }

private:
    static std::string AsText(const std::string& screen) {
        std::string text;
        for (std::size_t i = 0; i < screen.size(); ++i) {
            if (screen[i] != '\x1b' || screen.compare(i + 1, 1, "[") != 0) {
                text += screen[i];
                continue;
            }
            std::size_t end = i + 2;
            while (end < screen.size() && !std::isalpha(static_cast<unsigned char>(screen[end]))) {
                ++end;
            }
            if (end < screen.size() && screen[end] == 'C') {
                text.append(static_cast<std::size_t>(std::atoi(screen.c_str() + i + 2)), ' ');
            }
            i = end;
        }
        return text;
    }
    bool ReadSome() {
        pollfd poll{m_master, POLLIN, 0};
        if (::poll(&poll, 1, 100) <= 0) {
            return true;
        }
        char buffer[4096];
        const ssize_t read = ::read(m_master, buffer, sizeof buffer);
        if (read <= 0) {
            return false;
        }
        m_screen.append(buffer, static_cast<std::size_t>(read));
        return true;
    }
    int m_master = -1;
    pid_t m_pid = -1;
    bool m_exited = false;
    std::string m_screen;
    std::size_t m_seen = 0;
};

} // namespace qxhosttest
