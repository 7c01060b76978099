// What qxhost says after each acting command: the estimate rows entered or taken back with the
// bill item and their marks and counts before → after, the sub-items apportioned, the bill items
// whose features were copied, and why nothing changed when nothing did.
#include "QxhostRun.h"

#include <nlohmann/json.hpp>
#include <sstream>

using namespace qxhosttest;

namespace {

constexpr char kEnter[] = "locate 1.1.1\ntab 建筑概算工程量\ntoggle\n";

TEST(QxhostNarrationTest, EachEnteringCommandSaysWhatItChanged) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a first entry by the button",
         "select id:YT5-3\ninsert\n",
         {"YT5-3 构支架基础 混凝土 → 1.1.1 挖基坑土方: 是否已转换 未录入 → 手动录入, 录入次数 0 → "
          "1\n"}},
        {"a second entry by a double click",
         "dblclick id:YT4-12\n",
         {"YT4-12 现浇混凝土基础 C30 → 1.1.1 挖基坑土方: 是否已转换 手动录入, 录入次数 1 → 2\n"
          "  YT4-12 is already entered (录入次数 1); entered again: 2\n"}},
        {"a drag, then its undo and redo",
         "drag id:YT1-5\nundo\nredo\n",
         {"YT1-5 人工挖基坑土方 坑深2m以内 → 1.1.1 挖基坑土方: 是否已转换 未录入 → 手动录入, "
          "录入次数 0 → 1\n",
          "undone: 资源录入\nYT1-5 人工挖基坑土方 坑深2m以内 ← 1.1.1 挖基坑土方 (taken back): "
          "是否已转换 手动录入 → 未录入, 录入次数 1 → 0\n"}},
        {"nothing selected", "insert\n", {"nothing changed: nothing selected\n"}},
        {"a division row",
         "select 2\ninsert\n",
         {"nothing changed: a division row cannot take quantities\n"}},
        {"a division located",
         "locate 1.1\ndblclick id:YT5-3\n",
         {"nothing changed: no bill item is located"}},
        {"a lump sum the plug-in refuses",
         "drag id:F001\nanswer OK\n",
         {"nothing changed: \"一笔性费用不支持录入！\"\n"}},
        {"a drop back onto the list",
         "drag id:YT5-3 --onto self\n",
         {"nothing changed: dropped on the list, not the bill\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkFolder work;
        const CResult result = work.Script(kEnter + c.script + "quit --discard\n");
        EXPECT_EQ(result.status, c.name == std::string("a drag, then its undo and redo") ? 1 : 0)
            << result.err;
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(Has(result.out, line)) << result.out;
        }
    }
}

