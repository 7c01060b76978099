// The carry-over report after scripted sessions on sample copies: every figure against an
// independent count on the saved files and on what the panels list, the page checked by
// xmllint and rendered by a headless browser, the CSV files read back by Python.
#include "QxhostRun.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace qxhosttest;
using nlohmann::json;

namespace {

// Holds the output of `qxhost report` against figures worked out separately from the XML files.
// Three tests start from CAfterSession, whose constructor runs kSession, lets MarkWithoutEntry
// change the saved estimate and then has ReportOf run the report and parse its JSON. That order
// must hold, since each step works on the files the step before it left. Table and RowsWhere pick
// rows out of the JSON, while CountOnFile and Value read the expected figures from the XML without
// the program under test. The other tests use untouched or deliberately edited samples to check
// exit statuses and messages.
constexpr char kBill[] = "substation-bill.tqd9";
constexpr char kEstimate[] = "substation-estimate.gsp9";

// The discipline tabs of the substation bill: caption, estimate kind, a bill item that shows it.
struct CTabCase {
    // Serves both as the argument of the script command `tab` and as the expected "Tab" cell of
    // the report, so it has to match the program's text exactly.
    const char* caption;
    // Compared with the `kind` attribute of the estimate's layers in CountOnFile; it is not a tab
    // number.
    int kind;
    const char* item;
};
// The order counts: the tests compare row i of the summary with entry i here, so a new tab goes
// where the report lists it. The number of entries is also the expected number of summary rows and
// of charts on the page.
constexpr CTabCase kTabs[] = {
    {"建筑概算工程量", 64, "1.1.1"},        {"安装概算工程量", 256, "2.1.1"},
    {"架线概算工程量", 1, "3.1.1"},         {"余物清理建筑概算工程量", 2, "4.1.1"},
    {"余物清理架线概算工程量", 8, "5.1.1"},
};

// Entered by the button and by a double click, YT1-5 a second time into another bill item, the
// cap 耐张塔保护帽 C15 apportioned in part (4 of its 6 pits), features extracted for 1.1 only.
constexpr char kSession[] = "locate 1.1.1\n"
                            "tab 建筑概算工程量\n"
                            "select id:YT1-5\n"
                            "insert\n"
                            "dblclick id:C01020301\n"
                            "locate 1.1.2\n"
                            "toggle\n"
                            "select id:YT1-5\n"
                            "insert\n"
                            "unconverted\n"
                            "cell \"组件名称=耐张塔保护帽 C15\" 操作\n"
                            "cell \"清单名称=保护帽 耐张塔\" 分摊\n"
                            "close\n"
                            "click 确定\n"
                            "locate 1.1\n"
                            "run 项目特征值套取\n"
                            "click 浏览\n"
                            "file reference/same-style.tqd9\n"
                            "click 确定\n"
                            "answer Yes\n"
                            "click 确定\n"
                            "save\n"
                            "quit\n";

// Marks YT5-3 entered by hand in the saved estimate, as no entry did: an inconsistency.
void MarkWithoutEntry(const CWorkFolder& work) {
    std::string text = TempDir::Read(work.Path(kEstimate));
    const std::string unmarked = "<Attribute name=\"是否已转换\" value=\"未录入\"/>";
    // The search starts at the row's `dm`, so it finds that row's own mark only while the row is
    // still unmarked; kSession must therefore not enter YT5-3. If the `dm` is absent the inner
    // find gives npos, the outer one then gives npos too, and the assertion catches both cases.
    const auto at = text.find(unmarked, text.find("dm=\"YT5-3\""));
    // A failed ASSERT leaves only this helper. The CAfterSession constructor goes on and writes a
    // report without the planted inconsistency.
    ASSERT_NE(at, std::string::npos);
    // Mark and count are written together, as a row entered by hand carries them, so the missing
    // bill entry is the one thing wrong with the row.
    text.replace(at, unmarked.size(),
                 "<Attribute name=\"是否已转换\" value=\"手动录入\"/>"
                 "<Attribute name=\"录入次数\" value=\"1\"/>");
    TempDir::Write(work.Path(kEstimate), text);
}

// Gives the parsed standard output and leaves the raw run in `result` for checks of status and
// messages. Parsing is told not to throw: output that is no JSON comes back as a discarded value,
// which a caller has to test before it indexes into the report.
json ReportOf(const CWorkFolder& work, const std::string& options, CResult& result) {
    result = work.Run(std::string("report ") + kBill + " --json " + options);
    return json::parse(result.out, nullptr, false);
}

// The reference points into `report`, which must outlive it.
const json& Table(const json& report, const std::string& id) {
    for (const json& table : report["tables"]) {
        if (table["id"] == id) {
            return table;
        }
    }
    ADD_FAILURE() << "no table " << id;
    // A missing table is recorded as a failure, but the test goes on, so the caller gets a table
    // with no rows to loop over. It is static because a reference to it leaves the function.
    static const json none = {{"rows", json::array()}};
    return none;
}

// Copies the matching rows, so the result does not depend on the table's lifetime. The comparison
// is with a JSON string: a cell holding a number or null never matches, whatever its printed form.
std::vector<json> RowsWhere(const json& table, const std::string& column,
                            const std::string& value) {
    std::vector<json> rows;
    for (const json& row : table["rows"]) {
        if (row[column] == value) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The listed rows of a discipline counted on the saved estimate itself: entries of the layers
// under its first root (two for kind 8), without types 17 and 18 and automatic ones.
struct CCount {
    int rows = 0;
    // Lump sums are part of `rows` but of none of the figures below, so rows - lumpSums -
    // notEntered is the number of entered rows.
    int lumpSums = 0;
    // A subset of the entered rows: an entered row with some other mark adds to amountEntered but
    // not to this.
    int byHand = 0;
    int notEntered = 0;
    double amountEntered = 0;
    double amountNotEntered = 0;
};

CCount CountOnFile(const pugi::xml_document& estimate, int kind) {
    // The position is counted among the layers that passed the kind test, not among all layers:
    // kind 64 takes the first layer of kind 64 wherever it stands in the list. Layers nested below
    // it are included through descendant-or-self. Inside not(), a comparison with an absent
    // attribute is false, so a row without ResType or isauto is kept.
    const std::string path = "/QxProject/Nodes/Layer[@kind='" + std::to_string(kind) +
                             "'][position()<=" + (kind == 8 ? "2" : "1") +
                             "]/descendant-or-self::Layer/Wastage[not(@ResType='17' or "
                             "@ResType='18' or @isauto='TRUE')]";
    CCount count;
    for (const pugi::xpath_node& found : estimate.select_nodes(path.c_str())) {
        const pugi::xml_node node = found.node();
        const std::string type = node.attribute("ResType").value();
        // A row without this attribute gives an empty string here, which is counted below as not
        // entered, the same as 未录入.
        const std::string mark =
            node.select_node("Attribute[@name='是否已转换']/@value").attribute().value();
        // The price to multiply by depends on the resource type: BgtPrice for type 1, MktPrice for
        // type 5, Price for the others.
        const char* price = type == "1" ? "BgtPrice" : type == "5" ? "MktPrice" : "Price";
        // An absent quantity or price reads as 0, so such a row is counted but adds nothing to the
        // amounts.
        const double amount = node.attribute("l").as_double() * node.attribute(price).as_double();
        ++count.rows;
        // Type 16 is tested before the mark, so a lump sum is never counted as entered or not
        // entered, whatever mark it carries.
        if (type == "16") {
            ++count.lumpSums;
        } else if (mark.empty() || mark == "未录入") {
            ++count.notEntered;
            count.amountNotEntered += amount;
        } else {
            count.byHand += mark == "手动录入" ? 1 : 0;
            count.amountEntered += amount;
        }
    }
    return count;
}

// ASSERT cannot be used in a function that returns a value, so a file that does not load is
// recorded as a failure and the document is returned all the same.
pugi::xml_document Load(const std::filesystem::path& file) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(file.c_str())) << file;
    return document;
}

// The path must end in an attribute. A path that matches nothing gives an empty string, not an
// error; with several matches the first in document order counts.
std::string Value(const pugi::xml_document& document, const std::string& path) {
    return document.select_node(path.c_str()).attribute().value();
}

// The session, the edit, and the report with every output asked for.
struct CAfterSession {
    // Holds the saved files, r.html and the folder r, which the tests go on reading after the
    // constructor is done.
    CWorkFolder work;
    CResult result;
    json report;
    CAfterSession() {
        // The session has to end with status 0. EXPECT is used because a constructor cannot return
        // through ASSERT, so a failed session shows up here first and in later figures as well.
        const CResult session = work.Script(kSession);
        EXPECT_EQ(session.status, 0) << session.err << session.out;
        MarkWithoutEntry(work);
        // The page and the CSV files go to files named relative to the work folder, which leaves
        // standard output to the JSON alone. --strict makes the findings show in the exit status
        // as well, and `result` keeps that for the tests.
        report = ReportOf(work, "--strict --html r.html --csv r", result);
    }
};

TEST(QxhostReportTest, TheUntouchedSamplesAreConsistentAndEachTabListsWhatItsPanelLists) {
    CWorkFolder work;
    for (const char* bill : {"substation-bill.tqd9", "telecom-bill.tqd9"}) {
        SCOPED_TRACE(bill);
        const CResult result = work.Run(std::string("report ") + bill + " --strict");
        EXPECT_EQ(result.status, 0) << result.err << result.out;
        EXPECT_TRUE(Has(result.out, "不一致: 0\n")) << result.out;
        EXPECT_TRUE(Has(result.out, "疑似重复录入: 0\n")) << result.out;
    }
    CResult result;
    const json report = ReportOf(work, "", result);
    ASSERT_EQ(result.status, 0) << result.err;
    const json& summary = Table(report, "summary");
    ASSERT_EQ(summary["rows"].size(), std::size(kTabs) + 1); // and the totals
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        const CTabCase& tab = kTabs[i];
        SCOPED_TRACE(tab.caption);
        EXPECT_EQ(summary["rows"][i]["页签"], tab.caption);
        // The panel with the entered rows shown lists every row it could: its entries are the
        // rows with a unit.
        const CResult listed = work.Script("locate " + std::string(tab.item) + "\ntab " +
                                           tab.caption + "\ntoggle\nlist --json\nquit\n");
        ASSERT_EQ(listed.status, 0) << listed.err;
        const std::string out = listed.out.substr(listed.out.find("\n{") + 1);
        const json list = json::parse(out.substr(0, out.rfind("}\n") + 1), nullptr, false);
        ASSERT_FALSE(list.is_discarded()) << listed.out;
        int rows = 0;
        for (const json& row : list["rows"]) {
            rows += row["cells"]["单位"] != "" ? 1 : 0;
        }
        EXPECT_EQ(summary["rows"][i]["条数"], rows);
    }
}

