// Script sessions on copies of the samples: entering three ways, undo, the filter, dialogs,
// message boxes and several editors, checked on the printed lines and the saved files.
#include "QxhostRun.h"

using namespace qxhosttest;

namespace {

// Drives the qxhost shell with scripts and checks what it prints, how it exits and what it saves.
// Each script is passed to CWorkFolder::Script, which writes it as session.qxs and runs it on a
// sample bill; the two demo tests call Run instead. Count, Mark and Entries read the saved XML
// through xmllint, so they see a change only after the script's `save`. Expected error texts carry
// the script's line number, so adding or removing a script line means adjusting them. Several
// scripts also check themselves with `expect` lines, and there the exit status gives the verdict.
constexpr char kBill[] = "substation-bill.tqd9";
constexpr char kEstimate[] = "substation-estimate.gsp9";

// Takes the row's `id`, not its code: 100007 is the id of C01020301. The result is text, and it is
// empty both when the attribute is absent and when xmllint fails, as its messages are dropped.
std::string Count(const CWorkFolder& work, const char* id) {
    return work.XPath(kEstimate, "string(//Wastage[@id='" + std::string(id) +
                                     "']/Attribute[@name='录入次数']/@value)");
}
std::string Mark(const CWorkFolder& work, const char* id) {
    return work.XPath(kEstimate, "string(//Wastage[@id='" + std::string(id) +
                                     "']/Attribute[@name='是否已转换']/@value)");
}
// The number of direct entries of bill item 1.1.1, as text, so it is compared with "3" and not
// with 3.
std::string Entries(const CWorkFolder& work) {
    return work.XPath(kBill, "count(//BillItem[@code='010101003001']/Wastage)");
}

TEST(QxhostSessionTest, EntersByButtonDoubleClickAndDragAndSavesMarksAndCounts) {
    CWorkFolder work;
    // Three ways to enter, one row each: the button for the selected YT1-5, a double click for
    // C01020301 and a drag for 100010. The prefix `id:` accepts a code as well as a numeric id.
    const CResult result = work.Script("locate 1.1.1\n"
                                       "tab 建筑概算工程量\n"
                                       "list\n"
                                       "select id:YT1-5\n"
                                       "insert\n"
                                       "dblclick id:C01020301\n"
                                       "drag id:100010 --onto bill\n"
                                       "bill\n"
                                       "save\n"
                                       "quit\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Has(result.out, "header: 未录入工程量：4条")) << result.out;
    EXPECT_TRUE(Has(result.out, "toggle: 隐藏已录入工程量  on")) << result.out;
    // While entered rows are hidden, a row leaves the list as soon as it is entered, which
    // shortens the list from 7 rows to 6.
    EXPECT_TRUE(Has(result.out, "rows: 6 (were 7)")) << result.out;
    EXPECT_TRUE(Has(result.out, "dropped on the bill view")) << result.out;
    // What the bill holds in memory; the next check reads the same three entries from the saved
    // file.
    EXPECT_TRUE(Has(result.out, "resources: 3")) << result.out;
    EXPECT_EQ(Entries(work), "3");
    // The ids of the three rows entered above. Each went in once, so each must have the count 1.
    for (const char* id : {"100001", "100007", "100010"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Mark(work, id), "手动录入");
        EXPECT_EQ(Count(work, id), "1");
    }
}

// An id past 2^53 (and past the 32 bits of Windows' `long`) is named, entered and saved as it
// is written, never rounded.
TEST(QxhostSessionTest, AnIdBeyond2To53IsNamedEnteredAndSavedAsWritten) {
    constexpr char kFarId[] = "9007199254740993";
    CWorkFolder work;
    std::string estimate = TempDir::Read(work.Path(kEstimate));
    const std::string near = "id=\"100010\"";
    estimate.replace(estimate.find(near), near.size(), std::string("id=\"") + kFarId + "\"");
    TempDir::Write(work.Path(kEstimate), estimate);
    const CResult result =
        work.Script("locate 1.1.1\ntab 建筑概算工程量\ndrag id:" + std::string(kFarId) +
                    " --onto bill\nsave\nquit\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Mark(work, kFarId), "手动录入");
    EXPECT_EQ(Count(work, kFarId), "1");
    EXPECT_EQ(work.XPath(kBill, "count(//BillItem[@code='010101003001']/Wastage[@id='" +
                                    std::string(kFarId) + "'])"),
              "1");
}

TEST(QxhostSessionTest, UndoTakesBackTheEntryItsMarkAndItsRow) {
    CWorkFolder work;
    const CResult result = work.Script("locate 1.1.1\n"
                                       "tab 建筑概算工程量\n"
                                       "dblclick id:YT5-3\n"
                                       "steps\n"
                                       "undo\n"
                                       "list\n"
                                       "redo\n");
    // The status comes from the script's last line: `redo` has nothing to redo even right after an
    // undo, and a command that fails gives 1.
    EXPECT_EQ(result.status, 1);
    // One double click is one step, though it changes the bill entry, the mark and the list
    // together.
    EXPECT_TRUE(Has(result.out, "undo steps: 1\n  1  资源录入")) << result.out;
    EXPECT_TRUE(Has(result.out, "undone: 资源录入")) << result.out;
    EXPECT_TRUE(Has(result.out, "YT5-3")) << result.out;
    EXPECT_EQ(result.err, "session.qxs:7: nothing to redo\n");

    // A new run on the same folder. The first script did not save, so this one starts from the
    // untouched sample, and its save must write the state after the undo.
    const CResult saved = work.Script("locate 1.1.1\ntab 8\ndblclick id:YT5-3\nundo\nsave\n");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(Entries(work), "0");
    // The mark has to read 未录入 again; an attribute that is merely gone would give an empty string
    // and fail.
    EXPECT_EQ(Mark(work, "100010"), "未录入");
}

TEST(QxhostSessionTest, TheToggleShowsAndHidesEnteredRows) {
    CWorkFolder work;
    // YT4-12 is already entered in the sample, so it is absent while the toggle is on and listed
    // once it is off. Dropping a row on its own list enters nothing: no changed row count ("were")
    // is printed and there is no undo step.
    const CResult result = work.Script("locate 1.1.1\ntab 8\nlist\nexpect --not YT4-12\n"
                                       "toggle\nexpect off\nlist\nexpect YT4-12\nstatus\n"
                                       "expect filter: 隐藏已录入工程量 off\ntoggle\nexpect on\n"
                                       "drag 3 --onto self\nexpect dropped on the list\n"
                                       "expect --not were\nsteps\nexpect undo steps: 0\n");
    // All checks are `expect` lines of the script, so the status is enough; the output is shown to
    // tell which of them failed.
    EXPECT_EQ(result.status, 0) << result.err << result.out;
}

TEST(QxhostSessionTest, TheListShowsTheHostColumnsOfTheSession) {
    CWorkFolder work;
    const CResult result = work.Script(
        "locate 1.1.1\ntab 8\ntoggle\n"
        "list\nexpect 构支架基础 混凝土 | | m3 | 42.8 | 588.12 | 未录入 |\n"
        "expect 现浇混凝土基础 C30 | | m3 | 74.25 | 612.8 | 手动录入 | 1 [image 55]\n"
        "dblclick id:YT5-3\nsave\n"
        "list\nexpect 构支架基础 混凝土 | | m3 | 42.8 | 588.12 | 手动录入 | 1 [image 55]\n");
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "host columns 是否已转换 and 录入次数: of "
                                "substation-estimate.gsp9 as in this session\n#  | 编码"))
        << result.out;
}

// The columns show the estimate the plug-in works on, before it is saved: an entry shows at once,
// a second one counts 2, an undo takes it back; a discarded session leaves the file as it was.
TEST(QxhostSessionTest, TheHostColumnsFollowTheSessionNotTheFile) {
    CWorkFolder work;
    const CResult result = work.Script(
        "locate 1.1.1\ntab 8\ntoggle\ndblclick id:YT5-3\n"
        "list\nexpect 构支架基础 混凝土 | | m3 | 42.8 | 588.12 | 手动录入 | 1 [image 55]\n"
        "dblclick id:YT5-3\n"
        "list\nexpect 构支架基础 混凝土 | | m3 | 42.8 | 588.12 | 手动录入 | 2 [image 55]\n"
        "undo\nundo\n"
        "list\nexpect 构支架基础 混凝土 | | m3 | 42.8 | 588.12 | 未录入 | 0\n"
        "dblclick id:YT5-3\nquit --discard\n");
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(Mark(work, "100010"), "未录入");
}

TEST(QxhostSessionTest, DialogsTakeTheirOwnCommandsAndBoxesTheirAnswers) {
    CWorkFolder work;
    const CResult result = work.Script("unconverted\n"
                                       "tab 接地装置\n"
                                       "show\n"
                                       "click 取消\n"
                                       "locate 1.1.1\n"
                                       "tab 8\n"
                                       "drag id:F001\n"
                                       "answer OK\n"
                                       "messages\n"
                                       "quit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Has(result.out, "dialog \"录入未转换组件\" opened")) << result.out;
    EXPECT_TRUE(Has(result.out, "dialog \"录入未转换组件\"\n  录入未能自动转入清单的组件\n"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "dialog \"录入未转换组件\" closed")) << result.out;
    EXPECT_TRUE(Has(result.out, "message \"录入概算工程量\": 一笔性费用不支持录入！  [OK/确定]"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "1  \"录入概算工程量\": 一笔性费用不支持录入！  -> OK"))
        << result.out;
}

