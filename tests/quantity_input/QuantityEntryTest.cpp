// Entering quantities by the insert button, a double click and a drag, and undoing entries.
#include "QuantityTexts.h"
#include "QuantityWorkbenchFixture.h"
#include "model/IItemBillNode.h"
#include "model/NodeLists.h"
#include "plinthar/listctrl/CDataObject.h"
#include "plinthar/listctrl/CDragDrop.h"
#include "plinthar/listctrl/CDropSource.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/workbench/CBillView.h"

#include <cstring>
#include <vector>

namespace quantitytest {
namespace {

using Lines = std::vector<std::wstring>;
using plinthar::listctrl::CListCtrlDriver;

// Enters estimate rows into the current bill item of the reference workbench and checks the places
// an entry leaves its trace: the bill item's own list, the mark and count attributes of the
// estimate entry, the host's log and its undo history. SetUp opens a small bill, moves to a bill
// item and shows the panel, in that order; a test then selects rows and enters them by button,
// double click, drag or a direct call. Undoing reaches the panel through the workbench or through
// a raised event that carries the ids of the undone entries.
class QuantityEntryTest : public QuantityWorkbenchTest {
protected:
    void SetUp() override {
        QuantityWorkbenchTest::SetUp();
        WriteSmallPair();
        m_editor = Open("small-bill.tqd9");
        ASSERT_TRUE(m_editor);
        // An entry needs a current bill item as its target, and BillEntries reads that item
        // without a check, so the editor has to stand on one before a test body runs.
        Locate(m_editor, L"010101001001");
        m_panel = Show(kBuildingPanel);
        ASSERT_TRUE(m_panel);
    }
    // Selects the rows of these codes, as Ctrl-clicks would.
    void Select(std::initializer_list<const wchar_t*> codes) {
        // The first click is a plain one so that it replaces an earlier selection; a control click
        // on a row already selected would take it out again.
        bool first = true;
        for (const wchar_t* code : codes) {
            const int row = RowOf(m_panel, code);
            // A failed check leaves this helper only; the calling test goes on with the rows
            // clicked so far.
            ASSERT_GE(row, 0) << CString(code).ToUtf8();
            if (first) {
                CListCtrlDriver::Click(*m_panel->GetList(), row);
            } else {
                CListCtrlDriver::ControlClick(*m_panel->GetList(), row);
            }
            first = false;
        }
    }
    // Codes of the entries in the bill item, in order.
    Lines BillEntries() const {
        Lines codes;
        ZjQdProjectLib::IWastNodeList* list = m_editor->GetCurrentBillItem()->GetWastageList();
        for (int index = 0; index < list->GetCount(); ++index) {
            codes.push_back(list->GetAt(index)->GetCode().str());
        }
        return codes;
    }
    // Reads the attribute of the estimate entry, not a list cell, so it also works for a row that
    // has left the list.
    CString Mark(const wchar_t* code) { return EstimateEntry(m_panel, code)->GetAttribute(kMark); }
    CString Count(const wchar_t* code) {
        return EstimateEntry(m_panel, code)->GetAttribute(kCount);
    }
    std::vector<CString> UndoTitles() {
        // The history is looked up by the bill project, which receives the entries, not by the
        // estimate.
        return m_workbench->Services()
            .SoftwareListeners()
            .GetHistory(m_editor->GetBillProject())
            .GetUndoTitles();
    }

