// SIGTERM, SIGHUP and SIGINT while `qxhost open` waits for a line or a dialog's line, at its
// terminal or reading a pipe: qxhost ends as a quit does (terminal restored, locks released, the
// lock files gone), says which signal ended it and what it left unsaved, and exits 128 + signal.
#include "QxhostRun.h"
#include "QxhostTerminal.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <thread>

using namespace qxhosttest;

namespace {

constexpr char kBill[] = "substation-bill.tqd9";

// qxhost reading its commands from a pipe that stays open, as from a program feeding it.
class CPipedHost {
public:
    explicit CPipedHost(const CWorkFolder& work) : m_work(work) {
        int ends[2];
        if (::pipe(ends) != 0) {
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            const int out =
                ::open(work.Path("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err =
                ::open(work.Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (::chdir(work.Folder().c_str()) != 0 || ::dup2(ends[0], 0) < 0 ||
                ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
                ::_exit(127);
            }
            ::close(ends[1]);
            ::setenv("LANG", "C", 1);
            ::execl(Qxhost().c_str(), "qxhost", "--assist-dir", "assist", "--log-dir", "log",
                    "open", kBill, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[0]);
        m_input = ends[1];
    }
    ~CPipedHost() {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_input >= 0) {
            ::close(m_input);
        }
    }
    void Type(const std::string& lines) const {
        ASSERT_EQ(::write(m_input, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    // Waits (at most ten seconds) until standard output shows `text`.
    bool WaitFor(const std::string& text) const {
        for (int i = 0; i < 100; ++i) {
            if (Has(TempDir::Read(m_work.Path("stdout.txt")), text)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    void Signal(int signal) const { ::kill(m_pid, signal); }
    // The exit status once the program ended (at most ten seconds), -1 otherwise.
    int Status() {
        for (int i = 0; i < 100; ++i) {
            int raw = 0;
            if (::waitpid(m_pid, &raw, WNOHANG) == m_pid) {
                m_exited = true;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }
    std::string Err() const { return TempDir::Read(m_work.Path("stderr.txt")); }

private:
    const CWorkFolder& m_work;
    pid_t m_pid = -1;
    int m_input = -1;
    bool m_exited = false;
};

// Where the signal finds qxhost: the lines before it, and what they print (never what was
// typed, which the terminal echoes) before it waits for the next line.
struct CMoment {
    const char* name;
    const char* lines;
    const char* waitsFor;
    bool unsaved;
    // What the terminal shows last then: a prompt, or the question; a script asks no question
    // (it fails at once), so that moment is the terminal's only.
    const char* asks = "> ";
    bool atTerminalOnly = false;
};

const CMoment kMoments[] = {
    {"at the prompt, nothing changed", "locate 1.1.1\n", "located 1.1.1", false},
    {"at the prompt, a row entered", "locate 1.1.1\ntab 8\ndblclick 3\n", "rows: 6 (were 7)", true},
    // The dialog's opening changed the project already.
    {"in a dialog's command", "unconverted\n", "dialog \"录入未转换组件\" opened", true},
    {"at the question of quit", "locate 1.1.1\ntab 8\ndblclick 3\nquit\n", "rows: 6 (were 7)", true,
     "Save them? [yes/no/cancel] ", true},
};

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

std::string Ended(int signal, bool unsaved) {
    const char* name = signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "SIGINT";
    return std::string("qxhost: ended by ") + name +
           (unsaved ? "; the unsaved changes to substation-bill.tqd9 are not saved"
                    : "; nothing was left unsaved");
}

// The files qxhost had locked are free: no lock file is left, the project was not written, and
// the next open takes it as if nothing had happened.
void ExpectReleased(const CWorkFolder& work) {
    for (const auto& entry : std::filesystem::directory_iterator(work.Folder())) {
        EXPECT_FALSE(Has(entry.path().filename().string(), ".~")) << entry.path();
    }
    EXPECT_EQ(TempDir::Read(work.Path(kBill)), TempDir::Read(Examples() / kBill));
    const CResult next = work.Script("status\nquit\n");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_FALSE(Has(next.err, "lock")) << next.err;
}

TEST(QxhostSignalTest, ASignalEndsAScriptFromAPipeAsAQuitWouldAndSaysWhatWasLeft) {
    for (const CMoment& moment : kMoments) {
        if (moment.atTerminalOnly) {
            continue;
        }
        for (const int signal : kSignals) {
            SCOPED_TRACE(std::string(moment.name) + ", signal " + std::to_string(signal));
            CWorkFolder work;
            {
                CPipedHost host(work);
                host.Type(moment.lines);
                ASSERT_TRUE(host.WaitFor(moment.waitsFor)) << host.Err();
                host.Signal(signal);
                EXPECT_EQ(host.Status(), 128 + signal) << host.Err();
                EXPECT_TRUE(Has(host.Err(), Ended(signal, moment.unsaved) + "\n")) << host.Err();
            }
            ExpectReleased(work);
        }
    }
}

// At the terminal Ctrl-C is a key of the line editor; SIGTERM and SIGHUP end the shell, also
// while a line is half typed, and leave the terminal as they found it.
TEST(QxhostSignalTest, ASignalEndsTheShellRestoringTheTerminal) {
    for (const CMoment& moment : kMoments) {
        for (const int signal : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(moment.name) + ", signal " + std::to_string(signal));
            CWorkFolder work;
            {
                CTerminal terminal(work, work.Path("history").string());
                ASSERT_TRUE(terminal.WaitFor("qxhost substation-bill.tqd9> ")) << terminal.Screen();
                std::string lines = moment.lines;
                for (std::size_t end = lines.find('\n'); end != std::string::npos;
                     end = lines.find('\n', end)) {
                    lines[end] = '\r';
                }
                terminal.Type(lines);
                ASSERT_TRUE(terminal.WaitFor(moment.waitsFor)) << terminal.Screen();
                ASSERT_TRUE(terminal.WaitFor(moment.asks)) << terminal.Screen();
                terminal.Type("tree");
                ASSERT_TRUE(terminal.WaitFor("tree")) << terminal.Screen();
                terminal.Signal(signal);
                EXPECT_EQ(terminal.Status(), 128 + signal) << terminal.Screen();
                EXPECT_TRUE(Has(terminal.Screen(), Ended(signal, moment.unsaved)))
                    << terminal.Screen();
                EXPECT_FALSE(Has(terminal.Screen(), "question cancelled")) << terminal.Screen();
                EXPECT_FALSE(Has(terminal.Screen(), "not quitting")) << terminal.Screen();
                // Lines, echo and Ctrl-C as a shell expects them back, not as the line editor
                // keeps them while it reads.
                const tcflag_t modes = ICANON | ECHO | ISIG;
                EXPECT_EQ(terminal.LocalModes() & modes, modes);
            }
            ExpectReleased(work);
        }
    }
}

} // namespace