TEST(QxhostReportTest, EachFigureAfterASessionMatchesTheSavedFiles) {
    const CAfterSession after;
    const json& report = after.report;
    ASSERT_FALSE(report.is_discarded()) << after.result.out << after.result.err;
    // One inconsistency and one row possibly entered twice: --strict fails, the files are written.
    EXPECT_EQ(after.result.status, 1);
    EXPECT_TRUE(Has(after.result.err, "report: inconsistencies: 1, possibly entered twice: 1"))
        << after.result.err;
    EXPECT_TRUE(std::filesystem::exists(after.work.Path("r.html")));
    EXPECT_TRUE(std::filesystem::exists(after.work.Path("r/summary.csv")));
    EXPECT_EQ(report["inconsistencies"], 1);
    EXPECT_EQ(report["possiblyEnteredTwice"], 1);

    const auto estimate = Load(after.work.Path(kEstimate));
    const auto bill = Load(after.work.Path(kBill));
    const json& summary = Table(report, "summary");
    double entered = 0;
    double notEntered = 0;
    int rows = 0;
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        SCOPED_TRACE(kTabs[i].caption);
        const CCount count = CountOnFile(estimate, kTabs[i].kind);
        const json& row = summary["rows"][i];
        EXPECT_EQ(row["条数"], count.rows);
        EXPECT_EQ(row["一笔性费用"], count.lumpSums);
        EXPECT_EQ(row["手动录入"], count.byHand);
        EXPECT_EQ(row["未录入"], count.notEntered);
        EXPECT_NEAR(row["已录入合价"].get<double>(), count.amountEntered, 0.05);
        EXPECT_NEAR(row["未录入合价"].get<double>(), count.amountNotEntered, 0.05);
        // Each tab's rows, then its totals row with the sum of their amounts.
        const auto quantities = RowsWhere(Table(report, "quantities"), "页签", kTabs[i].caption);
        const int listed = count.rows - count.lumpSums;
        ASSERT_EQ(quantities.size(), static_cast<std::size_t>(listed + (listed > 0 ? 1 : 0)));
        if (listed > 0) {
            EXPECT_EQ(quantities.back()["项目划分"], "合计");
            EXPECT_NEAR(quantities.back()["合价"].get<double>(),
                        count.amountEntered + count.amountNotEntered, 0.05);
        }
        EXPECT_EQ(RowsWhere(Table(report, "lump-sums"), "页签", kTabs[i].caption).size(),
                  static_cast<std::size_t>(count.lumpSums + (count.lumpSums > 0 ? 1 : 0)));
        entered += count.amountEntered;
        notEntered += count.amountNotEntered;
        rows += count.rows;
    }
    // The summary's totals against the sums over the saved estimate.
    const json& totals = summary["rows"].back();
    EXPECT_EQ(totals["页签"], "合计");
    EXPECT_EQ(totals["条数"], rows);
    EXPECT_NEAR(totals["已录入合价"].get<double>(), entered, 0.05);
    EXPECT_NEAR(totals["未录入合价"].get<double>(), notEntered, 0.05);

    // YT1-5 went into two bill items; the estimate counts 2.
    const json& twice = Table(report, "entered-twice");
    ASSERT_EQ(twice["rows"].size(), 1u);
    EXPECT_EQ(twice["rows"][0]["编码"], "YT1-5");
    EXPECT_EQ(twice["rows"][0]["录入次数"].dump(),
              Value(estimate, "//Wastage[@dm='YT1-5']/Attribute[@name='录入次数']/@value"));
    EXPECT_EQ(bill.select_nodes("//BillItem/Wastage[@dm='YT1-5']").size(), 2u);
    EXPECT_EQ(twice["rows"][0]["录入清单"],
              "1.1.1 010101003001 挖基坑土方; 1.1.2 010501003001 独立基础");

    // The mark made by the edit is the one inconsistency; the sample's own marks are held.
    const json& problems = Table(report, "inconsistencies");
    ASSERT_EQ(problems["rows"].size(), 1u);
    EXPECT_EQ(problems["rows"][0]["编码"], "YT5-3");
    EXPECT_EQ(problems["rows"][0]["问题"], "概算标记手动录入，但无清单录入");
    EXPECT_TRUE(bill.select_nodes("//BillItem/Wastage[@dm='YT5-3']").empty());

    // The cap: 2 bases of 3 pits, 4 moved onto 保护帽 耐张塔.
    const auto caps = RowsWhere(Table(report, "apportioning"), "子项", "耐张塔保护帽 C15");
    ASSERT_EQ(caps.size(), 1u);
    const std::string cap = "//Unconverted//SubItem[@name='耐张塔保护帽 C15']";
    const int required = std::stoi(Value(bill, cap + "/Param[@name='基数']/@value")) *
                         std::stoi(Value(bill, cap + "/Param[@name='坑数']/@value"));
    const int apportioned = std::stoi(Value(bill, cap + "/Param[@name='已分摊基数']/@value"));
    EXPECT_EQ(caps[0]["计量"], "坑数");
    EXPECT_EQ(caps[0]["应分摊"], required);
    EXPECT_EQ(caps[0]["已分摊"], apportioned);
    EXPECT_EQ(caps[0]["剩余"], required - apportioned);
    EXPECT_EQ(caps[0]["分摊完成"], "");
    const std::string detail =
        Value(bill, "//Bill//SubItem[@name='保护帽 耐张塔']/Attribute[@name='分摊明细']/@value");
    EXPECT_EQ(caps[0]["分摊明细"],
              "铁塔保护帽 / 保护帽 耐张塔 = " + detail.substr(detail.find('=') + 1));
    EXPECT_EQ(report["subItemsLeftToApportion"], 6);

    // Features: the three items of 1.1 extracted and marked, the others as the sample has them.
    const json& divisions = Table(report, "feature-divisions");
    for (const json& division : divisions["rows"]) {
        const std::string name = division["项目划分"].get<std::string>();
        SCOPED_TRACE(name);
        if (name == "合计") {
            continue;
        }
        // "NUMBER NAME", or "NUMBER CODE NAME" where the code differs from the number.
        std::istringstream words(name);
        std::vector<std::string> parts{std::istream_iterator<std::string>(words), {}};
        ASSERT_GE(parts.size(), 2u);
        const std::string code = parts.size() > 2 ? parts[1] : parts[0];
        EXPECT_NE(parts[1], parts[0]) << "a division is named once";
        const std::string layer = "//Layer[@code='" + code + "']";
        EXPECT_EQ(division["清单数"], bill.select_nodes((layer + "/BillItem").c_str()).size());
        EXPECT_EQ(
            division["项目特征值套取标记"],
            bill.select_nodes(
                    (layer + "/BillItem[ExtendAttribute[@name='项目特征值套取标记']]").c_str())
                .size());
        EXPECT_EQ(division["未填特征值"],
                  bill.select_nodes((layer + "/BillItem[Feature[@value='']]").c_str()).size());
    }
    EXPECT_EQ(RowsWhere(divisions, "项目特征值套取标记", "").size(), 0u);
}