    refhost::workbench::CBillEditor* m_editor = nullptr;
    CGsQuantityInputPart* m_panel = nullptr;
};

TEST_F(QuantityEntryTest, InsertEntersTheSelectedWastageRowsInListOrderAndLeavesLayersOut) {
    EXPECT_EQ(PanelRows(m_panel),
              (Lines{L"E", L"  E1", L"    A", L"    C", L"    D", L"    L", L"    O"}));
    EXPECT_EQ(Header(m_panel), L"未录入工程量：5条");
    // Clicked out of list order and with the layer E1 in between: the entries must come out as A,
    // D, and E1 must not be entered.
    Select({L"D", L"E1", L"A"});
    ASSERT_TRUE(Area().PressInsert());
    EXPECT_EQ(BillEntries(), (Lines{L"A", L"D"}));
    // Two rows make one undo step, but two log records below.
    EXPECT_EQ(UndoTitles().size(), 1u);
    EXPECT_EQ(Mark(L"A"), L"手动录入");
    EXPECT_EQ(Count(L"A"), L"1");
    EXPECT_EQ(Mark(L"D"), L"手动录入");
    // Entered rows leave the list at once; the count is the host's statistics.
    EXPECT_EQ(PanelRows(m_panel), (Lines{L"E", L"  E1", L"    C", L"    L", L"    O"}));
    EXPECT_EQ(Header(m_panel), L"未录入工程量：3条");
    EXPECT_TRUE(m_panel->GetList()->isFocusControl());

    // One log record per written node, properties in order, without performance information.
    const auto& log = m_editor->GetLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].action, L"点击录入概算工程消耗量");
    EXPECT_FALSE(log[0].performanceInfo);
    // A vector of pairs, so the order of the properties is compared as well as their values.
    const std::vector<std::pair<CString, CString>> properties = {
        {L"资源类型", L"定额"}, {L"资源编码", L"A"}, {L"资源名称", L"A"}, {L"资源单位", L"m3"}};
    EXPECT_EQ(log[0].properties, properties);
    EXPECT_EQ(log[1].properties[1].second, L"D");
}