TEST(QxhostSessionTest, TheEditorsLogAndTheMessagesAnsweredAreListed) {
    CWorkFolder work;
    const CResult result =
        work.Script("log\nlocate 1.1.1\ntab 8\ndblclick 3\nlog\n"
                    "drag id:F001\nanswer OK\nmessages --json\nquit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Has(result.out, "log entries: 0\n")) << result.out;
    EXPECT_TRUE(Has(result.out, "log entries: 1\n  点击录入概算工程消耗量  资源类型=定额  "
                                "资源编码=YT1-5  资源名称=人工挖基坑土方 坑深2m以内  资源单位=m3"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "\n[{\"answer\":\"OK\",\"caption\":\"录入概算工程量\",\"text\":"
                                "\"一笔性费用不支持录入！\"}]\n"))
        << result.out;
}

TEST(QxhostSessionTest, DialogListsTakeCellsTicksAndUnticks) {
    CWorkFolder work;
    const CResult result = work.Script("unconverted\n"
                                       "cell \"组件名称=耐张塔保护帽 C15\" 操作\n"
                                       "tick \"清单名称=保护帽 耐张塔\"\n"
                                       "show\n"
                                       "untick 1\n"
                                       "show\n"
                                       "tick 9\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Has(result.out, "dialog \"设置分摊量\" opened")) << result.out;
    // The tick fills in a quantity of 1 by itself; the untick below sets it back to 0.
    EXPECT_TRUE(Has(result.out, "  | [x] | 耐张塔 | 保护帽 耐张塔 | 1 |")) << result.out;
    EXPECT_TRUE(Has(result.out, "* | [ ] | 耐张塔 | 保护帽 耐张塔 | 0 |")) << result.out;
    EXPECT_EQ(result.err, "session.qxs:7: no row 9 (the list has 3 rows)\n");
}

