// The interactive shell under a pseudo-terminal: prompts, completion of commands, tab captions,
// actions, dialog commands, file names and answers, Ctrl-C and Ctrl-D, the history, and standard
// input closing (Ctrl-D) while a dialog is open; and the Windows program's console under Wine.
#include "QxhostRun.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace qxhosttest;

namespace {

TEST(QxhostShellTest, CompletesCommandNamesAndTabCaptionsAtThePrompt) {
    CWorkFolder work;
    const CResult result = work.Terminal("sta\t\nloc\t1.1.1\ntab 建\t\nlist\nquit\n");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_TRUE(Has(result.out, "qxhost substation-bill.tqd9> ")) << result.out;
    EXPECT_TRUE(Has(result.out, "projects open: 1")) << result.out;
    EXPECT_TRUE(Has(result.out, "located 1.1.1  010101003001")) << result.out;
    EXPECT_TRUE(Has(result.out, "tab 8  建筑概算工程量")) << result.out;
    EXPECT_TRUE(Has(result.out, "header: 未录入工程量：4条")) << result.out;
}

TEST(QxhostShellTest, ActionsDialogCommandsFileNamesAndAnswersCompleteAtThePrompt) {
    const char* const cases[] = {
        // The action by its id, the path after `file`, the box's button after `answer`.
        "run vendrel.rcp.actions.qd.Ext\t\nclick 浏览\nfile refer\tsame\t\nclick 确定\nanswer Y\t\n"
        "click 确定\n",
        // The action by its label, dialog commands, the path alone, the button's name alone.
        "run 项目\t\ncli\t浏览\nrefer\tsame\t\ncli\t确定\nYe\t\nclick 确定\n",
    };
    for (const char* keys : cases) {
        SCOPED_TRACE(keys);
        CWorkFolder work;
        const CResult result =
            work.Terminal(std::string("locate 1.1\n") + keys + "features 1.1\nquit\nno\n");
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_TRUE(Has(result.out, "run 项目特征值套取(Q)")) << result.out;
        // Inside the current folder, the chosen file is named relative to it.
        EXPECT_TRUE(Has(result.out, "chose reference/same-style.tqd9\r\n")) << result.out;
        EXPECT_TRUE(Has(result.out, "answered Yes")) << result.out;
        EXPECT_TRUE(Has(result.out, "marked: 3")) << result.out;
    }
}

TEST(QxhostShellTest, AnErrorAtThePromptIsShownAndTheNextLineRead) {
    CWorkFolder work;
    const CResult result = work.Terminal("echo \"open\nlst\nstatus\nquit\n");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_TRUE(Has(result.out, "qxhost: a quote is not closed")) << result.out;
    EXPECT_TRUE(Has(result.out, "did you mean `list`?")) << result.out;
    EXPECT_TRUE(Has(result.out, "projects open: 1")) << result.out;
}

TEST(QxhostShellTest, TheOpenFileDialogAtTheTerminalRefusesWhatIsNoFileAndAsksAgain) {
    CWorkFolder work;
    const CResult result =
        work.Terminal("locate 1.1\nrun 项目特征值套取\nclick 浏览\nhelp\nnothere.tqd9\n"
                      "reference\ncancel\nclick 取消\nquit\n");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_TRUE(Has(result.out, "  file PATH  Choose the file PATH")) << result.out;
    EXPECT_FALSE(Has(result.out, "chose ")) << result.out;
    EXPECT_TRUE(Has(result.out, "qxhost: no file " + work.Path("nothere.tqd9").string()))
        << result.out;
    EXPECT_TRUE(
        Has(result.out, "qxhost: " + work.Path("reference").string() + " is a folder, not a file"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "cancelled")) << result.out;
    EXPECT_TRUE(Has(result.out, "dialog \"项目特征值套取-导入参照工程\" closed")) << result.out;
}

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

TEST(QxhostShellTest, CtrlCDropsTheLineCtrlDAsksAboutUnsavedChangesAndTheHistoryIsKept) {
    CWorkFolder work;
    const std::string history = work.Path("history").string();
    CTerminal terminal(work, history);
    const std::string prompt = "qxhost substation-bill.tqd9> ";
    const std::string dirty = "qxhost substation-bill.tqd9*> ";
    ASSERT_TRUE(terminal.WaitFor("qxhost shell: `help` lists the commands")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(prompt)) << terminal.Screen();
    terminal.Type("locate 1.1.1\r");
    ASSERT_TRUE(terminal.WaitFor("located 1.1.1")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(prompt)) << terminal.Screen();
    terminal.Type("tab 8\r");
    ASSERT_TRUE(terminal.WaitFor("tab 8")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(prompt)) << terminal.Screen();
    terminal.Type("dblclick 3\r");
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    // Ctrl-C drops the typed line (nothing runs) and asks again; so it does inside a dialog.
    terminal.Type("undo");
    ASSERT_TRUE(terminal.WaitFor("undo")) << terminal.Screen();
    terminal.Type("\x03");
    ASSERT_TRUE(terminal.WaitFor("^C")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    terminal.Type("unconverted\r");
    ASSERT_TRUE(terminal.WaitFor("录入未转换组件> ")) << terminal.Screen();
    terminal.Type("tab 2\x03");
    ASSERT_TRUE(terminal.WaitFor("^C")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("录入未转换组件> ")) << terminal.Screen();
    terminal.Type("click 取消\r");
    ASSERT_TRUE(terminal.WaitFor("dialog \"录入未转换组件\" closed")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    // Ctrl-D with unsaved changes asks as `quit` does; `cancel` stays, `no` leaves.
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("has unsaved changes. Save them? [yes/no/cancel]"))
        << terminal.Screen();
    terminal.Type("cancel\r");
    ASSERT_TRUE(terminal.WaitFor("not quitting")) << terminal.Screen();
    terminal.Type("steps\r");
    ASSERT_TRUE(terminal.WaitFor("undo steps: 1")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("Save them? [yes/no/cancel]")) << terminal.Screen();
    // Ctrl-D at the question cancels it, as it closes a dialog, and says so.
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("question cancelled (Ctrl-D): nothing saved, nothing discarded"))
        << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("not quitting")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("Save them? [yes/no/cancel]")) << terminal.Screen();
    terminal.Type("no\r");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
    EXPECT_FALSE(Has(terminal.Screen(), "undone")) << terminal.Screen();
    const std::string kept = TempDir::Read(history);
    EXPECT_TRUE(Has(kept, "dblclick 3\nunconverted\nclick 取消\ncancel\nsteps\n")) << kept;
    EXPECT_FALSE(Has(kept, "undo")) << kept;
    EXPECT_EQ(TempDir::Read(work.Path("substation-bill.tqd9")),
              TempDir::Read(Examples() / "substation-bill.tqd9"));
}