// Each way the two files can disagree, made by editing a copy of the untouched samples.
TEST(QxhostReportTest, FindsEachDisagreementBetweenTheBillAndItsEstimate) {
    struct CProblem {
        const char* code;
        const char* problem;
    };
    // Each edit replaces `from` by `to`, first found after `after`.
    const struct {
        const char* what;
        const char* file;
        const char* after;
        const char* from;
        const char* to;
        std::vector<CProblem> problems;
        int twice;
    } cases[] = {
        {"a held row not marked",
         kEstimate,
         "dm=\"YD2-45\"",
         "value=\"手动录入\"/>\n          <Attribute name=\"录入次数\" value=\"1\"/>",
         "value=\"未录入\"/>",
         {{"YD2-45", "清单已录入，概算未标记录入"}},
         0},
        {"an entry of an id the estimate lacks",
         kBill,
         "",
         "id=\"100006\"",
         "id=\"999999\"",
         {{"YT4-12", "概算标记手动录入，但无清单录入"}, {"YT4-12", "清单已录入，概算中无此条"}},
         0},
        {"a count the entries do not bear out",
         kEstimate,
         "dm=\"YT4-12\"",
         "<Attribute name=\"录入次数\" value=\"1\"/>",
         "<Attribute name=\"录入次数\" value=\"3\"/>",
         {{"YT4-12", "录入次数与清单录入次数不符"}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWorkFolder work;
        std::string text = TempDir::Read(work.Path(c.file));
        const auto at = text.find(c.from, text.find(c.after));
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        TempDir::Write(work.Path(c.file), text);
        CResult result;
        const json report = ReportOf(work, "--strict", result);
        EXPECT_EQ(result.status, 1) << result.err;
        const json& rows = Table(report, "inconsistencies")["rows"];
        ASSERT_EQ(rows.size(), c.problems.size()) << rows.dump();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]["编码"], c.problems[i].code);
            EXPECT_EQ(rows[i]["问题"], c.problems[i].problem);
        }
        EXPECT_EQ(report["possiblyEnteredTwice"], c.twice);
    }
}