TEST_F(QuantityEntryTest, MarksAndCountsFollowEntriesAndUndosOfTheHost) {
    // B is not listed under the starting filter, and A would leave the list once entered. Showing
    // entered rows keeps both selectable for the second entry.
    m_panel->GetTabContainer()->FindButton(CGsQuantityInputPart::kHideEnteredButtonId)->click();
    struct Step {
        const char* label;
        bool enter; // else undo
        const wchar_t* markA;
        const wchar_t* countA;
        const wchar_t* markB;
        const wchar_t* countB;
    };
    // The counts run 1, 2, 1, 0. At 0 the mark of A falls back to 未录入, while B keeps 自动录入
    // throughout.
    const Step steps[] = {
        {"enter", true, L"手动录入", L"1", L"自动录入", L"1"},
        {"enter again", true, L"手动录入", L"2", L"自动录入", L"2"},
        {"undo", false, L"手动录入", L"1", L"自动录入", L"1"},
        {"undo again", false, L"未录入", L"0", L"自动录入", L"0"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        if (step.enter) {
            Select({L"A", L"B"});
            m_panel->InputSelected(0);
        } else {
            ASSERT_TRUE(m_workbench->Undo());
        }
        EXPECT_EQ(Mark(L"A"), step.markA);
        EXPECT_EQ(Count(L"A"), step.countA);
        EXPECT_EQ(Mark(L"B"), step.markB);
        EXPECT_EQ(Count(L"B"), step.countB);
    }
    // Two entries and two undos cancel out, so the bill item ends as it began.
    EXPECT_TRUE(BillEntries().empty());
}

TEST_F(QuantityEntryTest, AnUndoAtCountZeroStoresMinusOneAndKeepsTheMark) {
    // A mark other than 未录入 is set first, so that a wrong reset would show.
    EstimateEntry(m_panel, L"C")->SetAttribute(kMark, L"非自动录入");
    // 13 is the id of C; the empty part and the unknown 999 change nothing. C has no count yet,
    // which is taken as 0, so one undo gives -1: the count is not held at zero.
    RaiseUndone(L"13;;999");
    EXPECT_EQ(Count(L"C"), L"-1");
    EXPECT_EQ(Mark(L"C"), L"非自动录入");
    // "未录入" comes back only at exactly 0.
    RaiseUndone(L"13");
    EXPECT_EQ(Count(L"C"), L"-2");
    EXPECT_EQ(Mark(L"C"), L"非自动录入");
}

TEST_F(QuantityEntryTest, UndoEventIdsAreSplitAtSemicolonsAndUnknownIdsIgnored) {
    EstimateEntry(m_panel, L"A")->SetAttribute(kCount, L"2");
    EstimateEntry(m_panel, L"D")->SetAttribute(kCount, L"1");
    // Splits into 11, 14 and 777 with empty parts at both ends and in the middle. 11 takes A from
    // 2 to 1; 14 takes D from 1 to 0, which also resets its mark.
    RaiseUndone(L";11;;14;777;");
    EXPECT_EQ(Count(L"A"), L"1");
    EXPECT_EQ(Count(L"D"), L"0");
    EXPECT_EQ(Mark(L"D"), L"未录入");
}

TEST_F(QuantityEntryTest, ANestedMaterialIsWrittenButOnlyTheSelectedRootIsLoggedMarkedAndCounted) {
    Select({L"D"});
    m_panel->InputSelected(0);
    ASSERT_EQ(BillEntries(), Lines{L"D"});
    // The child material went in with its root record.
    EXPECT_GE(m_editor->Project().ToXmlText().Find(L"dm=\"D1\""), 0);
    ZjQdProjectLib::IWastNode* child = EstimateEntry(m_panel, L"D")->GetChildAt(0);
    ASSERT_TRUE(child);
    // Blank rather than 未录入 and 0: the child's attributes were not touched at all.
    EXPECT_EQ(child->GetAttribute(kMark), L"");
    EXPECT_EQ(child->GetAttribute(kCount), L"");
    EXPECT_EQ(m_editor->GetLog().size(), 1u);
    EXPECT_EQ(Count(L"D"), L"1");
}

TEST_F(QuantityWorkbenchTest, AnUndoIdSharedByTwoEntriesTakesBackTheLaterOneOnly) {
    // The last argument adds A2 with the same undo id as A, so this test writes its own pair and
    // uses the base fixture.
    WriteSmallPair(3, {}, true);
    auto* editor = Open("small-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    RaiseUndone(L"11");
    // Still blank, so the id led to a single entry, the later A2, whose missing count went from 0
    // to -1.
    EXPECT_EQ(EstimateEntry(panel, L"A")->GetAttribute(kCount), L"");
    EXPECT_EQ(EstimateEntry(panel, L"A2")->GetAttribute(kCount), L"-1");
}

// Entries the estimate keeps under its own bill items, below a sub-layer, are taken back too.
TEST_F(QuantityWorkbenchTest, AnUndoneEntryUnderABillItemOfTheEstimateIsTakenBack) {
    WriteSmallPair();
    CProjectBuilder estimate = EstimateBuilder();
    auto* root = estimate.AddRoot(64, L"E", L"建筑");
    auto* layer = estimate.AddLayer(root, L"E1", L"分部");
    auto* item = estimate.AddBillItem(layer, L"010101001001", L"挖土方", L"m3", L"12.5", L"3");
    estimate.AddWastage(item, WastKind::Ration,
                        {{L"ResType", L"0"}, {L"id", L"21"}, {L"dm", L"BI"}, {L"mc", L"BI"}},
                        {{kMark, L"手动录入"}, {kCount, L"1"}});
    ASSERT_TRUE(estimate.Project().SaveProject(SamplePath("small-estimate.gsp9")));
    auto* editor = Open("small-bill.tqd9");
    ASSERT_TRUE(editor);
    Locate(editor, L"010101001001");
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetEstimateProject());
    RaiseUndone(L"21");
    auto* held = dynamic_cast<ZjQdProjectLib::IItemBillNode*>(panel->GetEstimateProject()
                                                                  ->GetTopNodeAt(0)
                                                                  ->GetChildList()
                                                                  ->GetNodeAt(0)
                                                                  ->GetBillItemList()
                                                                  ->GetAt(0));
    ASSERT_TRUE(held);
    ZjQdProjectLib::IWastNode* entry = held->GetWastageList()->GetAt(0);
    EXPECT_EQ(entry->GetAttribute(kCount), L"0");
    EXPECT_EQ(entry->GetAttribute(kMark), L"未录入");
}

TEST_F(QuantityEntryTest, WhenTheHostRefusesNothingIsMarkedButTheLogRecordsStay) {
    Locate(m_editor, L"0101"); // a division: no current bill item
    m_panel = Show(kBuildingPanel);
    ASSERT_TRUE(m_panel);
    Select({L"A"});
    // Taken after the selection, so that redraws caused by the click do not count.
    const int redraws = m_panel->GetList()->getRedrawCount();
    m_panel->InputSelected(0);
    EXPECT_EQ(Mark(L"A"), L"");
    EXPECT_EQ(Count(L"A"), L"");
    EXPECT_TRUE(UndoTitles().empty());
    // A log record therefore proves an attempt, not a successful entry.
    EXPECT_EQ(m_editor->GetLog().size(), 1u);
    EXPECT_EQ(m_panel->GetList()->getRedrawCount(), redraws);
    EXPECT_TRUE(rcp::swt::refhost::MessageBoxes().empty());
}

TEST_F(QuantityEntryTest, OnlyLumpSumRowsSelectedWarnsWithTheEntryTitleAndEntersNothing) {
    rcp::swt::refhost::ScriptedDriver driver;
    HCURSOR shownDuringEntry = 0;
    // Runs while the message box is up, which is the one moment a test can see the cursor used
    // during the entry.
    driver.answer([&](const rcp::swt::refhost::MessageBoxRecord&) {
        shownDuringEntry = GetCursor();
        return IDOK;
    });
    Select({L"L"});
    const HCURSOR before = GetCursor();
    m_panel->InputSelected(0);
    // The wait cursor covers the whole entry and the previous one comes back.
    EXPECT_EQ(shownDuringEntry, LoadSystemCursor(IDC_WAIT));
    EXPECT_EQ(GetCursor(), before);
    ASSERT_EQ(rcp::swt::refhost::MessageBoxes().size(), 1u);
    const auto& box = rcp::swt::refhost::MessageBoxes()[0];
    EXPECT_EQ(box.text, L"一笔性费用不支持录入！");
    EXPECT_EQ(box.caption, L"录入概算工程量");
    EXPECT_EQ(box.icon(), MB_ICONWARNING);
    EXPECT_EQ(box.buttons(), MB_OK);
    // Empty means that the scripted answer was used and nothing went wrong with the script.
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_TRUE(BillEntries().empty());

    // Together with another row the lump sum is left out silently.
    Select({L"L", L"C"});
    // No further answer is scripted, since no second box may appear; the count of boxes stays at
    // 1.
    m_panel->InputSelected(0);
    EXPECT_EQ(rcp::swt::refhost::MessageBoxes().size(), 1u);
    EXPECT_EQ(BillEntries(), Lines{L"C"});
    EXPECT_EQ(Mark(L"L"), L"");
}

TEST_F(QuantityEntryTest, AnEntryOfTheFourthKindIsMarkedAndCountedButNeverUndone) {
    Select({L"O"});
    m_panel->InputSelected(0);
    // The host enters no record for it and records no step; the plug-in still marks it.
    EXPECT_TRUE(BillEntries().empty());
    EXPECT_EQ(Mark(L"O"), L"");
    // Alone, O left no mark because the host entered nothing. Together with A the entry succeeds,
    // and O is marked and counted along with it: marking follows the outcome of the whole entry,
    // not of the single row.
    Select({L"O", L"A"});
    m_panel->InputSelected(0);
    EXPECT_EQ(BillEntries(), Lines{L"A"});
    EXPECT_EQ(Mark(L"O"), L"手动录入");
    EXPECT_EQ(Count(L"O"), L"1");
    // The undo step covers A alone, so the count of O stays at 1.
    ASSERT_TRUE(m_workbench->Undo());
    EXPECT_EQ(Count(L"A"), L"0");
    EXPECT_EQ(Count(L"O"), L"1");
}

TEST_F(QuantityEntryTest, NothingSelectedEntersNothingEvenOnADoubleClickOfEmptySpace) {
    // Row -1 stands for the empty space below the rows.
    CListCtrlDriver::DoubleClick(*m_panel->GetList(), -1);
    // True here although nothing is entered, so the result says that the button was pressed, not
    // that an entry was made.
    ASSERT_TRUE(Area().PressInsert());
    EXPECT_TRUE(BillEntries().empty());
    EXPECT_TRUE(m_editor->GetLog().empty());
    EXPECT_TRUE(rcp::swt::refhost::MessageBoxes().empty());
}

TEST_F(QuantityEntryTest, ADoubleClickEntersTheRowItLandsOn) {
    // No Select comes first: the double click itself has to select the row.
    CListCtrlDriver::DoubleClick(*m_panel->GetList(), RowOf(m_panel, L"D"));
    EXPECT_EQ(BillEntries(), Lines{L"D"});
    EXPECT_EQ(Mark(L"D"), L"手动录入");
}

TEST_F(QuantityEntryTest, ADragDroppedOnTheBillViewEntersAndOneOnAnotherListNothing) {
    rcp::swt::refhost::ScriptedDriver driver;
    // Shares the drag format name with the panel's list, so a refusal cannot come from an unknown
    // format.
    CGsQuantityDragList other(m_panel->GetTabContainer(), kDragFormatName, {}, 1);
    other.createWidget();
    // The drops are queued and used up in this order, one for each drag below: bill view, other
    // list, own list.
    driver.dropOn(m_editor->GetBillView().GetHandle());
    driver.dropOn(other.getHandle());
    driver.dropOn(m_panel->GetList()->getHandle());

    ASSERT_TRUE(CListCtrlDriver::Drag(*m_panel->GetList(), RowOf(m_panel, L"A")));
    EXPECT_EQ(BillEntries(), Lines{L"A"});
    EXPECT_EQ(m_panel->GetList()->GetLastDragEffect(), DROPEFFECT_MOVE);

    ASSERT_TRUE(CListCtrlDriver::Drag(*m_panel->GetList(), RowOf(m_panel, L"C")));
    EXPECT_EQ(m_panel->GetList()->GetLastDragEffect(), DROPEFFECT_NONE);
    // Its own list takes its own drag, and enters nothing either.
    ASSERT_TRUE(CListCtrlDriver::Drag(*m_panel->GetList(), RowOf(m_panel, L"C")));
    // The move effect alone does not mean an entry; the bill item still holds just A.
    EXPECT_EQ(m_panel->GetList()->GetLastDragEffect(), DROPEFFECT_MOVE);
    EXPECT_EQ(BillEntries(), Lines{L"A"});
    EXPECT_EQ(Mark(L"C"), L"");
    EXPECT_TRUE(driver.verify().empty());
}

// A drag of another program that offers the list's format, carrying what it likes.
class CForeignDrag {
public:
    CForeignDrag(bool renders, std::vector<unsigned char> bytes)
        : m_renders(renders), m_bytes(std::move(bytes)) {
        m_data.AddFormat(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kDragFormatName)));
    }
    bool OnRenderData(const FORMATETC&, STGMEDIUM& medium) {
        if (!m_renders) {
            return false;
        }
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, m_bytes.size());
        std::memcpy(GlobalLock(block), m_bytes.data(), m_bytes.size());
        GlobalUnlock(block);
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block;
        return true;
    }
    DROPEFFECT Run(HWND from) {
        plinthar::listctrl::CDragDrop drag(from);
        return drag.DoDragDrop(&m_data, &m_source, DROPEFFECT_MOVE);
    }