TEST(QxhostSessionTest, TicksFindTheirRowWhereverItMovesAndDialogCommandsPrintWhatTheyChanged) {
    // In "设置分摊量" of the cap 耐张塔保护帽 C15 (6 pits), in the order 保护帽 耐张塔 (4 a base),
    // 保护帽 转角塔 (2 a base), 保护帽 直线塔 (4 a base).
    const std::string set = "unconverted\ncell \"组件名称=耐张塔保护帽 C15\" 操作\n";
    const std::string end = "close\nclick 取消\nquit --discard\n";
    const struct {
        const char* name;
        std::string script;
        std::vector<std::string> printed;
        std::string err;
    } cases[] = {
        {"a tick whose row moves up the list is checked where it went",
         set + "tick 2\n" + end,
         {"剩余分摊坑数 :0 (red)", "  | [x] | 耐张塔 | 保护帽 转角塔 | 3 | 3 | 2 | 02003 |"},
         ""},
        {"an untick prints the row and the label it changed",
         set + "tick \"清单名称=保护帽 耐张塔\"\nuntick \"清单名称=保护帽 耐张塔\"\n" + end,
         {"剩余分摊坑数 :2 (red)", "剩余分摊坑数 :6 (red)",
          "* | [ ] | 耐张塔 | 保护帽 耐张塔 | 0 | 0 | 4 | 02001 |"},
         ""},
        {"a tick that moves nothing fails on its line",
         "unconverted\ntab 接地装置\ncell \"组件名称=水平接地体 -60×6\" 操作\n"
         "tick \"清单名称=接地装置 水平接地\"\ntick \"清单名称=接地装置 垂直接地\"\n" +
             end,
         {"剩余分摊基数 :0 (red)"},
         "session.qxs:5: the tick of row 清单名称=接地装置 垂直接地 was refused\n"},
        {"a cell named by its column's number",
         "unconverted\ncell 2 7\nshow\n" + end,
         {"dialog \"设置分摊量\" opened", "剩余分摊坑数 :6 (red)"},
         ""},
        {"a tick of a ticked row changes nothing",
         set + "tick 1\ntick 1\nexpect --not [ ]\n" + end,
         {"  | [x] | 耐张塔 | 保护帽 耐张塔 |"},
         ""},
        {"closing the inner dialog prints the outer row it changed",
         set + "tick 1\ntick 2\n" + end,
         {"dialog \"设置分摊量\" closed",
          "* | 保护帽 | 特征2 | 耐张塔保护帽 C15 | 2 | 3 | 6 | <分摊> |"},
         ""},
        {"a tab prints what it shows, a command that changes nothing prints nothing",
         "unconverted\nselect 1\nexpect --not |\ntab 接地装置\nclick 取消\nquit --discard\n",
         {"tabs: 保护帽 基础防护 杆塔标志牌 [接地装置]",
          "* | 接地装置 | 特征1 | 水平接地体 -60×6 | 8 |  | 40 | 0 |",
          "* | C06010101 | 镀锌扁钢 -60×6 | t | 0.905 |"},
         ""},
        {"a check box checked twice is ticked once",
         "locate 1.1\nrun 项目特征值套取\ncheck 覆盖已有项目特征值\ncheck 覆盖已有项目特征值\n"
         "expect --not 覆盖已有项目特征值\nclose\nquit --discard\n",
         {"  [x] 覆盖已有项目特征值\ndialog \"项目特征值套取-导入参照工程\" closed"},
         ""},
        {"a dialog's list scrolls and widens its columns",
         "unconverted\nscroll end\ncolumn 组件名称 200\nclick 取消\nquit --discard\n",
         {"rows 1-2 of 2 in view", "column 组件名称: 200 px"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkFolder work;
        const CResult result = work.Script(c.script);
        EXPECT_EQ(result.status, c.err.empty() ? 0 : 1) << result.err;
        EXPECT_EQ(result.err, c.err);
        for (const std::string& line : c.printed) {
            EXPECT_TRUE(Has(result.out, line)) << line << "\n" << result.out;
        }
        EXPECT_FALSE(Has(result.out, "show")) << result.out;
    }
}

TEST(QxhostSessionTest, SeveralEditorsAndTheActiveOne) {
    CWorkFolder work;
    // Opening a second project makes it the active editor, and `close` without an argument closes
    // the active one.
    const CResult result = work.Script("open telecom-bill.tqd9\n"
                                       "editors\n"
                                       "workbench\n"
                                       "expect * telecom-bill.tqd9\n"
                                       "activate 1\n"
                                       "status\n"
                                       "close\n"
                                       "editors\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // The star marks the active editor, here the one opened last.
    EXPECT_TRUE(Has(result.out, "  1  substation-bill.tqd9\n* 2  telecom-bill.tqd9\n"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "active: " + work.Path(kBill).string() + " (saved)")) << result.out;
    // After the close the remaining editor moves up from number 2 to 1 and becomes active.
    EXPECT_TRUE(Has(result.out, "closed substation-bill.tqd9\n* 1  telecom-bill.tqd9\n"))
        << result.out;
}

TEST(QxhostSessionTest, AnEditorWithUnsavedChangesClosesOnlyWhenTheyAreDiscarded) {
    CWorkFolder work;
    const std::string enter = "locate 1.1.1\ntab 8\nshow\ndblclick 3\n";
    const CResult kept = work.Script(enter + "close\n");
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "session.qxs:5: substation-bill.tqd9 has unsaved changes: `save` first, "
                        "or `quit --discard` / `close --discard`\n");
    // `show` draws the shown panel as text.
    EXPECT_TRUE(Has(kept.out, "      TabPane [tabs: *\"概算工程量\"(estimate-quantities)]\n"
                              "        header \"未录入工程量：4条\"\n"))
        << kept.out;
    const CResult discarded = work.Script(enter + "close --discard\nstatus\neditors\nquit\n");
    EXPECT_EQ(discarded.status, 0) << discarded.err;
    EXPECT_TRUE(Has(discarded.out, "closed substation-bill.tqd9\nprojects open: 0\nactive: none\n"
                                   "no bill project is open\n"))
        << discarded.out;
    EXPECT_EQ(TempDir::Read(work.Path(kBill)), TempDir::Read(Examples() / kBill));
}

TEST(QxhostSessionTest, ScriptsAcceptByteOrderMarksCrlfCommentsAndQuotes) {
    CWorkFolder work;
    // The byte-order mark stands directly before the comment sign: if it were not skipped, the
    // first line would be taken for a command. Every line ends in CRLF, one line is blank, and the
    // quoted words hold a double blank and escaped quotes.
    const CResult result = work.Script("\xEF\xBB\xBF# a comment line\r\n"
                                       "\r\n"
                                       "echo \"two  blanks\" and \"a \\\"quote\\\"\" # trailing\r\n"
                                       "locate code:010101003001\r\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // Equality of the whole output shows that the comment, the blank line and the trailing comment
    // print nothing, and that no carriage return slips into the text.
    EXPECT_EQ(result.out,
              "two  blanks and a \"quote\"\nlocated 1.1.1  010101003001  挖基坑土方  [m3]\n");
}

TEST(QxhostSessionTest, TheDemoWorksOnACopyOfTheAssistantDataItIsGiven) {
    CWorkFolder work;
    // The runs of a work folder take its `assist`: mark it, and the demo's copy has the mark.
    TempDir::Write(work.Path("assist/marked.txt"), "mine");
    // A second temporary folder, so that the demo's copy is kept apart from the work folder whose
    // `assist` it is made from.
    TempDir keep;
    const CResult result = work.Run("demo --keep '" + keep.Path("demo").string() + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(TempDir::Read(keep.Path("demo/assist/marked.txt")), "mine");
    std::filesystem::remove_all(work.Path("assist"));
    // Run still passes `--assist-dir assist`, which now names nothing. The target has a new name,
    // so the last check cannot be confused by the folder the first demo made.
    const CResult missing = work.Run("demo --keep '" + keep.Path("again").string() + "'");
    // Assistant data that is not there is wrong usage, refused before anything is made.
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "qxhost: --assist-dir assist is not a folder\n");
    EXPECT_FALSE(std::filesystem::exists(keep.Path("again")));
}

TEST(QxhostSessionTest, TheDemoWithoutABrowserDoesItsJobsAndSaysWhyTheReportHasNoPicture) {
    if (WindowsProgram()) {
        GTEST_SKIP() << "the search path emptied here would leave Wine unfound";
    }
    TempDir keep;
    const std::filesystem::path folder = keep.Path("demo");
    CWorkFolder work;
    // Nothing on the search path: no browser to picture the report with.
    work.SetEnvironment("PATH='" + keep.Path("none").string() + "'");
    const CResult result = work.Run("demo --keep '" + folder.string() + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "qxhost: the report page is not pictured: chromium is not installed "
                          "(scripts/bootstrap installs it)\n");
    EXPECT_TRUE(Has(result.out, "== 11. Reopened")) << result.out;
    EXPECT_TRUE(std::filesystem::exists(folder / "report/carry-over-report.html"));
    EXPECT_FALSE(std::filesystem::exists(folder / "pictures/carry-over-report.png"));
    // A kept folder is never run into a second time.
    const std::string bill = TempDir::Read(folder / "substation-bill.tqd9");
    ASSERT_FALSE(bill.empty());
    const CResult again = work.Run("demo --keep '" + folder.string() + "'");
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "qxhost: the folder " + folder.string() + " is not empty\n");
    EXPECT_EQ(TempDir::Read(folder / "substation-bill.tqd9"), bill);
}

TEST(QxhostSessionTest, TheDemoKeepsItsFolderWithTheMarksCountsAndEntries) {
    TempDir keep;
    const std::filesystem::path folder = keep.Path("demo");
    CWorkFolder work;
    const CResult result = work.Run("demo --keep '" + folder.string() + "'");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "== 11. Reopened")) << result.out;
    // Reads the folder the demo kept; the helpers Count, Mark and Entries would look into the work
    // folder instead.
    const auto xpath = [&](const char* file, const std::string& expression) {
        return XPathOf(folder / file, expression);
    };
    // The state the demo leaves behind: two entries in the bill item, 100001 the first of them
    // with a count of 1.
    EXPECT_EQ(xpath(kBill, "count(//BillItem[@code='010101003001']/Wastage)"), "2");
    EXPECT_EQ(xpath(kBill, "string(//BillItem[@code='010101003001']/Wastage[1]/@id)"), "100001");
    EXPECT_EQ(
        xpath(kEstimate, "string(//Wastage[@id='100001']/Attribute[@name='录入次数']/@value)"),
        "1");
    EXPECT_EQ(
        xpath(kEstimate, "string(//Wastage[@id='100007']/Attribute[@name='是否已转换']/@value)"),
        "手动录入");
    // A row that has to end unmarked, so a demo that left a mark on every row would fail here.
    EXPECT_EQ(
        xpath(kEstimate, "string(//Wastage[@id='100010']/Attribute[@name='是否已转换']/@value)"),
        "未录入");
}