// Steps on by one character after each match, so overlapping matches count separately: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The command whose output is checked, run in the work folder; its status and standard error.
CResult Shell(const CWorkFolder& work, const std::string& command) {
    CResult result;
    // The redirections bind to the last simple command of the line, so `command` should be a
    // single command, not a list or pipe. Each call overwrites the out.txt and err.txt of the one
    // before.
    const std::string line = "cd '" + work.Folder() + "' && " + command + " >out.txt 2>err.txt";
    const int raw = std::system(line.c_str());
    // -1 stands for a command that did not exit by itself, such as one ended by a signal, and so
    // differs from any exit status.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = TempDir::Read(work.Path("out.txt"));
    result.err = TempDir::Read(work.Path("err.txt"));
    return result;
}

// A name holding the characters markup gives a meaning shows as written and breaks no tag.
TEST(QxhostReportTest, MarkupCharactersInANameAreEscapedOnThePage) {
    CWorkFolder work;
    std::string bill = TempDir::Read(work.Path(kBill));
    const std::string from = "name=\"挖基坑土方\"";
    ASSERT_NE(bill.find(from), std::string::npos);
    bill.replace(bill.find(from), from.size(), "name=\"挖&amp;&lt;坑&gt;&quot;土方\"");
    TempDir::Write(work.Path(kBill), bill);
    const CResult result = work.Run(std::string("report ") + kBill + " --html r.html");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string page = TempDir::Read(work.Path("r.html"));
    EXPECT_TRUE(Has(page, "挖&amp;&lt;坑&gt;&quot;土方")) << page.substr(0, 2000);
    EXPECT_FALSE(Has(page, "<坑>"));
    EXPECT_FALSE(Has(page, "挖&<"));
}