// With JSON chosen each acting command gives one record, on standard output with the documents.
TEST(QxhostNarrationTest, JsonGivesOneRecordPerActingCommand) {
    CWorkFolder work;
    TempDir::Write(work.Path("enter.qxs"),
                   std::string(kEnter) + "dblclick id:YT5-3\ninsert\nquit --discard\n");
    const CResult result = work.Run("--json open substation-bill.tqd9 --script enter.qxs");
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::vector<nlohmann::json> records;
    for (std::string line; std::getline(lines, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(records.size(), 2u) << result.out;
    EXPECT_EQ(records[0]["command"], "dblclick");
    const auto& row = records[0]["changes"][0];
    EXPECT_EQ(row["code"], "YT5-3");
    EXPECT_EQ(row["billItem"]["number"], "1.1.1");
    EXPECT_EQ(row["changes"][1]["before"], "0");
    EXPECT_EQ(row["changes"][1]["after"], "1");
    EXPECT_EQ(records[1]["command"], "insert");
    EXPECT_TRUE(records[1]["changes"].empty());
    EXPECT_EQ(records[1]["nothing"], "nothing selected");
}

TEST(QxhostNarrationTest, ApportioningAndExtractionSayWhatTheyChanged) {
    CWorkFolder work;
    const CResult result = work.Script("unconverted\n"
                                       "tab 接地装置\n"
                                       "cell \"组件名称=水平接地体 -60×6\" 操作\n"
                                       "tick \"清单名称=接地装置 水平接地\"\n"
                                       "close\n"
                                       "click 确定\n"
                                       "locate 1.1\n"
                                       "run 项目特征值套取\n"
                                       "click 浏览\n"
                                       "file reference/same-style.tqd9\n"
                                       "click 确定\n"
                                       "answer Yes\n"
                                       "click 确定\n"
                                       "quit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "unconverted 接地装置 / 水平接地体 -60×6: 未转换组件唯一标识符"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "已分摊基数 \"\" → 8, 已分摊完成 \"\" → 1")) << result.out;
    EXPECT_TRUE(Has(result.out, "bill 接地装置 铁塔接地 / 接地装置 水平接地: 基数 0 → 8"))
        << result.out;
    // The save the plug-in asks for before extracting is said as `save` says it.
    EXPECT_TRUE(Has(result.out, "answered Yes\nsaved ")) << result.out;
    EXPECT_TRUE(Has(result.out,
                    "1.1.2 独立基础: 混凝土强度等级 \"\" → C30, 项目特征值套取标记 \"\" "
                    "→ TRUE\n"))
        << result.out;
}

// A question the plug-in asked and was answered yes is no reason why nothing changed: a second
// extraction, which finds every feature filled, says only that nothing changed.
TEST(QxhostNarrationTest, AnExtractionThatCopiesNothingQuotesNoQuestionAsItsReason) {
    CWorkFolder work;
    const std::string extract = "run 项目特征值套取\n"
                                "click 浏览\n"
                                "file reference/same-style.tqd9\n"
                                "click 确定\n"
                                "answer Yes\n"
                                "click 确定\n";
    const CResult result = work.Script("locate 1.1\n" + extract + extract + "quit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "dialog \"项目特征值套取-导入参照工程\" closed\nnothing changed\n"))
        << result.out;
    EXPECT_FALSE(Has(result.out, "nothing changed: \"")) << result.out;
}

TEST(QxhostNarrationTest, ListShowsTheSessionsMarksAndBillShowsAnyItem) {
    CWorkFolder work;
    const CResult result = work.Script(
        "locate 1.1.1\ntab 8\nselect id:YT5-3\ninsert\ntoggle\n"
        "list\nexpect 构支架基础 混凝土 | | m3 | 42.8 | 588.12 | 手动录入 | 1\n"
        "bill 1.1.2\n"
        "expect bill item 1.1.2 010501003001 独立基础 [m3] price 658.4 quantity 1\n"
        "expect feature 混凝土强度等级 =\nexpect 项目特征值套取标记: none\n"
        "expect 1 id 100006 YT4-12 现浇混凝土基础 C30 74.25 m3 手动录入, estimate row YT4-12 in "
        "1.1 主要生产建筑\n"
        "status\nexpect located: 1.1.1\n"
        "bill 1.1\nquit --discard\n");
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_EQ(result.err, "session.qxs:15: 1.1 is a division, not a bill item\n");
}

// After extraction the bill tree draws the marked items on green, in `tree` and in the picture.
TEST(QxhostNarrationTest, ExtractedItemsAreMarkedInTheTreeAndOnGreenInThePicture) {
    CWorkFolder work;
    const CResult result = work.Script("locate 1.1\n"
                                       "run 项目特征值套取\n"
                                       "click 浏览\n"
                                       "file reference/same-style.tqd9\n"
                                       "click 确定\n"
                                       "answer Yes\n"
                                       "click 确定\n"
                                       "tree\n"
                                       "show --svg tree.svg\n"
                                       "quit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "1.1.2  010501003001  独立基础  [m3]  [项目特征值套取标记]"))
        << result.out;
    EXPECT_FALSE(Has(result.out, "2.1.1  BA1101010  油浸式变压器  [台]  [")) << result.out;
    const std::string item = "//*[@data-text='010501003001  独立基础  [m3]']";
    EXPECT_EQ(work.XPath("tree.svg", "string(" + item + "/@data-background)"), "#00A600");
    EXPECT_EQ(work.XPath("tree.svg", "string(" + item + "/@data-foreground)"), "#000000");
    EXPECT_EQ(work.XPath("tree.svg", "string(//*[@data-text='BA1101010  油浸式变压器  [台]']/"
                                     "@data-background)"),
              "");
}

} // namespace
