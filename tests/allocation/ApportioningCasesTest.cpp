// Apportioning cases that once lost or corrupted records, each through the dialogs and checked on
// the saved project after OK, after undo, after redo and after reopening.
#include "AllocationTestHost.h"
#include "DialogTestSupport.h"
#include "orvane/CXmlDocument.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Shell.h"

#include <functional>
#include <gtest/gtest.h>

using namespace allocationtest;
using orvane::access::CXmlElement;
using rcp::application::Window;
using rcp::swt::refhost::ScriptedDriver;
using refhost::model::CGroupwareComponent;
using refhost::model::CProjectBuilder;

namespace {

// Runs complete apportioning sessions through the plug-in's dialogs and checks what ends up in the
// project file. Each table entry names a function that builds a project, the clicks to make, the
// message boxes to expect and the records to compare. The test opens the project in a new
// workbench host, scripts the dialogs, confirms them, and then saves and checks after OK, undo,
// redo and reopening. Undo has to bring back the earlier values, and the other three stages share
// the later ones.
constexpr const wchar_t* kMainTitle = L"录入未转换组件";
constexpr const wchar_t* kSetTitle = L"设置分摊量";
constexpr const wchar_t* kId = L"未转换组件唯一标识符";
// Has to match the text that SavedRecord returns for a missing entry, so that the table can demand
// absence.
constexpr const wchar_t* kAbsent = L"<absent>";

// A tick or an untick in "设置分摊量" and the remaining label it leaves.
struct Tick {
    const wchar_t* billSubItem;
    // The state expected after the click. The click only toggles, so the row must be in the
    // opposite state beforehand.
    bool ticked;
    const wchar_t* label;
};

// One "分摊" link of the tab at `tab` (from 0): the rows it offers and the ticks made there.
struct Apportioning {
    // The number also selects the list to click in, so it has to follow the order of the tabs in
    // the main window.
    int tab;
    const wchar_t* subItem;
    const wchar_t* firstLabel;
    // The complete set of rows: the test compares the count as well as the names, but not the
    // order.
    std::vector<const wchar_t*> rows;
    // Carried out in order; each label assumes that the ticks before it have been made.
    std::vector<Tick> ticks;
};

// A record of the saved file: the only sub-item of that name, its Param or Attribute, the value
// before OK (and after undo) and after OK (and after redo and reopening).
struct Record {
    const wchar_t* subItem;
    const wchar_t* kind;
    const wchar_t* name;
    // Use kAbsent where the entry must not exist at all, which is different from an entry with an
    // empty value.
    const wchar_t* before;
    const wchar_t* after;
};

struct Case {
    const char* name;
    std::function<void(CProjectBuilder&)> build;
    std::vector<Apportioning> work;
    // The full list of expected message boxes. Each one is answered with OK, and any further box
    // makes the case fail.
    std::vector<CString> boxes;
    std::vector<Record> records;
};

// Earthing components: unconverted sub-items of 3 and 5 bases, bill sub-items with none yet.
void TwoEarthingComponents(CProjectBuilder& builder) {
    CGroupwareComponent* first = builder.AddComponent(true, L"接地装置", L"");
    // The identifiers are fixed by hand, so that records built from them, such as "{U-A}=3", can
    // be written down in the table.
    builder.AddSubItem(first, L"接地甲", L"接地", 1, {{L"基数", L"3"}, {kId, L"{U-A}"}});
    CGroupwareComponent* second = builder.AddComponent(true, L"接地装置", L"");
    builder.AddSubItem(second, L"接地乙", L"接地", 1, {{L"基数", L"5"}, {kId, L"{U-B}"}});
    CGroupwareComponent* bill = builder.AddComponent(false, L"接地装置", L"铁塔接地");
    // Starting from 0 bases, whatever the bill sub-item holds afterwards comes from the ticks
    // alone.
    builder.AddSubItem(bill, L"清单接地一", L"接地", 1, {{L"基数", L"0"}});
    builder.AddSubItem(bill, L"清单接地二", L"接地", 2, {{L"基数", L"0"}});
}

// An earlier session apportioned 3 of 5 bases onto the one bill sub-item and confirmed it.
void HalfApportionedEarthing(CProjectBuilder& builder) {
    CGroupwareComponent* component = builder.AddComponent(true, L"接地装置", L"");
    // 5 bases with 3 already allocated open with 2 remaining. The untick gives the 3 back, so the
    // label returns to 5 and the bill sub-item falls from 3 to 0.
    builder.AddSubItem(component, L"接地甲", L"接地", 1,
                       {{L"基数", L"5"}, {kId, L"{U-A}"}, {L"已分摊基数", L"3"}});
    CGroupwareComponent* bill = builder.AddComponent(false, L"接地装置", L"铁塔接地");
    builder.AddSubItem(bill, L"清单接地一", L"接地", 1, {{L"基数", L"3"}},
                       {{L"已分摊组件集合", L"{U-A}"},
                        {L"已分摊确认集合", L";{U-A}_确认"},
                        {L"分摊明细", L"{U-A}=3"}});
}

// Two bill components of the same category and the same name, one sub-item each.
void TwinBillComponents(CProjectBuilder& builder) {
    CGroupwareComponent* component = builder.AddComponent(true, L"接地装置", L"");
    builder.AddSubItem(component, L"接地甲", L"接地", 1, {{L"基数", L"4"}, {kId, L"{U-A}"}});
    // The two bill components match in category and name, so only their identity can tell them
    // apart. The tick goes to the second one's sub-item, and the first must keep its 0.
    CGroupwareComponent* first = builder.AddComponent(false, L"接地装置", L"铁塔接地");
    builder.AddSubItem(first, L"清单接地一", L"接地", 1, {{L"基数", L"0"}});
    CGroupwareComponent* second = builder.AddComponent(false, L"接地装置", L"铁塔接地");
    builder.AddSubItem(second, L"清单接地二", L"接地", 1, {{L"基数", L"0"}});
}

// A cap of 3 bases of 2 pits and two bill caps of 4 and of 2 pits a base.
void CapOfSixPits(CProjectBuilder& builder) {
    CGroupwareComponent* component = builder.AddComponent(true, L"保护帽", L"");
    builder.AddSubItem(component, L"帽甲", L"直线塔", 1,
                       {{L"基数", L"3"}, {L"坑数", L"2"}, {kId, L"{U-A}"}});
    CGroupwareComponent* bill = builder.AddComponent(false, L"保护帽", L"铁塔保护帽");
    // The 6 pits are used up in whole bases: the first cap takes one base of 4 and leaves 2, the
    // second takes one base of 2 and leaves 0. Each bill sub-item therefore gains 1 base, while
    // the allocation details record the pits, 4 and 2.
    builder.AddSubItem(bill, L"清单帽一", L"直线塔", 1, {{L"基数", L"0"}, {L"每基坑数", L"4"}});
    builder.AddSubItem(bill, L"清单帽二", L"直线塔", 2, {{L"基数", L"0"}, {L"每基坑数", L"2"}});
}

// 10^9 bases of 10^9 pits onto a bill cap that already has 10^9 bases of 10^9 pits.
void CapAtTenToTheNine(CProjectBuilder& builder) {
    CGroupwareComponent* component = builder.AddComponent(true, L"保护帽", L"");
    builder.AddSubItem(component, L"帽甲", L"直线塔", 1,
                       {{L"基数", L"1000000000"}, {L"坑数", L"1000000000"}, {kId, L"{U-A}"}});
    CGroupwareComponent* bill = builder.AddComponent(false, L"保护帽", L"铁塔保护帽");
    // One tick takes all 10^18 pits, which at 10^9 pits a base is 10^9 bases. Added to the 10^9
    // already there, this gives the expected 2000000000. The pit count is far beyond 32 bits and
    // also beyond what a double holds exactly in general.
    builder.AddSubItem(bill, L"清单帽一", L"直线塔", 1,
                       {{L"基数", L"1000000000"}, {L"每基坑数", L"1000000000"}});
}

// Only the listed records are compared. The completion mark is expected where nothing remains, and
// is absent after the untick, which keeps the allocated count as "0" instead of removing it. No
// case expects a message box; that matters most for the two cap cases, where every row is ticked
// and the counts must match exactly in pits for the dialog to close silently.
const Case kCases[] = {
    {"two unconverted components of one category each go back to their own",
     TwoEarthingComponents,
     {{0,
       L"接地甲",
       L"剩余分摊基数 :3",
       {L"清单接地一", L"清单接地二"},
       {{L"清单接地一", true, L"剩余分摊基数 :0"}}},
      {1,
       L"接地乙",
       L"剩余分摊基数 :5",
       {L"清单接地一", L"清单接地二"},
       {{L"清单接地二", true, L"剩余分摊基数 :0"}}}},
     {},
     {{L"接地甲", L"Param", kId, L"{U-A}", L"{U-A}"},
      {L"接地甲", L"Param", L"已分摊基数", kAbsent, L"3"},
      {L"接地甲", L"Param", L"已分摊完成", kAbsent, L"1"},
      {L"接地乙", L"Param", kId, L"{U-B}", L"{U-B}"},
      {L"接地乙", L"Param", L"已分摊基数", kAbsent, L"5"},
      {L"接地乙", L"Param", L"已分摊完成", kAbsent, L"1"},
      {L"清单接地一", L"Param", L"基数", L"0", L"3"},
      {L"清单接地一", L"Attribute", L"分摊明细", kAbsent, L"{U-A}=3"},
      {L"清单接地一", L"Attribute", L"已分摊确认集合", kAbsent, L";{U-A}_确认"},
      {L"清单接地二", L"Param", L"基数", L"0", L"5"},
      {L"清单接地二", L"Attribute", L"分摊明细", kAbsent, L"{U-B}=5"},
      {L"清单接地二", L"Attribute", L"已分摊确认集合", kAbsent, L";{U-B}_确认"}}},
    {"an untick that empties the set clears its confirmation",
     HalfApportionedEarthing,
     {{0,
       L"接地甲",
       L"剩余分摊基数 :2",
       {L"清单接地一"},
       {{L"清单接地一", false, L"剩余分摊基数 :5"}}}},
     {},
     {{L"接地甲", L"Param", L"已分摊基数", L"3", L"0"},
      {L"接地甲", L"Param", L"已分摊完成", kAbsent, kAbsent},
      {L"清单接地一", L"Param", L"基数", L"3", L"0"},
      {L"清单接地一", L"Attribute", L"已分摊组件集合", L"{U-A}", L""},
      {L"清单接地一", L"Attribute", L"已分摊确认集合", L";{U-A}_确认", L""},
      {L"清单接地一", L"Attribute", L"分摊明细", L"{U-A}=3", L""}}},
    {"bill components of one category and name are two components, each offered once",
     TwinBillComponents,
     {{0,
       L"接地甲",
       L"剩余分摊基数 :4",
       {L"清单接地一", L"清单接地二"},
       {{L"清单接地二", true, L"剩余分摊基数 :0"}}}},
     {},
     {{L"接地甲", L"Param", L"已分摊基数", kAbsent, L"4"},
      {L"清单接地一", L"Param", L"基数", L"0", L"0"},
      {L"清单接地一", L"Attribute", L"已分摊确认集合", kAbsent, kAbsent},
      {L"清单接地二", L"Param", L"基数", L"0", L"4"},
      {L"清单接地二", L"Attribute", L"分摊明细", kAbsent, L"{U-A}=4"},
      {L"清单接地二", L"Attribute", L"已分摊确认集合", kAbsent, L";{U-A}_确认"}}},
    {"a cap apportioned completely with every row ticked closes silently",
     CapOfSixPits,
     {{0,
       L"帽甲",
       L"剩余分摊坑数 :6",
       {L"清单帽一", L"清单帽二"},
       {{L"清单帽一", true, L"剩余分摊坑数 :2"}, {L"清单帽二", true, L"剩余分摊坑数 :0"}}}},
     {},
     {{L"帽甲", L"Param", L"已分摊基数", kAbsent, L"6"},
      {L"帽甲", L"Param", L"已分摊完成", kAbsent, L"1"},
      {L"清单帽一", L"Param", L"基数", L"0", L"1"},
      {L"清单帽一", L"Attribute", L"分摊明细", kAbsent, L"{U-A}=4"},
      {L"清单帽二", L"Param", L"基数", L"0", L"1"},
      {L"清单帽二", L"Attribute", L"分摊明细", kAbsent, L"{U-A}=2"}}},
    {"counts at 10^9 bases of 10^9 pits stay exact",
     CapAtTenToTheNine,
     {{0,
       L"帽甲",
       L"剩余分摊坑数 :1000000000000000000",
       {L"清单帽一"},
       {{L"清单帽一", true, L"剩余分摊坑数 :0"}}}},
     {},
     {{L"帽甲", L"Param", L"已分摊基数", kAbsent, L"1000000000000000000"},
      {L"帽甲", L"Param", L"已分摊完成", kAbsent, L"1"},
      {L"清单帽一", L"Param", L"基数", L"1000000000", L"2000000000"},
      {L"清单帽一", L"Attribute", L"分摊明细", kAbsent, L"{U-A}=1000000000000000000"},
      {L"清单帽一", L"Attribute", L"已分摊确认集合", kAbsent, L";{U-A}_确认"}}},
};

// The parameter list of the tab at `tab`, which it selects.
plinthar::listctrl::AtlStandardTreeListCtrl& ShowTab(Window& window, int tab) {
    // The tab is selected before its list is used. The window must contain a tab folder, because
    // the result of the search is used directly.
    rcp::swt::refhost::FindByType<rcp::swt::widgets::CTabFolder>(*window.getShell())
        ->setSelection(tab);
    // Each tab accounts for two lists in the window, with the parameter list first: tab 0 uses
    // list 0 and tab 1 uses list 2.
    return ListOf(window, 2 * tab);
}

// Each record's before (or after) value in the project file at `path`.
void CheckRecords(const CString& path, const std::vector<Record>& records, bool after) {
    orvane::access::CXmlDocument saved;
    // A fatal assertion in this helper leaves only the helper, so the caller still goes on to its
    // next stage.
    ASSERT_TRUE(saved.LoadFile(path));
    for (const Record& record : records) {
        SCOPED_TRACE(CString(record.subItem).ToUtf8() + " " + CString(record.name).ToUtf8());
        const std::vector<CXmlElement> found =
            SavedSubItems(saved.GetElementRoot(), record.subItem);
        // Requiring exactly one match catches a sub-item that was lost as well as one that was
        // written twice.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(SavedRecord(found[0], record.kind, record.name),
                  CString(after ? record.after : record.before));
    }
}

} // namespace