TEST(QxhostReportTest, ThePageIsValidSelfContainedAndRendersWithoutConsoleErrors) {
    const CAfterSession after;
    const std::string page = TempDir::Read(after.work.Path("r.html"));
    // xmllint's HTML parser knows no SVG element names; anything else it says is a fault.
    const CResult lint = Shell(after.work, "xmllint --html --noout r.html");
    EXPECT_EQ(lint.status, 0) << lint.err;
    std::istringstream messages(lint.err);
    for (std::string line; std::getline(messages, line);) {
        if (Has(line, "HTML parser error")) {
            EXPECT_TRUE(Has(line, "Tag svg invalid") || Has(line, "Tag rect invalid") ||
                        Has(line, "Tag text invalid"))
                << line;
        }
    }
    for (const char* outside : {"<script", "<link", "src=", "url(", "@import"}) {
        EXPECT_FALSE(Has(page, outside)) << outside;
    }
    EXPECT_EQ(Occurrences(page, "<svg"), std::size(kTabs));
    // The inconsistency and the double entry stand out.
    EXPECT_EQ(Occurrences(page, "<tr class=\"finding\">"), 2u);
    EXPECT_TRUE(Has(page, "<title>概算转清单报告: 220kV某输变电工程</title>"));
    // Files by their paths relative to the bill's folder, so the page reads the same anywhere.
    EXPECT_TRUE(Has(page, "<dd>substation-bill.tqd9 (保存于 ")) << page;
    EXPECT_FALSE(Has(page, after.work.Folder())) << page;
    EXPECT_TRUE(Has(page, "@page { size: A4;"));

    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "chromium is not installed (scripts/bootstrap installs it)";
    }
    // As root the browser refuses to start without --no-sandbox.
    const std::string browser =
        std::string("chromium --headless --disable-gpu --no-first-run "
                    "--disable-background-networking --disable-component-update --disable-sync "
                    "--user-data-dir=profile --enable-logging=stderr --v=0 "
                    "--window-size=794,1123 --screenshot=r.png ") +
        (::geteuid() == 0 ? "--no-sandbox " : "") + "file://" + after.work.Path("r.html").string();
    const CResult render = Shell(after.work, browser);
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_FALSE(Has(render.err, "CONSOLE")) << render.err;
    const std::string png = TempDir::Read(after.work.Path("r.png"));
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(QxhostReportTest, TheCsvFilesReadBackAsThePageTables) {
    const CAfterSession after;
    TempDir::Write(after.work.Path("report.json"), after.report.dump());
    TempDir::Write(after.work.Path("check.py"), R"(
import csv, json, sys
report = json.load(open("report.json", encoding="utf-8"))
for table in report["tables"]:
    name = "r/" + table["id"] + ".csv"
    raw = open(name, "rb").read()
    assert raw.startswith(b"\xef\xbb\xbf"), name + ": no byte-order mark"
    with open(name, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    assert rows[0] == table["columns"], name + ": header " + repr(rows[0])
    assert len(rows) - 1 == len(table["rows"]), name + ": rows"
    for cells, row in zip(rows[1:], table["rows"]):
        for title, cell in zip(rows[0], cells):
            value = row[title]
            if isinstance(value, str):
                assert cell == value, name + ": " + repr((title, cell, value))
            elif value is None:
                assert cell == "", name + ": " + repr((title, cell))
            else:
                assert abs(float(cell.rstrip("%").replace(",", "")) - value) < 0.06, name + ": " + repr((title, cell, value))
print("ok", len(report["tables"]))
)");
    const CResult check = Shell(after.work, "python3 check.py");
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "ok 8\n") << check.err;
}

