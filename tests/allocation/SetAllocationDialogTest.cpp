// The set-allocation dialog: ticks through the host's allocator, the cap rule, order, closing.
#include "AllocationTestHost.h"
#include "DialogTestSupport.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "refhost/platform/Paths.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Shell.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace allocationtest;
using plinthar::listctrl::CListCtrlDriver;
using rcp::application::Window;
using rcp::swt::refhost::ScriptedDriver;
using refhost::model::CGroupwareComponent;
using refhost::model::CProjectBuilder;
using refhost::model::Values;

namespace {

// The titles are the keys by which the scripted driver finds the window a script belongs to, so
// they must match the dialogs' captions exactly.
constexpr const wchar_t* kMainTitle = L"录入未转换组件";
constexpr const wchar_t* kSetTitle = L"设置分摊量";

// One unconverted component of `category` with one sub-item, and one bill component with a
// sub-item per entry of `billRows` (name, type and parameters).
struct BillRow {
    const wchar_t* name;
    const wchar_t* type;
    Values params;
    // Lets a row start out as already used: it names the unconverted sub-item's identifier and the
    // amount taken, so no tick is needed to reach that state.
    Values attributes;
};
// The category selects the unit: the caps category is counted in pits, that is bases times pits
// per base, and the earthing category in bases. The sub-item's type is compared with the rows'
// types when they are ranked.
CProjectBuilder OneComponent(const wchar_t* category, const wchar_t* type, const Values& params,
                             const std::vector<BillRow>& billRows) {
    CProjectBuilder builder;
    builder.HeaderAttribute(L"清单规范", L"2014版");
    CGroupwareComponent* component = builder.AddComponent(true, category, L"");
    builder.AddSubItem(component, L"概算子项", type, 1, params);
    CGroupwareComponent* bill = builder.AddComponent(false, category, L"清单组件");
    for (const BillRow& row : billRows) {
        builder.AddSubItem(bill, row.name, row.type, 1, row.params, row.attributes);
    }
    return builder;
}

// The main dialog's script: click the one sub-item's link, then cancel.
void OpenTheSubItem(ScriptedDriver& driver) {
    // The script clicks the link that leads to the set-allocation dialog, whose own script each
    // test registers under the other title. Cancel then closes the main dialog, so its OK path
    // plays no part in these tests.
    driver.onWindow(kMainTitle, [](Window& window) {
        ClickCell(ListOf(window), L"组件名称", L"概算子项", L"操作");
        Press(window, L"取消");
    });
}

} // namespace

TEST(SetAllocationDialogTest, CapTicksAreRefusedBeyondTheRemainingPitsAndUnticksGiveBack) {
    CWorkbenchHost host;
    // 2 bases of 3 pits give 6 pits to hand out. The rows ask for 4, 4 and 2 pits per base, and
    // the last one states no figure.
    CProjectBuilder builder =
        OneComponent(L"保护帽", L"直线塔", {{L"基数", L"2"}, {L"坑数", L"3"}},
                     {{L"甲", L"直线塔", {{L"基数", L"1"}, {L"每基坑数", L"4"}}, {}},
                      {L"乙", L"直线塔", {{L"基数", L"1"}, {L"每基坑数", L"4"}}, {}},
                      {L"丙", L"直线塔", {{L"基数", L"1"}, {L"每基坑数", L"2"}}, {}},
                      {L"丁", L"直线塔", {{L"基数", L"1"}}, {}}});
    host.Open(builder, "caps.tqd9");
    ScriptedDriver driver;
    OpenTheSubItem(driver);
    driver.onWindow(kSetTitle, [&](Window& window) {
        auto& list = ListOf(window);
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :6");
        // 6 pits hold one whole base of 4, so one base moves: the row's count goes from 1 to 2 and
        // 2 pits remain.
        ClickCell(list, L"清单名称", L"甲", L"分摊");
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :2");
        EXPECT_EQ(Cell(list, L"清单名称", L"甲", L"分摊"), L"1");
        EXPECT_EQ(Cell(list, L"清单名称", L"甲", L"基数"), L"2");
        // Per-base 4 with 2 pits left, and no per-base count at all: refused, nothing changes.
        ClickCell(list, L"清单名称", L"乙", L"分摊");
        ClickCell(list, L"清单名称", L"丁", L"分摊");
        EXPECT_EQ(Cell(list, L"清单名称", L"乙", L"分摊"), L"0");
        EXPECT_EQ(Cell(list, L"清单名称", L"丁", L"分摊"), L"0");
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :2");
        // Needs exactly the 2 pits that are left, which shows that the limit itself is still
        // allowed.
        ClickCell(list, L"清单名称", L"丙", L"分摊");
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :0");
        // Unticking takes back what that row took and keeps the rows as they stand.
        const std::vector<CString> before = Rows(list);
        ClickCell(list, L"清单名称", L"甲", L"分摊");
        // The 4 pits taken by this row come back on top of 0, while the 2 taken by the other row
        // stay allocated.
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :4");
        EXPECT_EQ(Cell(list, L"清单名称", L"甲", L"分摊"), L"0");
        EXPECT_EQ(Cell(list, L"清单名称", L"甲", L"基数"), L"1");
        // The key still ends in 002, the count after the tick, although the base count is 1 again:
        // unticking does not recompute it.
        EXPECT_EQ(Cell(list, L"清单名称", L"甲", L"排序"), L"02002");
        EXPECT_EQ(Rows(list).size(), before.size());
        Press(window, L"关闭");
    });
    // One answer for each refused tick, queued before the dialogs run because the boxes come up
    // while they are open. Closing adds no box, since there are unused rows.
    driver.answer(IDOK).answer(IDOK);
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    const std::vector<CString> refused(
        2, L"录入组件|保护帽剩余坑数小于当前清单组件的每基坑数，无法继续勾选分摊！");
    EXPECT_EQ(Boxes(), refused);
    for (const auto& box : rcp::swt::refhost::MessageBoxes()) {
        EXPECT_EQ(box.icon(), MB_ICONINFORMATION);
        // The boxes belong to the set-allocation dialog and not to the main dialog beneath it.
        EXPECT_EQ(box.ownerTitle, kSetTitle);
    }
}

