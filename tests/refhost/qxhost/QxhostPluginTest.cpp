// The plug-in's own jobs from qxhost scripts: apportioning and feature extraction through the
// menu, their pictures, the JSON of the read-only commands, and the whole demo's saved files.
#include "QxhostRun.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

using namespace qxhosttest;

namespace {

constexpr char kBill[] = "substation-bill.tqd9";
constexpr char kEstimate[] = "substation-estimate.gsp9";

// The cap component by its pits (one tick refused on the way: 4 a base when 2 are left) and the
// earthing one by its bases, each to completion.
constexpr char kApportioning[] = "unconverted\n"
                                 "cell \"组件名称=耐张塔保护帽 C15\" 操作\n"
                                 "cell \"清单名称=保护帽 耐张塔\" 分摊\n"
                                 "show\n"
                                 "expect 剩余分摊坑数 :2\n"
                                 "cell \"清单名称=保护帽 直线塔\" 分摊\n"
                                 "answer OK\n"
                                 "cell \"清单名称=保护帽 转角塔\" 分摊\n"
                                 "show\n"
                                 "expect 剩余分摊坑数 :0\n"
                                 "close\n"
                                 "tab 接地装置\n"
                                 "cell \"组件名称=水平接地体 -60×6\" 操作\n"
                                 "tick \"清单名称=接地装置 水平接地\"\n"
                                 "close\n"
                                 "click 确定\n";

// Builds the XPath of one saved record; kind is the element's name, Param or Attribute. string()
// turns an absent record into "", so a caller cannot tell it from an empty value.
std::string SubItem(const char* name, const char* kind, const char* record) {
    return "string(//SubItem[@name='" + std::string(name) + "']/" + kind + "[@name='" + record +
           "']/@value)";
}

// The number label 1010 of the result message showed.
std::string ExtractedCount(const std::string& out) {
    std::smatch match;
    return std::regex_search(out, match, std::regex("此次合计匹配并套取了  ([0-9]+) \\(red\\)"))
               ? match[1].str()
               : "";
}

// A tick re-sorts the list and rewrites another row's sort key (耐张塔 02001 → 02000): tick and
// untick still find their row by what it is, and say the tick was done.
TEST(QxhostPluginTest, TickAndUntickFindTheirRowWhenOtherRowsSortKeysChange) {
    CWorkFolder work;
    const CResult result = work.Script("unconverted\n"
                                       "cell \"组件名称=耐张塔保护帽 C15\" 操作\n"
                                       "tick \"清单名称=保护帽 耐张塔\"\n"
                                       "untick \"清单名称=保护帽 耐张塔\"\n"
                                       "tick \"清单名称=保护帽 转角塔\"\n"
                                       "show\n"
                                       "close\n"
                                       "click 取消\n"
                                       "quit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "| [x] | 耐张塔 | 保护帽 转角塔 | 3 | 3 | 2 | 02003 |"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "| [ ] | 耐张塔 | 保护帽 耐张塔 | 0 | 0 | 4 | 02000 |"))
        << result.out;
}

// Two bill sub-items of one name and type: the row a tick acted on is the one left over when
// every other row is found unchanged.
TEST(QxhostPluginTest, ATickFindsItsRowAmongRowsOfTheSameName) {
    CWorkFolder work;
    std::string bill = TempDir::Read(work.Path("substation-bill.tqd9"));
    const std::string corner = "<SubItem name=\"保护帽 转角塔\"";
    ASSERT_NE(bill.find(corner), std::string::npos);
    bill.replace(bill.find(corner), corner.size(), "<SubItem name=\"保护帽 耐张塔\"");
    TempDir::Write(work.Path("substation-bill.tqd9"), bill);
    const CResult result = work.Script("unconverted\n"
                                       "cell \"组件名称=耐张塔保护帽 C15\" 操作\n"
                                       "tick 2\n"
                                       "show\n"
                                       "close\n"
                                       "click 取消\n"
                                       "quit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "| [ ] | 耐张塔 | 保护帽 耐张塔 | 0 | 0 | 4 | 02000 |"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "| [x] | 耐张塔 | 保护帽 耐张塔 | 3 | 3 | 2 |")) << result.out;
}

TEST(QxhostPluginTest, ApportionsACapAndAnOrdinaryComponentUndoesRedoesAndSavesTheRecords) {
    CWorkFolder work;
    // Undo has to take back the whole dialog as one step: after it the component no longer counts
    // as finished, and after redo it does again. The save comes last, so the file holds the redone
    // state, and the records below test redo as well as the first entry.
    const CResult result = work.Script(std::string(kApportioning) +
                                       "undo\ncomponents\nexpect --not 已分摊完成=1\n"
                                       "redo\ncomponents\nexpect 已分摊完成=1\nsave\nquit\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "undone: 录入未转换组件")) << result.out;
    EXPECT_TRUE(Has(result.out, "records: 未转换组件唯一标识符={")) << result.out;
    EXPECT_TRUE(Has(result.out, "保护帽剩余坑数小于当前清单组件的每基坑数，无法继续勾选分摊！"))
        << result.out;
    // The values the bill file must hold after the save. The identifiers in braces are matched by
    // their form alone, 36 hexadecimal digits and hyphens. The details add up to the component's
    // total: 4 and 2 give the 6 of the cap, and 8 stands alone for the earthing. The two empty
    // patterns belong to the sub-items that must not be marked, one of them the refused tick.
    const struct {
        const char* subItem;
        const char* kind;
        const char* record;
        const char* pattern;
    } saved[] = {
        {"耐张塔保护帽 C15", "Param", "已分摊基数", "6"},
        {"耐张塔保护帽 C15", "Param", "已分摊完成", "1"},
        {"水平接地体 -60×6", "Param", "已分摊基数", "8"},
        {"水平接地体 -60×6", "Param", "已分摊完成", "1"},
        {"直线塔保护帽 C15", "Param", "已分摊完成", ""},
        {"保护帽 耐张塔", "Attribute", "已分摊确认集合", ";\\{[-0-9A-F]{36}\\}_确认"},
        {"保护帽 耐张塔", "Attribute", "分摊明细", "\\{[-0-9A-F]{36}\\}=4"},
        {"保护帽 转角塔", "Attribute", "已分摊确认集合", ";\\{[-0-9A-F]{36}\\}_确认"},
        {"保护帽 转角塔", "Attribute", "分摊明细", "\\{[-0-9A-F]{36}\\}=2"},
        {"接地装置 水平接地", "Attribute", "已分摊确认集合", ";\\{[-0-9A-F]{36}\\}_确认"},
        {"接地装置 水平接地", "Attribute", "分摊明细", "\\{[-0-9A-F]{36}\\}=8"},
        {"接地装置 水平接地", "Param", "基数", "8"},
        {"保护帽 直线塔", "Attribute", "已分摊确认集合", ""},
    };
    for (const auto& expected : saved) {
        SCOPED_TRACE(std::string(expected.subItem) + " " + expected.record);
        // regex_match() needs the whole value to fit, so "6" does not accept "16" and an empty
        // pattern accepts nothing but an empty or absent record.
        EXPECT_TRUE(std::regex_match(
            work.XPath(kBill, SubItem(expected.subItem, expected.kind, expected.record)),
            std::regex(expected.pattern)));
    }
}

TEST(QxhostPluginTest, ExtractionFromTheMenuRefusesOneReferenceAcceptsAnotherAndMarksWhatItCopied) {
    CWorkFolder work;
    const CResult result = work.Script("menu\n"
                                       "expect (disabled)\n"
                                       "locate 1.1\n"
                                       "run 项目特征值套取\n"
                                       "click 浏览\n"
                                       "file reference/other-style.tqd9\n"
                                       "show --svg pictures/rejected.svg\n"
                                       "click 1002\n"
                                       "file reference/same-style.tqd9\n"
                                       "type 1006 20\n"
                                       "show --svg pictures/accepted.svg\n"
                                       "click 确定\n"
                                       "answer 是\n"
                                       "show\n"
                                       "click 确定\n"
                                       "features 1.1\n"
                                       "save\n"
                                       "quit\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "项目特征值套取(Q)  vendrel.rcp.actions.qd.ExtractCharacterValue  "
                                "(disabled)\nlocated 1.1"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "run 项目特征值套取(Q)\ndialog \"项目特征值套取-导入参照工程\""))
        << result.out;
    EXPECT_TRUE(Has(result.out, "1.1.2  010501003001  独立基础  [m3]  项目特征值套取标记=TRUE\n"
                                "    混凝土强度等级 = C30\n"))
        << result.out;

    const std::string notice = "//*[@data-control-id='1012']";
    const auto rejected = work.Path("pictures/rejected.svg");
    EXPECT_EQ(XPathOf(rejected, "concat(" + notice + "/@x, ',', " + notice + "/@y, ',', " + notice +
                                    "/@width, ',', " + notice + "/@height, ',', " + notice +
                                    "/@data-foreground)"),
              "8,258,374,16,#FF0000");
    EXPECT_EQ(XPathOf(rejected, "string(" + notice + "/@data-text)"),
              "*工程类型不匹配，请导入[变电工程]。");
    EXPECT_EQ(XPathOf(work.Path("pictures/accepted.svg"), "count(" + notice + ")"), "0");
    EXPECT_EQ(XPathOf(work.Path("pictures/accepted.svg"),
                      "string(//*[@data-control-id='1006']/@data-text)"),
              "20");

    const std::string count = ExtractedCount(result.out);
    EXPECT_EQ(count, "3") << result.out;
    EXPECT_EQ(work.XPath(kBill, "count(//ExtendAttribute[@name='项目特征值套取标记'])"), count);
    EXPECT_EQ(work.XPath(kBill, "string(//BillItem[@code='010501003001']/Feature/@value)"), "C30");
}

TEST(QxhostPluginTest, RunNamesAnActionByIdOrLabelAndRefusesWhatTheMenuCannotDo) {
    const struct {
        const char* script;
        int status;
        const char* err;
    } cases[] = {
        {"locate 1.1\nrun vendrel.rcp.actions.qd.ExtractCharacterValue\nclick 取消\n", 0, ""},
        {"locate 1.1\nrun 项目特征值套取(&Q)\nclose\n", 0, ""},
        {"run 项目特征值套取\n", 1,
         "session.qxs:1: the action 项目特征值套取(Q) is disabled here (see `menu`)\n"},
        {"locate 1.1\nrun 导出\n", 1, "session.qxs:2: the menu has no action 导出 (see `menu`)\n"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.script);
        CWorkFolder work;
        const CResult result = work.Script(entry.script);
        EXPECT_EQ(result.status, entry.status) << result.out;
        EXPECT_EQ(result.err, entry.err);
    }
}

// The import dialog as a person reads it; its internals only behind `show --controls`; a field
// named by its label; a click that cannot happen says why.
TEST(QxhostPluginTest, TheShellShowsADialogAsAPersonSeesIt) {
    CWorkFolder work;
    const CResult result = work.Script("locate 1.1\nrun 项目特征值套取\nshow\n"
                                       "type 综合单价价差 30\nexpect [x] 综合单价价差在 ± [30]\n"
                                       "show --controls\nclick 确定\n");
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_TRUE(Has(result.out,
                    "dialog \"项目特征值套取-导入参照工程\"\n"
                    "  项目特征值套取\n"
                    "    以清单编码和单位为依据，并根据判定规则的设置，套取参照工程中清单的"
                    "项目特征值。\n"
                    "  当前定位项目划分为：建筑工程分部 (red)\n"
                    "  请导入参照工程\n"
                    "  [] (read-only)  [浏览(B)...]\n"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "  [确定] (disabled)  [取消]\n")) << result.out;
    const std::string person = result.out.substr(0, result.out.find("Window \""));
    for (const char* internal : {"Label #", "Composite", "Splitter", "{text #", "[image"}) {
        EXPECT_FALSE(Has(person, internal)) << internal << "\n" << person;
    }
    EXPECT_TRUE(Has(result.out, "Window \"项目特征值套取-导入参照工程\" [563x286]")) << result.out;
    EXPECT_TRUE(Has(result.out, "Text #1006 \"30\"")) << result.out;
    EXPECT_EQ(result.err,
              "session.qxs:7: cannot click: 确定 is disabled: fill in \"请导入参照工程\" "
              "first (its button chooses it)\n");
}

// The empty path field shows where it is, and the banner's subtitle ends in "…" inside it
// instead of running past its right edge.
TEST(QxhostPluginTest, TheImportDialogsPictureKeepsItsFieldAndSubtitleInSight) {
    CWorkFolder work;
    const CResult result =
        work.Script("locate 1.1\nrun 项目特征值套取\nshow --svg import.svg\nclose\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        work.XPath("import.svg", "count(//*[@data-control-id='1004']/*[@class='static-edge'])"),
        "1");
    const std::string subtitle =
        work.XPath("import.svg", "string(//*[@data-kind='ImageTitle']/*[@class='gc-text'][2])");
    EXPECT_TRUE(subtitle.ends_with("…")) << subtitle;
    // 13 pixels a character from x=56 within the banner's 558.
    const auto characters =
        std::count_if(subtitle.begin(), subtitle.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(56 + 13 * characters, 558) << subtitle;
}

TEST(QxhostPluginTest, ThePercentFieldTakesOnlyWhatItsInputRuleAccepts) {
    const struct {
        const char* typed;
        int status;
    } cases[] = {{"20", 0}, {"12.5", 0}, {"abc", 1}, {"-5", 1}, {"1 0", 1}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.typed);
        CWorkFolder work;
        const CResult result = work.Script(std::string("locate 1.1\nrun 项目特征值套取\n") +
                                           "type 1006 \"" + entry.typed + "\"\nshow\nclose\n");
        EXPECT_EQ(result.status, entry.status) << result.err;
        EXPECT_EQ(Has(result.out, std::string("[") + entry.typed + "]"), entry.status == 0)
            << result.out;
        if (entry.status != 0) {
            EXPECT_EQ(result.err, std::string("session.qxs:3: the field 1006 refused \"") +
                                      entry.typed + "\"\n");
        }
    }
}

TEST(QxhostPluginTest, ShowWritesThePictureOfTheBillEditorWithItsQuantityTab) {
    CWorkFolder work;
    const CResult result = work.Script("locate 1.1.1\ntab 建筑概算工程量\nshow --svg main.svg\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Has(result.out, "picture " + work.Path("main.svg").string())) << result.out;
    // The picture must contain one tree list, and the tab marked as selected must be the one the
    // script chose.
    EXPECT_EQ(XPathOf(work.Path("main.svg"), "count(//*[@data-kind='TreeList'])"), "1");
    EXPECT_EQ(XPathOf(work.Path("main.svg"), "string(//*[@data-selected='true']/@data-title)"),
              "建筑概算工程量");
    // The path treats the bill, a regular file, as a folder, so no picture can be created there
    // whatever the user's permissions are.
    const CResult bad = work.Script("show --svg substation-bill.tqd9/x.svg\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(Has(bad.err, "session.qxs:1: cannot write the picture ")) << bad.err;
}

// A fixture of the sample whose first bill item's name and first feature value hold a quote,
// a backslash, a newline and CJK text.
constexpr char kAwkward[] = "a\"b\\c\nd 土方";

TEST(QxhostPluginTest, JsonCarriesNamesAndFeatureValuesExactly) {
    CWorkFolder work;
    {
        std::ifstream in(work.Path(kBill));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string escaped = "a&quot;b\\c&#10;d 土方";
        text =
            std::regex_replace(text, std::regex("name=\"挖基坑土方\""), "name=\"" + escaped + "\"");
        text = std::regex_replace(text, std::regex("<Feature name=\"土壤类别\" value=\"[^\"]*\""),
                                  "<Feature name=\"土壤类别\" value=\"" + escaped + "\"",
                                  std::regex_constants::format_first_only);
        std::ofstream(work.Path(kBill), std::ios::binary | std::ios::trunc) << text;
    }
    const CResult features = work.Script("features 1.1.1 --json\n");
    ASSERT_EQ(features.status, 0) << features.err;
    const auto items = nlohmann::json::parse(features.out);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["name"], kAwkward);
    EXPECT_EQ(items[0]["features"][0]["name"], "土壤类别");
    EXPECT_EQ(items[0]["features"][0]["value"], kAwkward);
    // The bill item as `bill` shows it, with the same texts.
    const CResult bill = work.Script("bill 1.1.1 --json\n");
    ASSERT_EQ(bill.status, 0) << bill.err;
    const auto item = nlohmann::json::parse(bill.out);
    EXPECT_EQ(item["number"], "1.1.1");
    EXPECT_EQ(item["name"], kAwkward);
    EXPECT_EQ(item["features"][0]["value"], kAwkward);
    EXPECT_TRUE(item["resources"].empty());

    TempDir::Write(work.Path("tree.qxs"), "tree\nlocate 1.1.1\ntab 8\nlist\nmessages\n"
                                          "components\n");
    const CResult all = work.Run("--json open substation-bill.tqd9 --script tree.qxs");
    ASSERT_EQ(all.status, 0) << all.err;
    // Standard output is JSON Lines, one document a command; what is said for people is not
    // there but on standard error.
    std::vector<nlohmann::json> documents;
    std::istringstream stream(all.out);
    for (std::string line; std::getline(stream, line);) {
        documents.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(documents.size(), 4u) << all.out;
    EXPECT_TRUE(Has(all.err, "located 1.1.1")) << all.err;
    EXPECT_TRUE(Has(all.err, "tab 8  建筑概算工程量")) << all.err;
    const auto& tree = documents[0];
    EXPECT_EQ(tree[2]["number"], "1.1.1");
    EXPECT_EQ(tree[2]["kind"], "bill item");
    EXPECT_EQ(tree[2]["name"], kAwkward);
    // Every node has the same fields; a division has no unit.
    EXPECT_EQ(tree[0]["kind"], "division");
    EXPECT_EQ(tree[0]["unit"], "");
    const auto& list = documents[1];
    EXPECT_EQ(list["header"], "未录入工程量：4条");
    EXPECT_EQ(list["toggle"]["on"], true);
    EXPECT_EQ(list["columns"].back(), "录入次数");
    EXPECT_EQ(documents[2], nlohmann::json::array());
    EXPECT_EQ(documents[3]["unconverted"][0]["subItems"][0]["materials"][0]["code"], "C01020101");
    EXPECT_EQ(documents[3]["bill"].size(), 2u);
}

TEST(QxhostPluginTest, TheDemoSavesEveryJobAndWritesThePictures) {
    TempDir keep;
    const std::filesystem::path folder = keep.Path("demo");
    const std::filesystem::path pictures = keep.Path("pictures");
    CWorkFolder work;
    const CResult result =
        work.Run("demo --keep '" + folder.string() + "' --pictures '" + pictures.string() + "'");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "The pictures are in " + pictures.string())) << result.out;
    EXPECT_TRUE(Has(result.out, "saved files: " + (folder / kBill).string())) << result.out;
    const auto xpath = [&](const char* file, const std::string& expression) {
        return XPathOf(folder / file, expression);
    };
    EXPECT_EQ(
        xpath(kEstimate, "string(//Wastage[@id='100001']/Attribute[@name='录入次数']/@value)"),
        "1");
    EXPECT_EQ(xpath(kBill, "count(//BillItem[@code='010101003001']/Wastage)"), "2");
    EXPECT_EQ(xpath(kBill, SubItem("耐张塔保护帽 C15", "Param", "已分摊基数")), "6");
    EXPECT_EQ(xpath(kBill, SubItem("耐张塔保护帽 C15", "Param", "已分摊完成")), "1");
    EXPECT_TRUE(Has(xpath(kBill, SubItem("保护帽 耐张塔", "Attribute", "分摊明细")), "}=4"));
    EXPECT_TRUE(Has(xpath(kBill, SubItem("保护帽 转角塔", "Attribute", "分摊明细")), "}=2"));
    EXPECT_EQ(xpath(kBill, SubItem("水平接地体 -60×6", "Param", "已分摊完成")), "1");
    EXPECT_TRUE(
        Has(xpath(kBill, SubItem("保护帽 耐张塔", "Attribute", "已分摊确认集合")), "_确认"));
    EXPECT_TRUE(Has(xpath(kBill, SubItem("接地装置 水平接地", "Attribute", "分摊明细")), "}=8"));
    EXPECT_EQ(xpath(kBill, "string(//BillItem[@code='010515001001']/Feature/@value)"), "HRB400");
    const std::string count = ExtractedCount(result.out);
    EXPECT_FALSE(count.empty()) << result.out;
    EXPECT_EQ(xpath(kBill, "count(//ExtendAttribute[@name='项目特征值套取标记'])"), count);
    for (const char* name :
         {"bill-editor.svg", "unconverted-components.svg", "set-allocation.svg",
          "import-rejected.svg", "import-accepted.svg", "extraction-result.svg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(XPathOf(pictures / name, "count(/*[local-name()='svg'])"), "1");
    }
    // The demo ends by writing the report; its first page is pictured when a browser is there.
    EXPECT_TRUE(Has(result.out, "report: " + (folder / "report/carry-over-report.html").string()))
        << result.out;
    EXPECT_TRUE(std::filesystem::exists(folder / "report/carry-over-report/summary.csv"));
    if (PicturesTheReport()) {
        EXPECT_GT(std::filesystem::file_size(pictures / "carry-over-report.png"), 1000u);
    }
}

TEST(QxhostPluginTest, TheDemoWithoutFoldersLeavesOnlyItsPicturesAndReportAndSaysWhere) {
    CWorkFolder work;
    const CResult result = work.Run("demo");
    ASSERT_EQ(result.status, 0) << result.err;
    std::smatch match;
    // The demo picks its own folder here, so its path has to be taken from the output. The pattern
    // stops at white space, and the newline after it makes sure that the path ends its line.
    ASSERT_TRUE(std::regex_search(result.out, match, std::regex("The pictures are in (\\S+)\n")))
        << result.out;
    const std::filesystem::path pictures = match[1].str();
    EXPECT_TRUE(std::filesystem::exists(pictures / "import-rejected.svg"));
    const std::filesystem::path folder = pictures.parent_path();
    EXPECT_TRUE(
        Has(result.out, "The report is " + (folder / "report/carry-over-report.html").string()))
        << result.out;
    EXPECT_TRUE(std::filesystem::exists(folder / "report/carry-over-report.html"));
    // Two entries are left, the pictures and the report. The demo's working copies of the bills
    // must not remain beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              2);
    // The demo leaves this folder for the user, so the test has to delete it.
    std::filesystem::remove_all(folder);
}

TEST(QxhostPluginTest, TheUserGuideExplainsEveryShellAndDialogCommand) {
    CWorkFolder work;
    // "help" is asked for twice because the shell and an open dialog offer different commands; the
    // second call comes while the dialog of unconverted components is open.
    const CResult result = work.Script("help\nunconverted\nhelp\nclick 取消\nquit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream in(std::filesystem::path(QX_SOURCE_DIR) / "docs" / "user-guide.md");
    const std::string guide((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Matches a help entry: a new line, two spaces, a lower-case word, then a space or the bracket
    // of an optional argument. Continuation lines with deeper indentation do not match.
    const std::regex entry("\n  ([a-z]+)[ \\[]");
    int commands = 0;
    for (std::sregex_iterator it(result.out.begin(), result.out.end(), entry), end; it != end;
         ++it, ++commands) {
        const std::string name = (*it)[1].str();
        SCOPED_TRACE(name);
        // In the guide a command opens a table row or follows a comma in one. The closing backtick
        // is left out of the search because arguments may follow the name.
        EXPECT_TRUE(Has(guide, "| `" + name) || Has(guide, ", `" + name)) << name;
    }
    // Guards against a changed help layout: if the pattern matched nothing, the loop would pass
    // without checking a command.
    EXPECT_GT(commands, 40);
}

TEST(QxhostPluginTest, TheDemoRegeneratesTheCommittedPicturesByteForByte) {
    TempDir keep;
    const std::filesystem::path pictures = keep.Path("pictures");
    CWorkFolder work;
    const CResult result = work.Run("demo --pictures '" + pictures.string() + "'");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const std::filesystem::path committed = std::filesystem::path(QX_SOURCE_DIR) / "docs/pictures";
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
        made.push_back(entry.path().filename().string());
    }
    // Without a browser the report's page is not pictured.
    const bool browser = PicturesTheReport();
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(committed)) {
        // The screenshots of `qxhost serve` are the browser test's, not the demo's.
        if (entry.path().filename().string().starts_with("browser-")) {
            continue;
        }
        if (browser || entry.path().extension() != ".png") {
            kept.push_back(entry.path().filename().string());
        }
    }
    std::sort(made.begin(), made.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(made, kept);
    for (const std::string& name : made) {
        SCOPED_TRACE(name);
        const std::string read = TempDir::Read(pictures / name);
        const std::string picture = WindowsProgram() ? LinuxPaths(read) : read;
        if (name.ends_with(".png")) {
            // A browser's rendering of the report page (whose header has the time of the run)
            // is the same picture, not the same bytes: the signature and size must agree.
            constexpr std::size_t kSignatureAndSize = 24;
            EXPECT_EQ(picture.substr(0, kSignatureAndSize),
                      TempDir::Read(committed / name).substr(0, kSignatureAndSize));
            continue;
        }
        EXPECT_EQ(picture, TempDir::Read(committed / name));
        EXPECT_FALSE(Has(picture, "qxhost-demo-")) << "a work folder's path";
    }
}

} // namespace