// The workbook read back by a spreadsheet program (LibreOffice, converted to CSV per sheet): each
// table a sheet with the page's column titles, the same texts, amounts as numbers, and totals
// that add up.
TEST(QxhostReportTest, TheWorkbookReadsBackAsTheReportsFigures) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "soffice is not installed (scripts/bootstrap installs "
                        "libreoffice-calc-nogui), so the workbook cannot be read back";
    }
    CWorkFolder work;
    CResult result;
    const json report = ReportOf(work, "--xlsx book/r.xlsx", result);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_TRUE(Has(result.err, "wrote book/r.xlsx")) << result.err;
    TempDir::Write(work.Path("report.json"), report.dump());
    // All sheets, UTF-8, cells as stored (not as shown).
    const CResult convert = Shell(
        work, "soffice -env:UserInstallation=file://" + work.Path("lo").string() +
                  " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,"
                  "true,false,false,false,-1' --outdir sheets book/r.xlsx");
    ASSERT_EQ(convert.status, 0) << convert.err << convert.out;
    TempDir::Write(work.Path("check.py"), R"(
import csv, json
report = json.load(open("report.json", encoding="utf-8"))
def sheet(title):
    with open("sheets/r-" + title + ".csv", encoding="utf-8", newline="") as f:
        return list(csv.reader(f))
overview = sheet("概况")
assert overview[0] == ["概算转清单报告", report["project"]], overview[0]
for table in report["tables"]:
    rows = sheet(table["title"])
    assert rows[0] == table["columns"], table["title"] + ": header " + repr(rows[0])
    assert len(rows) - 1 == len(table["rows"]), table["title"] + ": rows"
    for cells, row in zip(rows[1:], table["rows"]):
        for title, cell in zip(rows[0], cells):
            value = row[title]
            if isinstance(value, str):
                assert cell == value, repr((table["title"], title, cell, value))
            elif value is None:
                assert cell == "", repr((table["title"], title, cell))
            else:
                shown = float(cell.rstrip("%"))
                assert abs(shown - value) < 0.005, repr((table["title"], title, cell, value))
summary = sheet("各专业页签汇总")
column = summary[0].index("已录入合价")
tabs = sum(float(r[column]) for r in summary[1:-1])
assert summary[-1][0] == "合计" and abs(float(summary[-1][column]) - tabs) < 0.005, summary[-1]
print("ok", len(report["tables"]))
)");
    const CResult check = Shell(work, "python3 check.py");
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "ok 8\n") << check.err;
}