TEST(QxhostSessionTest, DialogsBoxesAndTheOpenFileDialogTakeHelpAndTheReadingCommands) {
    CWorkFolder work;
    // Walks through an ordinary dialog, a message box and the open-file dialog, and asks for help
    // in each. The file dialog is left once by `cancel` and once by choosing a file; both lead
    // back to the dialog that opened it, where `click` works again.
    const CResult result = work.Script("unconverted\n"
                                       "status\nexpect \"dialog: \\\"录入未转换组件\\\"\"\n"
                                       "messages\nexpect message boxes: 0\n"
                                       "features 1.1\nexpect bill items: 3\n"
                                       "help\nexpect status, messages, features\n"
                                       "help answer\nexpect usage: answer BUTTON\n"
                                       "help cancel\nexpect usage: cancel\n"
                                       "help locate\nexpect usage: locate PATH|CODE\n"
                                       "click 取消\n"
                                       "help click\nexpect usage: click ID|TEXT\n"
                                       "locate 1.1.1\ntab 8\ndrag id:F001\n"
                                       "help\nmessages\nanswer OK\n"
                                       "locate 1.1\nrun 项目特征值套取\nclick 浏览\n"
                                       "help\nstatus\ncancel\n"
                                       "click 浏览\nfile reference/same-style.tqd9\n"
                                       "click 取消\nquit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    // Part of the help printed while the message box is open; the `file PATH` line below is from
    // the help inside the open-file dialog.
    EXPECT_TRUE(Has(result.out, "  answer BUTTON  Answer the open message box")) << result.out;
    EXPECT_TRUE(Has(result.out, "  file PATH  Choose the file PATH")) << result.out;
    EXPECT_TRUE(Has(result.out, "cancelled\n")) << result.out;
    EXPECT_TRUE(Has(result.out, "chose reference/same-style.tqd9\n")) << result.out;
}

TEST(QxhostSessionTest, TheOpenFileDialogRefusesWhatIsNoFileAndStaysOpen) {
    struct Case {
        const char* line;
        int status;
        std::string error;
        bool unixOnly = false; // a device, which Windows has not
    };
    CWorkFolder work;
    const Case cases[] = {
        {"file reference/nothere.tqd9", 1,
         "session.qxs:4: no file " + work.Path("reference/nothere.tqd9").string() + "\n"},
        {"file reference", 1,
         "session.qxs:4: " + work.Path("reference").string() + " is a folder, not a file\n"},
        {"file /dev/zero", 1, "session.qxs:4: /dev/zero is not a regular file\n", true},
        {"file", 1,
         "session.qxs:4: the open-file dialog \"导入参照工程文件\" takes `file PATH` or "
         "`cancel`\n"},
        {"quit", 2,
         "session.qxs:4: the open-file dialog \"导入参照工程文件\" takes `file PATH` or `cancel`, "
         "not `quit`\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.unixOnly && WindowsProgram()) {
            continue;
        }
        const CResult result = work.Script("locate 1.1\nrun 项目特征值套取\nclick 浏览\n" +
                                           std::string(c.line) + "\n");
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.err, c.error);
        EXPECT_FALSE(Has(result.out, "chose ")) << result.out;
    }
    const CResult inDialog = work.Script("unconverted\nquit\n");
    EXPECT_EQ(inDialog.status, 1);
    EXPECT_EQ(inDialog.err, "session.qxs:2: `quit` is not for an open dialog: `close` it first "
                            "(`help` lists what it takes)\n");
}