TEST(SetAllocationDialogTest, RowsAreOrderedByLevelThenCountAndReorderAfterATickOnly) {
    CWorkbenchHost host;
    // The rows are created out of order, and the lowest level has a count of 12, more than the 7
    // and 5 of the middle level. Sorting by count alone would therefore give a different result.
    CProjectBuilder builder = OneComponent(L"接地装置", L"直线塔", {{L"基数", L"10"}},
                                           {{L"转角", L"转角塔", {{L"基数", L"12"}}, {}},
                                            {L"耐张五", L"耐张塔", {{L"基数", L"5"}}, {}},
                                            {L"直线", L"直线塔", {{L"基数", L"12"}}, {}},
                                            {L"耐张七", L"耐张塔", {{L"相数", L"7"}}, {}}});
    host.Open(builder, "order.tqd9");
    auto order = [](const auto& list) {
        std::vector<CString> keys;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            // Reads the keys from top to bottom, so the returned list is the displayed order
            // itself.
            keys.push_back(list.GetItemText(row, CListCtrlDriver::FindColumn(list, L"排序")));
        }
        return keys;
    };
    ScriptedDriver driver;
    OpenTheSubItem(driver);
    driver.onWindow(kSetTitle, [&](Window& window) {
        auto& list = ListOf(window);
        // A key is two digits of level followed by three of count, highest first. The row whose
        // type equals the sub-item's gets level 02, so 12 bases read 02012, while the same 12 at
        // level 00 come last.
        EXPECT_EQ(order(list), (std::vector<CString>{L"02012", L"01007", L"01005", L"00012"}));
        // refhost::platform::PathFromUtf8("相数") stands in for a missing "基数" in both columns.
        EXPECT_EQ(Cell(list, L"清单名称", L"耐张七", L"基数"), L"7");
        EXPECT_EQ(Cell(list, L"清单名称", L"耐张七", L"相数"), L"7");
        ClickCell(list, L"清单名称", L"耐张五", L"分摊");
        // All 10 bases go to this row: 5 plus 10 is 15, so its key becomes 01015. It passes 01007
        // but stays below 02012, because level outranks count.
        EXPECT_EQ(order(list), (std::vector<CString>{L"02012", L"01015", L"01007", L"00012"}));
        ClickCell(list, L"清单名称", L"耐张五", L"分摊");
        EXPECT_EQ(Cell(list, L"清单名称", L"耐张五", L"基数"), L"5");
        // The base count is back at 5, yet key and position stay as the tick left them, so the row
        // does not jump away when it is unticked.
        EXPECT_EQ(order(list), (std::vector<CString>{L"02012", L"01015", L"01007", L"00012"}));
        Press(window, L"关闭");
    });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
}

