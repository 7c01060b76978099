// The interactive shell under a pseudo-terminal: prompts, completion of commands, tab captions,
// actions, dialog commands, file names and answers, Ctrl-C and Ctrl-D, the history, and standard
// input closing (Ctrl-D) while a dialog is open; and the Windows program's console under Wine.
#include "QxhostRun.h"
#include "QxhostTerminal.h"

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