private:
    bool m_renders;
    std::vector<unsigned char> m_bytes;
    plinthar::listctrl::CDataObjectT<CForeignDrag> m_data{this};
    plinthar::listctrl::CDropSource m_source;
};

TEST_F(QuantityEntryTest, ADropOfForeignDataOnThePanelsListIsRefused) {
    const HWND list = m_panel->GetList()->getHandle();
    const HWND view = m_editor->GetBillView().GetHandle();
    const auto bytesOf = [](HWND handle, std::size_t size) {
        std::vector<unsigned char> bytes(sizeof(handle));
        std::memcpy(bytes.data(), &handle, sizeof(handle));
        bytes.resize(size);
        return bytes;
    };
    const struct {
        const char* label;
        bool renders;
        std::vector<unsigned char> bytes;
        DROPEFFECT effect;
    } cases[] = {
        {"no data rendered", false, {}, DROPEFFECT_NONE},
        {"a block shorter than a window handle", true, bytesOf(list, sizeof(HWND) / 2),
         DROPEFFECT_NONE},
        {"another window's handle", true, bytesOf(view, sizeof(HWND)), DROPEFFECT_NONE},
        {"the list's own handle", true, bytesOf(list, sizeof(HWND)), DROPEFFECT_MOVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        rcp::swt::refhost::ScriptedDriver driver;
        driver.dropOn(list);
        CForeignDrag foreign(c.renders, c.bytes);
        EXPECT_EQ(foreign.Run(view), c.effect);
        EXPECT_TRUE(driver.verify().empty());
    }
    EXPECT_TRUE(BillEntries().empty());
}

TEST_F(QuantityEntryTest, WithDraggingSwitchedOffNoDragStartsAndThereIsNoData) {
    m_panel->SetCanDragInput(false);
    rcp::swt::refhost::ScriptedDriver driver;
    driver.dropOn(m_editor->GetBillView().GetHandle());
    CListCtrlDriver::Drag(*m_panel->GetList(), RowOf(m_panel, L"A"));
    EXPECT_EQ(driver.pendingSteps(), 1);
    EXPECT_TRUE(BillEntries().empty());
    FORMATETC format;
    format.cfFormat = m_panel->GetList()->GetDragFormat();
    STGMEDIUM medium;
    EXPECT_FALSE(m_panel->GetList()->GetDataObject()->GetData(format, medium));

    m_panel->SetCanDragInput(true);
    ASSERT_TRUE(m_panel->GetList()->GetDataObject()->GetData(format, medium));
    HWND carried = 0;
    ASSERT_EQ(GlobalSize(medium.hGlobal), sizeof(carried));
    std::memcpy(&carried, GlobalLock(medium.hGlobal), sizeof(carried));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    EXPECT_EQ(carried, m_panel->GetList()->getHandle());
    EXPECT_EQ(format.cfFormat, RegisterClipboardFormatW(L"QX_DRAG_RESOURCEINPUT"));
    CListCtrlDriver::Drag(*m_panel->GetList(), RowOf(m_panel, L"A"));
    EXPECT_EQ(BillEntries(), Lines{L"A"});

    // A list made without dragging has no data object and takes no drop.
    CGsQuantityDragList still(m_panel->GetTabContainer(), kDragFormatName, {}, 0);
    still.createWidget();
    EXPECT_EQ(still.GetDataObject(), nullptr);
    driver.dropOn(still.getHandle());
    ASSERT_TRUE(CListCtrlDriver::Drag(*m_panel->GetList(), RowOf(m_panel, L"C")));
    EXPECT_EQ(m_panel->GetList()->GetLastDragEffect(), DROPEFFECT_NONE);
    EXPECT_TRUE(driver.verify().empty());
}

} // namespace
} // namespace quantitytest