TEST(SetAllocationDialogTest, ClosingSaysSoWhenEveryRowIsUsedAndCountsDifferFromWhatIsAllocated) {
    const CString usedUp = L"提示|清单组件已全部分摊完毕，剩余未分摊的基数请自行录入。";
    struct Case {
        const char* name;
        const wchar_t* category;
        Values params;
        std::vector<BillRow> rows;
        bool tickFirst;
        bool closeBox;
        // The boxes expected while closing, in order. The same list decides how many answers are
        // queued.
        std::vector<CString> boxes;
    };
    // The box needs two things: all rows used and an amount left over. In the fourth case a cap
    // has 2 bases of 4 pits, 8 in all, with 2 allocated; judged in bases, 2 of 2 would look
    // finished and the box would be missing. The fifth leaves 4 of 5 bases. Both link the row to
    // the sub-item through the shared identifier {U1}.
    const Case cases[] = {
        {"all allocated",
         L"接地装置",
         {{L"基数", L"3"}},
         {{L"甲", L"接地", {{L"基数", L"1"}}, {}}},
         true,
         false,
         {}},
        {"a row left unused",
         L"接地装置",
         {{L"基数", L"3"}},
         {{L"甲", L"接地", {{L"基数", L"1"}}, {}}, {L"乙", L"接地", {{L"基数", L"1"}}, {}}},
         true,
         true,
         {}},
        // Caps are judged in pits, as their remaining label counts them.
        {"a cap fully apportioned",
         L"保护帽",
         {{L"基数", L"2"}, {L"坑数", L"4"}},
         {{L"甲", L"接地", {{L"基数", L"1"}, {L"每基坑数", L"4"}}, {}}},
         true,
         false,
         {}},
        {"a cap with as many pits allocated as it has bases",
         L"保护帽",
         {{L"基数", L"2"},
          {L"坑数", L"4"},
          {L"已分摊基数", L"2"},
          {L"未转换组件唯一标识符", L"{U1}"}},
         {{L"甲",
           L"接地",
           {{L"基数", L"2"}, {L"每基坑数", L"2"}},
           {{L"已分摊组件集合", L"{U1}"}, {L"分摊明细", L"{U1}=2"}}}},
         false,
         false,
         {usedUp}},
        {"every row used, bases left",
         L"接地装置",
         {{L"基数", L"5"}, {L"已分摊基数", L"1"}, {L"未转换组件唯一标识符", L"{U1}"}},
         {{L"甲",
           L"接地",
           {{L"基数", L"2"}},
           {{L"已分摊组件集合", L"{U1}"}, {L"分摊明细", L"{U1}=1"}}}},
         false,
         true,
         {usedUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Host, project and driver are new for each case. The last two cases expect one box each,
        // so a box recorded by an earlier case must not be counted again.
        CWorkbenchHost host;
        CProjectBuilder builder = OneComponent(c.category, L"接地", c.params, c.rows);
        host.Open(builder, "closing.tqd9");
        ScriptedDriver driver;
        OpenTheSubItem(driver);
        driver.onWindow(kSetTitle, [&](Window& window) {
            if (c.tickFirst) {
                ClickCell(ListOf(window), L"清单名称", L"甲", L"分摊");
            }
            if (c.closeBox) {
                // The shell's close box and the button have to run the same check, so the cases
                // that expect the message use one way each.
                window.getShell()->closeBox();
            } else {
                Press(window, L"关闭");
            }
            // Checked inside the script, right after closing: by then the message has been
            // answered and must not have kept the window open.
            EXPECT_FALSE(window.isOpen());
        });
        // Queued before the dialogs open. A case without expected boxes queues nothing.
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            driver.answer(IDOK);
        }
        ShowUnConvComponents(host.Workbench());
        EXPECT_EQ(driver.verify(), std::vector<CString>{});
        EXPECT_EQ(Boxes(), c.boxes);
        for (const auto& box : rcp::swt::refhost::MessageBoxes()) {
            EXPECT_EQ(box.icon(), MB_ICONINFORMATION);
            EXPECT_EQ(box.buttons(), MB_OK);
            EXPECT_EQ(box.ownerTitle, kSetTitle);
        }
    }
}

TEST(SetAllocationDialogTest, OverAllocatedLeavesTheLabelEmptyAndRefusesEveryCapTick) {
    CWorkbenchHost host;
    // 2 bases of 3 pits are 6, but 9 are recorded as allocated, so the remainder is 3 below zero.
    CProjectBuilder builder = OneComponent(
        L"保护帽", L"直线塔", {{L"基数", L"2"}, {L"坑数", L"3"}, {L"已分摊基数", L"9"}},
        {{L"甲", L"直线塔", {{L"基数", L"1"}, {L"每基坑数", L"1"}}, {}}});
    host.Open(builder, "over.tqd9");
    ScriptedDriver driver;
    OpenTheSubItem(driver);
    driver.onWindow(kSetTitle, [&](Window& window) {
        // A remainder below zero is not shown as a negative number; the label's text is empty.
        EXPECT_EQ(LabelText(window, 1), L"");
        // Even a row that needs a single pit per base is refused, so the smallest request already
        // exceeds what is left.
        ClickCell(ListOf(window), L"清单名称", L"甲", L"分摊");
        EXPECT_EQ(Cell(ListOf(window), L"清单名称", L"甲", L"分摊"), L"0");
        Press(window, L"关闭");
    });
    // For the refused tick. Closing needs no answer, because the only row is still unused.
    driver.answer(IDOK);
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    EXPECT_EQ(Boxes(),
              std::vector<CString>{
                  L"录入组件|保护帽剩余坑数小于当前清单组件的每基坑数，无法继续勾选分摊！"});
}

TEST(SetAllocationDialogTest, EditingAnotherColumnNeitherApportionsNorRecountsTheRest) {
    CWorkbenchHost host;
    // A list style with an editable text column beside the tick column.
    const std::filesystem::path config = host.scratch.Folder() / "assist" /
                                         refhost::platform::PathFromUtf8("概算转清单配置") /
                                         refhost::platform::PathFromUtf8("录入未转换组件配置.xml");
    std::ofstream(config, std::ios::binary) << R"(<?xml version="1.0" encoding="utf-8"?>
<GSToBillConfig>
  <ListStyle name="概算接地装置">
    <Column name="组件名称"/><Column name="操作" kind="link"/>
  </ListStyle>
  <ListStyle name="清单接地">
    <Column name="分摊" kind="check" editable="true"/>
    <Column name="清单名称"/><Column name="备注" editable="true"/>
  </ListStyle>
</GSToBillConfig>)";
    CProjectBuilder builder = OneComponent(L"接地装置", L"接地", {{L"基数", L"3"}},
                                           {{L"甲", L"接地", {{L"基数", L"1"}}, {}}});
    refhost::workbench::CBillEditor* editor = host.Open(builder, "edit.tqd9");
    ScriptedDriver driver;
    OpenTheSubItem(driver);
    driver.onWindow(kSetTitle, [&](Window& window) {
        auto& list = ListOf(window);
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊基数 :3");
        EXPECT_TRUE(
            CListCtrlDriver::EditCell(list, 0, CListCtrlDriver::FindColumn(list, L"备注"), L"1"));
        EXPECT_EQ(Cell(list, L"清单名称", L"甲", L"分摊"), L"0");
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊基数 :3");
        Press(window, L"关闭");
    });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    EXPECT_EQ(Param(editor->Project().GetUnconvertedComponents()[0]->GetSubItems()->GetAt(0),
                    L"已分摊基数"),
              L"<absent>");
}

