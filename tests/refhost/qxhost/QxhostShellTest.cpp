// The interactive shell under a pseudo-terminal: prompts, completion of commands, tab captions,
// actions, dialog commands, file names and answers, and standard input closing while a dialog
// is open.
#include "QxhostRun.h"

using namespace qxhosttest;

namespace {

// Runs the shell under `script -qec` with the keystrokes as its terminal's input.
CResult RunInTerminal(const CWorkFolder& work, const std::string& keys) {
    TempDir::Write(work.Path("keys.txt"), keys);
    const std::string shell =
        "'" + Qxhost() + "' --assist-dir assist --log-dir log open " + "substation-bill.tqd9";
    const std::string command = "cd '" + work.Folder() + "' && LANG=C script -qec \"" + shell +
                                "\" /dev/null <keys.txt >tty.txt 2>&1";
    CResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = TempDir::Read(work.Path("tty.txt"));
    return result;
}

TEST(QxhostShellTest, CompletesCommandNamesAndTabCaptionsAtThePrompt) {
    CWorkFolder work;
    const CResult result = RunInTerminal(work, "sta\t\nloc\t1.1.1\ntab 建\t\nlist\nquit\n");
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
            RunInTerminal(work, std::string("locate 1.1\n") + keys + "features 1.1\nquit\nno\n");
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_TRUE(Has(result.out, "run 项目特征值套取(&Q)")) << result.out;
        EXPECT_TRUE(Has(result.out, "chose " + work.Path("reference/same-style.tqd9").string()))
            << result.out;
        EXPECT_TRUE(Has(result.out, "answered Yes")) << result.out;
        EXPECT_TRUE(Has(result.out, "marked: 3")) << result.out;
    }
}

TEST(QxhostShellTest, AnErrorAtThePromptIsShownAndTheNextLineRead) {
    CWorkFolder work;
    const CResult result = RunInTerminal(work, "echo \"open\nlst\nstatus\nquit\n");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_TRUE(Has(result.out, "qxhost: a quote is not closed")) << result.out;
    EXPECT_TRUE(Has(result.out, "did you mean `list`?")) << result.out;
    EXPECT_TRUE(Has(result.out, "projects open: 1")) << result.out;
}

TEST(QxhostShellTest, InputClosingWhileADialogIsOpenCancelsItAndFails) {
    CWorkFolder work;
    const CResult result = RunInTerminal(work, "unconverted\nshow\n\x04");
    EXPECT_EQ(result.status, 3) << result.out;
    EXPECT_TRUE(Has(result.out, "Window \"录入未转换组件\"")) << result.out;
    EXPECT_TRUE(Has(result.out, "the dialog \"录入未转换组件\" was left open")) << result.out;
}

} // namespace