// `close` with unsaved changes asks as `quit` does: `cancel` keeps the editor, `yes` saves it
// and closes it.
TEST(QxhostShellTest, CloseAsksAboutUnsavedChangesAndYesSavesBeforeClosing) {
    CWorkFolder work;
    CTerminal terminal(work, work.Path("history").string());
    const std::string dirty = "qxhost substation-bill.tqd9*> ";
    ASSERT_TRUE(terminal.WaitFor("qxhost substation-bill.tqd9> ")) << terminal.Screen();
    terminal.Type("locate 1.1.1\r");
    ASSERT_TRUE(terminal.WaitFor("located 1.1.1")) << terminal.Screen();
    terminal.Type("tab 8\r");
    ASSERT_TRUE(terminal.WaitFor("tab 8")) << terminal.Screen();
    terminal.Type("dblclick 3\r");
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    terminal.Type("close\r");
    ASSERT_TRUE(terminal.WaitFor("Save them? [yes/no/cancel]")) << terminal.Screen();
    terminal.Type("cancel\r");
    ASSERT_TRUE(terminal.WaitFor("not closed")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    terminal.Type("close\r");
    ASSERT_TRUE(terminal.WaitFor("Save them? [yes/no/cancel]")) << terminal.Screen();
    terminal.Type("yes\r");
    ASSERT_TRUE(terminal.WaitFor("closed substation-bill.tqd9")) << terminal.Screen();
    terminal.Type("quit\r");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
    EXPECT_EQ(work.XPath("substation-estimate.gsp9",
                         "string(//Wastage[@dm='YT1-5']/Attribute[@name='是否已转换']/@value)"),
              "手动录入");
}

// At a terminal the end of input is Ctrl-D, a key: it closes the dialog by its close box, and
// the session goes on to ask about the changes opening the dialog made.
TEST(QxhostShellTest, InputClosingWhileADialogIsOpenCancelsIt) {
    CWorkFolder work;
    CTerminal terminal(work, work.Path("history").string());
    ASSERT_TRUE(terminal.WaitFor("qxhost substation-bill.tqd9> ")) << terminal.Screen();
    terminal.Type("unconverted\r");
    ASSERT_TRUE(terminal.WaitFor("录入未转换组件> ")) << terminal.Screen();
    terminal.Type("show\r");
    ASSERT_TRUE(terminal.WaitFor("  录入未能自动转入清单的组件")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("录入未转换组件> ")) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("dialog \"录入未转换组件\" closed")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("qxhost substation-bill.tqd9*> ")) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("has unsaved changes. Save them? [yes/no/cancel]"))
        << terminal.Screen();
    terminal.Type("no\r");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
    EXPECT_FALSE(Has(terminal.Screen(), "was left open")) << terminal.Screen();
}