TEST(SetAllocationDialogTest, TheTickRuleReadsPitsFirstWhileThePerBaseColumnNeverDoes) {
    CWorkbenchHost host;
    // 2 bases of 3 pits leave 6 to hand out. The row states two different figures, 5 and 2, so the
    // result reveals which one was used.
    CProjectBuilder builder = OneComponent(
        L"保护帽", L"直线塔", {{L"基数", L"2"}, {L"坑数", L"3"}},
        {{L"甲", L"直线塔", {{L"基数", L"1"}, {L"坑数", L"5"}, {L"每基坑数", L"2"}}, {}}});
    host.Open(builder, "pits.tqd9");
    ScriptedDriver driver;
    OpenTheSubItem(driver);
    driver.onWindow(kSetTitle, [&](Window& window) {
        auto& list = ListOf(window);
        // The column shows the per-base parameter and ignores the 5, even though the tick below
        // calculates with the 5.
        EXPECT_EQ(Cell(list, L"清单名称", L"甲", L"每基坑数"), L"2");
        // 5 pits per base fit into 6: one base moves, one pit is left.
        ClickCell(list, L"清单名称", L"甲", L"分摊");
        EXPECT_EQ(Cell(list, L"清单名称", L"甲", L"分摊"), L"1");
        // 6 less 5 leaves 1. Had the tick used the displayed 2, three bases would have fitted and
        // nothing would remain.
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :1");
        Press(window, L"关闭");
    });
    // Every row is used with bases left over: closing says so.
    driver.answer(IDOK);
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    EXPECT_EQ(Boxes(),
              std::vector<CString>{L"提示|清单组件已全部分摊完毕，剩余未分摊的基数请自行录入。"});
}
