// The shown list as a script works it: selections by number, COLUMN=TEXT, ranges and all;
// scrolling it and the bill tree; widening a column; dragging the selection; and the errors.
#include "QxhostRun.h"

using namespace qxhosttest;

namespace {

// The 建筑概算工程量 tab of 1.1.1: two layer rows, then YT1-5, C01020301, F001, 1.2, YT5-3.
constexpr char kOpening[] = "locate 1.1.1\ntab 建筑概算工程量\n";

TEST(QxhostListTest, SelectionsOfEveryFormAreMadeAtOnceAndPrintedWithRanges) {
    struct Case {
        const char* lines;
        const char* printed;
    } const cases[] = {
        {"select 3", "selected: 3\n"},
        {"select 编码=C01020301", "selected: 4\n"},
        {"select 3-7", "selected: 3-7\n"},
        {"select 编码=YT5-3..编码=C01020301", "selected: 4-7\n"},
        {"select 3 5", "selected: 3 5\n"},
        {"select all", "selected: 1-7\n"},
        {"select 3-7\nselect --toggle 5 编码=YT1-5", "selected: 4 6 7\n"},
        {"select id:YT1-5 7", "selected: 3 7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CWorkFolder work;
        const CResult result = work.Script(std::string(kOpening) + c.lines + "\nquit --discard\n");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(result.out.ends_with(c.printed)) << result.out;
    }
}

TEST(QxhostListTest, ScrollColumnAndDragOfTheSelectionWork) {
    CWorkFolder work;
    const CResult result = work.Script(std::string(kOpening) +
                                       "scroll end\nscroll -3\nscroll 编码=F001\n"
                                       "column 名称 40\nselect 3-4\ndrag --selected --onto bill\n"
                                       "scroll tree end\nquit --discard\n");
    EXPECT_EQ(result.status, 0) << result.err;
    // Seven rows all fit the list: it does not scroll.
    EXPECT_TRUE(Has(result.out, "rows 1-7 of 7 in view\nrows 1-7 of 7 in view\n")) << result.out;
    EXPECT_TRUE(Has(result.out, "column 名称: 40 px\n")) << result.out;
    // Both selected rows are entered by the one drag.
    EXPECT_TRUE(Has(result.out, "dropped on the bill view\n")) << result.out;
    EXPECT_TRUE(Has(result.out, "\nrows: 5 (were 7)\n")) << result.out;
    for (const char* code : {"YT1-5 ", "C01020301 "}) {
        EXPECT_TRUE(Has(result.out, std::string("\n") + code)) << result.out;
    }
    EXPECT_TRUE(Has(result.out, "tree lines 1-")) << result.out;
}

TEST(QxhostListTest, ADragOfSeveralNamedRowsEntersEachOfThem) {
    CWorkFolder work;
    const CResult result =
        work.Script(std::string(kOpening) + "drag id:YT1-5 id:C01020301 --onto bill\nsave\nquit\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Has(result.out, "dropped on the bill view\n")) << result.out;
    EXPECT_TRUE(Has(result.out, "\nrows: 5 (were 7)\n")) << result.out;
    EXPECT_EQ(work.XPath("substation-bill.tqd9",
                         "count(//BillItem[@code='010101003001']/Wastage[@kind='entered'])"),
              "2");
}

TEST(QxhostListTest, RowsAndWidthsThatNameNothingFailTheLine) {
    struct Case {
        const char* line;
        int status;
        const char* error;
    } const cases[] = {
        {"select 3-99", 1, "no row 99 (the list has 7 rows)"},
        {"select 编码=YT1-5..编码=NONE", 1, "no row shows 编码=NONE"},
        {"select 名字=X", 1, "the list has no column 名字"},
        {"scroll 0", 1, "no row 0"},
        {"scroll 1 2", 2, "usage: scroll [tree] N|+N|-N|ROW|end"},
        {"scroll tree x", 2, "usage: scroll tree N|+N|-N|end"},
        {"column 名称 wide", 1, "a column width is a number of pixels"},
        {"column 99 40", 1, "the list has no column 99"},
        {"drag --selected 3", 2, "usage: drag N...|--selected [--onto bill|self]"},
        {"drag --selected", 1, "no row is selected to drag"},
        {"drag id:NONE", 1, "no row has the id or code NONE"},
        {"select 编码", 1, "\"编码\" names no row: give a number or COLUMN=TEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CWorkFolder work;
        const CResult result = work.Script(std::string(kOpening) + c.line + "\nquit --discard\n");
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_TRUE(Has(result.err, c.error)) << result.err;
        // A failing line prints nothing of what it would have done.
        EXPECT_FALSE(Has(result.out, "selected:")) << result.out;
    }
}

} // namespace