TEST(QxhostReportTest, TheShellReportsTheSavedFilesOfTheActiveProject) {
    CWorkFolder work;
    // Before the save the report shows the files as saved, and says so.
    const CResult result = work.Script(
        "locate 1.1.1\n"
        "tab 建筑概算工程量\n"
        "dblclick id:YT1-5\n"
        "report\n"
        "expect YT1-5 | 人工挖基坑土方 坑深2m以内 | m3 | 186.4 | 52.36 | 9,759.90 | 未录入\n"
        "save\n"
        "report --csv r\n"
        "expect YT1-5 | 人工挖基坑土方 坑深2m以内 | m3 | 186.4 | 52.36 | 9,759.90 | 手动录入 | 1 | "
        "1.1.1 010101003001 挖基坑土方\n"
        "expect wrote 8 CSV files to\n"
        "toggle\n"
        "dblclick id:YT4-12\n"
        "save\n"
        "report --strict\n"
        "quit\n");
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_TRUE(Has(result.err, "has unsaved changes; the report is of the files as saved"))
        << result.err;
    EXPECT_TRUE(
        Has(result.err, "session.qxs:13: report: inconsistencies: 0, possibly entered twice: 1"))
        << result.err;
    EXPECT_TRUE(std::filesystem::exists(work.Path("r/quantities.csv")));

    const CResult wrong = work.Script("report --pdf r.pdf\nquit\n");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(
        Has(wrong.err, "usage: report [--html FILE] [--csv DIR] [--xlsx FILE] [--json] [--strict]"))
        << wrong.err;
}

// In a session `report --json` prints the document the program's report of the file gives.
TEST(QxhostReportTest, TheSessionsReportAsJsonIsTheProgramsReport) {
    CWorkFolder work;
    const CResult session = work.Script("report --json\nquit\n");
    ASSERT_EQ(session.status, 0) << session.err;
    const CResult program = work.Run(std::string("report ") + kBill + " --json");
    ASSERT_EQ(program.status, 0) << program.err;
    json fromSession = json::parse(session.out);
    json fromProgram = json::parse(program.out);
    // Each says when it was made.
    fromSession.erase("time");
    fromProgram.erase("time");
    EXPECT_EQ(fromSession, fromProgram);
}