TEST(QxhostShellTest, CtrlDClosesTheBoxOrDialogWaitingAndNeverLeavesWithUnsavedChanges) {
    CWorkFolder work;
    CTerminal terminal(work, work.Path("history").string());
    const std::string dirty = "qxhost substation-bill.tqd9*> ";
    ASSERT_TRUE(terminal.WaitFor("qxhost substation-bill.tqd9> ")) << terminal.Screen();
    terminal.Type("locate 1.1.1\r");
    ASSERT_TRUE(terminal.WaitFor("qxhost substation-bill.tqd9> ")) << terminal.Screen();
    terminal.Type("tab 8\r");
    ASSERT_TRUE(terminal.WaitFor("qxhost substation-bill.tqd9> ")) << terminal.Screen();
    terminal.Type("dblclick 3\r");
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    // A message box: its Cancel, else No, else OK, as its close box.
    terminal.Type("drag id:F001\r");
    ASSERT_TRUE(terminal.WaitFor("answer> ")) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("answered OK")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    // A dialog over a dialog: each Ctrl-D closes the one on top.
    terminal.Type("unconverted\r");
    ASSERT_TRUE(terminal.WaitFor("录入未转换组件> ")) << terminal.Screen();
    terminal.Type("cell 2 操作\r");
    ASSERT_TRUE(terminal.WaitFor("设置分摊量> ")) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("dialog \"设置分摊量\" closed")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("录入未转换组件> ")) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("dialog \"录入未转换组件\" closed")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    // The open-file dialog is cancelled; the dialog that opened it stays.
    terminal.Type("locate 1.1\r");
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    terminal.Type("run 项目特征值套取\r");
    ASSERT_TRUE(terminal.WaitFor("项目特征值套取-导入参照工程> ")) << terminal.Screen();
    terminal.Type("click 浏览\r");
    ASSERT_TRUE(terminal.WaitFor("file> ")) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("cancelled")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("项目特征值套取-导入参照工程> ")) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("dialog \"项目特征值套取-导入参照工程\" closed"))
        << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("Save them? [yes/no/cancel]")) << terminal.Screen();
    // Ctrl-D at the question cancels it, as it closes a dialog, and says so.
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("question cancelled (Ctrl-D): nothing saved, nothing discarded"))
        << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("not quitting")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(dirty)) << terminal.Screen();
    terminal.Type("\x04");
    ASSERT_TRUE(terminal.WaitFor("Save them? [yes/no/cancel]")) << terminal.Screen();
    terminal.Type("no\r");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
    EXPECT_FALSE(Has(terminal.Screen(), "was left open")) << terminal.Screen();
    EXPECT_EQ(TempDir::Read(work.Path("substation-bill.tqd9")),
              TempDir::Read(Examples() / "substation-bill.tqd9"));
}

// Ctrl-D answered "yes" whose save fails stays at the prompt as `quit` does, so nothing is lost.
// The file-size limit lets the bill and the log be written but not the estimate.
TEST(QxhostShellTest, CtrlDWhoseSaveFailsStaysAtThePrompt) {
    CWorkFolder work;
    CTerminal terminal(work, work.Path("history").string(), 12 * 1024);
    const std::string dirty = "qxhost substation-bill.tqd9*> ";
    const std::pair<const char*, std::string> steps[] = {
        {"locate 1.1.1\r", "located 1.1.1"},
        {"tab 8\r", "tab 8"},
        {"dblclick 3\r", dirty},
        {"\x04", "Save them? [yes/no/cancel]"},
        {"yes\r", "File too large"},
        {"OK\r", "not quitting"},
        {"steps\r", "undo steps: 1"},
    };
    ASSERT_TRUE(terminal.WaitFor("qxhost substation-bill.tqd9> ")) << terminal.Screen();
    for (const auto& [keys, shown] : steps) {
        ASSERT_TRUE(terminal.Answer(keys, shown)) << keys << terminal.Screen();
    }
    terminal.Type("quit --discard\r");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
    for (const char* file : {"substation-bill.tqd9", "substation-estimate.gsp9"}) {
        EXPECT_EQ(TempDir::Read(work.Path(file)), TempDir::Read(Examples() / file)) << file;
    }
}

// The Windows console (under Wine, at a pseudo-terminal): Tab completes a command and a Chinese
// tab caption, lists the matches that share nothing more, and Chinese output shows as such.
TEST(QxhostWindowsConsoleTest, TabCompletesAndChineseShows) {
    if (!WindowsProgram()) {
        GTEST_SKIP() << "the Windows program's console; readline's is QxhostShellTest's";
    }
    CWorkFolder work;
    CTerminal terminal(work, work.Path("history").string());
    const std::string prompt = "qxhost substation-bill.tqd9>";
    ASSERT_TRUE(terminal.WaitFor(prompt)) << terminal.Screen();
    EXPECT_TRUE(terminal.Answer("sta\t", "status ")) << terminal.Screen();
    EXPECT_TRUE(terminal.Answer("\r", "tab: 清单")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(prompt)) << terminal.Screen();
    EXPECT_TRUE(terminal.Answer("tab 建\t", "tab 建筑概算工程量 ")) << terminal.Screen();
    EXPECT_TRUE(terminal.Answer("\r", "tab 8  建筑概算工程量")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(prompt)) << terminal.Screen();
    EXPECT_TRUE(terminal.Answer("l\t", "locate  list  log")) << terminal.Screen();
    EXPECT_TRUE(terminal.Answer("ist\r", "rows: ")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(prompt)) << terminal.Screen();
    terminal.Type("quit\r");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
}

} // namespace