TEST(QxhostSessionTest, AMaterialIsEnteredWithTheValueOfItsFormulaOrShowsTheFormula) {
    struct Case {
        std::string formula;
        std::string shown; // what `bill` shows as the quantity
        const char* saved; // the entry's saved quantity, empty for none
    };
    const std::string deep = std::string(2000, '(') + "7" + std::string(2000, ')');
    // One character past the longest formula read.
    std::string longest = "1";
    for (int i = 0; i < 2048; ++i) {
        longest += "+0";
    }
    const Case cases[] = {
        {"75.36", "75.36 m3", "75.36"},
        {"(2+3)*4/8", "2.5 m3", "2.5"},
        {"-1.5 + 2×3", "4.5 m3", "4.5"},
        {deep, "7 m3", "7"},
        // Minus and division from the left, the Unicode minus and division sign alike.
        {"10-2-3", "5 m3", "5"},
        {"10−(2−3)", "11 m3", "11"},
        {"12/3/2", "2 m3", "2"},
        {"9÷(4-1)", "3 m3", "3"},
        {"2*3-4*5", "-14 m3", "-14"},
        {"-(2+3)", "-5 m3", "-5"},
        // Not arithmetic: the formula is shown and no quantity is saved.
        {".", "bds \".\" m3", ""},
        {"3)", "bds \"3)\" m3", ""},
        {"*2", "bds \"*2\" m3", ""},
        {"2 3", "bds \"2 3\" m3", ""},
        {"父级量*2", "bds \"父级量*2\" m3", ""},
        {"1/0", "bds \"1/0\" m3", ""},
        {"(1/0)", "bds \"(1/0)\" m3", ""},
        {"1/0+1", "bds \"1/0+1\" m3", ""},
        {longest, "bds \"" + longest + "\" m3", ""},
        {"2*(3", "bds \"2*(3\" m3", ""},
        {"", "bds \"\" m3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula.substr(0, 40));
        CWorkFolder work;
        std::string estimate = TempDir::Read(work.Path(kEstimate));
        const std::string from =
            "id=\"100007\" dm=\"C01020301\" mc=\"商品混凝土\" dw=\"m3\" bds=\"75.36\"";
        ASSERT_NE(estimate.find(from), std::string::npos);
        estimate.replace(estimate.find(from), from.size(),
                         "id=\"100007\" dm=\"C01020301\" mc=\"商品混凝土\" dw=\"m3\" bds=\"" +
                             c.formula + "\"");
        TempDir::Write(work.Path(kEstimate), estimate);
        const CResult result =
            work.Script("locate 1.1.1\ntab 8\ndblclick id:C01020301\nbill\nsave\n");
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(
            Has(result.out, std::string("  1  id 100007  C01020301  商品混凝土  ") + c.shown))
            << result.out.substr(0, 2000);
        EXPECT_EQ(work.XPath(kBill, "string(//BillItem[@code='010101003001']/Wastage/@l)"),
                  c.saved);
        EXPECT_EQ(work.XPath(kBill, "count(//BillItem[@code='010101003001']/Wastage/@bds)"), "1");
    }
}

} // namespace