TEST(QxhostReportTest, AFileThatDoesNotOpenIsNamed) {
    CWorkFolder work;
    const CResult missing = work.Run("report absent.tqd9");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Has(missing.err, "qxhost: cannot read the bill project absent.tqd9"))
        << missing.err;
    // The bill is still there and opens; the run fails on the estimate that belongs to it, before
    // any of the report is printed.
    std::filesystem::remove(work.Path(kEstimate));
    const CResult noEstimate = work.Run(std::string("report ") + kBill);
    EXPECT_EQ(noEstimate.status, 1);
    EXPECT_TRUE(Has(noEstimate.err, "qxhost: cannot read the estimate")) << noEstimate.err;
    EXPECT_TRUE(noEstimate.out.empty()) << noEstimate.out;
}

// What is no file is named for what it is, before anything is read (a FIFO would block), and a
// place the page or the CSV files cannot go is said in one line.
TEST(QxhostReportTest, WhatIsNoFileAndWhereNothingCanBeWrittenAreSaidInOneLine) {
    CWorkFolder work;
    ASSERT_EQ(::mkfifo(work.Path("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("loop", work.Path("loop"));
    struct Case {
        const char* name;
        std::string args;
        std::string error;
        // a FIFO, a device, a symbolic link or a name past 255 bytes: what Windows has not
        bool unixOnly = false;
    };
    const Case cases[] = {
        {"a folder", "report assist",
         "qxhost: cannot read the bill project assist: it is a folder\n"},
        {"a FIFO", "report fifo",
         "qxhost: cannot read the bill project fifo: it is not a regular file\n", true},
        {"a device", "report /dev/zero",
         "qxhost: cannot read the bill project /dev/zero: it is not a regular file\n", true},
        {"a symlink loop", "report loop/bill.tqd9",
         "qxhost: cannot read the bill project loop/bill.tqd9: Too many levels of symbolic "
         "links\n",
         true},
        {"a page below a file", std::string("report ") + kBill + " --html " + kEstimate + "/r.html",
         std::string("qxhost: cannot write the page ") + kEstimate + "/r.html: Not a directory\n"},
        {"a page onto a FIFO", std::string("report ") + kBill + " --html fifo",
         "qxhost: cannot write fifo: not a regular file\n", true},
        {"CSV files below a file", std::string("report ") + kBill + " --csv " + kEstimate + "/r",
         std::string("qxhost: cannot make the folder ") + kEstimate + "/r: Not a directory\n"},
        {"a plug-in that is no library", std::string("report ") + kBill + " --plugin /dev/zero",
         "qxhost: the plug-in does not load: cannot load bundle /dev/zero: it is not a regular "
         "file\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unixOnly && WindowsProgram()) {
            continue;
        }
        const CResult result = work.Run(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.error);
    }
    EXPECT_EQ(TempDir::Read(work.Path(kEstimate)), TempDir::Read(Examples() / kEstimate));
    EXPECT_TRUE(std::filesystem::is_fifo(work.Path("fifo")));
}

} // namespace

namespace {

// Two runs of `demo --pictures` write the same bytes, and the pictures the documentation shows
// are what a run writes now (the report's PNG too, when the browser that renders it is there).
TEST(QxhostReportTest, DemoPicturesComeOutTheSameOnEveryRunAndAsCommitted) {
    CWorkFolder work;
    for (const char* run : {"first", "second"}) {
        const CResult result = work.Run(std::string("demo --pictures ") + run);
        ASSERT_EQ(result.status, 0) << result.err;
    }
    const std::filesystem::path committed = std::filesystem::path(QX_SOURCE_DIR) / "docs/pictures";
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(work.Path("first"))) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string read = TempDir::Read(entry.path());
        const std::string bytes = WindowsProgram() ? LinuxPaths(read) : read;
        EXPECT_EQ(read, TempDir::Read(work.Path("second") / name));
        ASSERT_TRUE(std::filesystem::exists(committed / name));
        EXPECT_TRUE(bytes == TempDir::Read(committed / name))
            << "docs/pictures/" << name << " differs from what `qxhost demo --pictures` writes";
        ++compared;
    }
    EXPECT_GE(compared, 6);
}

} // namespace