TEST(ApportioningCasesTest, EachCaseKeepsItsRecordsThroughOkUndoRedoAndReopening) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new host for each case gives it its own scratch folder and workbench, so no records or
        // undo steps carry over.
        CWorkbenchHost host;
        CProjectBuilder builder;
        builder.HeaderAttribute(L"清单规范", L"2014版");
        c.build(builder);
        refhost::workbench::CBillEditor* editor = host.Open(builder, "case.tqd9");
        // Inside the test body a fatal assertion ends the whole test, including the cases that
        // have not run yet.
        ASSERT_NE(editor, nullptr);
        // The path is kept as a separate value because it is needed again after the editor has
        // been closed.
        const CString path = editor->Project().GetFilePath();

        // The handlers are registered first, since showing the dialog below is what makes them
        // run. They capture by reference, which works because the table and this scope outlive the
        // driver.
        ScriptedDriver driver;
        driver.onWindow(kMainTitle, [&](Window& window) {
            for (const Apportioning& work : c.work) {
                // Finds the row by its component name and clicks its 操作 cell, which brings up the
                // second dialog. The handlers registered below serve that dialog while this one is
                // still open.
                ClickCell(ShowTab(window, work.tab), L"组件名称", work.subItem, L"操作");
            }
            // Confirms all tabs together, so the work of every tab reaches the project through a
            // single OK.
            Press(window, L"确定");
        });
        for (const Apportioning& work : c.work) {
            // One handler for each link clicked, registered in the same order as the clicks. All
            // of them wait for the same title, so the order is what pairs each with its tab.
            driver.onWindow(kSetTitle, [&](Window& window) {
                auto& list = ListOf(window);
                // Checked before any tick: it shows what earlier sessions, and earlier tabs in
                // this one, have left to apportion.
                EXPECT_EQ(LabelText(window, 1), CString(work.firstLabel));
                ASSERT_EQ(list.GetItemCount(), static_cast<int>(work.rows.size()));
                for (const wchar_t* row : work.rows) {
                    // Looks a row up by name and reads back that same column, so this is a test
                    // that the row exists. Together with the count above it rules out extra rows.
                    EXPECT_EQ(Cell(list, L"清单名称", row, L"清单名称"), CString(row));
                }
                for (const Tick& tick : work.ticks) {
                    ClickCell(list, L"清单名称", tick.billSubItem, L"分摊");
                    // The cell is read back after the click, because a refused tick would leave it
                    // unchanged.
                    EXPECT_EQ(Cell(list, L"清单名称", tick.billSubItem, L"分摊"),
                              CString(tick.ticked ? L"1" : L"0"));
                    EXPECT_EQ(LabelText(window, 1), CString(tick.label));
                }
                Press(window, L"关闭");
            });
        }
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            driver.answer(IDOK);
        }
        ShowUnConvComponents(host.Workbench());
        EXPECT_EQ(driver.verify(), std::vector<CString>{});
        // The whole list is compared, so a box nobody expected fails the case too.
        EXPECT_EQ(Boxes(), c.boxes);

        {
            SCOPED_TRACE("after OK");
            // The checks read the file and not the objects in memory, so every stage has to save
            // the editor first.
            ASSERT_TRUE(host.Workbench().SaveEditor(*editor));
            CheckRecords(path, c.records, true);
        }
        {
            SCOPED_TRACE("after undo");
            // One undo must restore every listed record, even when two tabs changed four
            // sub-items, so the OK has to form a single undo step.
            ASSERT_TRUE(host.Workbench().Undo());
            ASSERT_TRUE(host.Workbench().SaveEditor(*editor));
            CheckRecords(path, c.records, false);
        }
        {
            SCOPED_TRACE("after redo");
            // Redo has to reproduce the same values as the OK did, including the details and
            // confirmations.
            ASSERT_TRUE(host.Workbench().Redo());
            ASSERT_TRUE(host.Workbench().SaveEditor(*editor));
            CheckRecords(path, c.records, true);
        }
        {
            SCOPED_TRACE("after reopening");
            // The editor pointer is not used after this; from here on the test works with the
            // reopened one.
            host.Workbench().CloseEditor(*editor);
            refhost::workbench::CBillEditor* reopened = host.OpenPath(path);
            ASSERT_NE(reopened, nullptr);
            // Saving under a second name makes the check cover loading and writing again. Checking
            // the first file would only repeat the stage before.
            const CString again = host.scratch.File("again.tqd9");
            ASSERT_TRUE(reopened->Project().SaveProject(again));
            CheckRecords(again, c.records, true);
        }
    }
}
