// The tree list as a person meets it: display order, cells by tag, selection on clicks and
// double clicks, ticks and their vetoes, control styles, colours and the text rendering.
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"

#include "TestRows.h"
#include "plinthar/listctrl/CCustomEdit.h"
#include "plinthar/listctrl/CListCtrlEditConfig.h"
#include "plinthar/listctrl/IControlStyle.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/plinthar/listctrl/CTreeListRows.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/TextRendering.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "vendrel/swt/CSingleImageLoader.h"
#include "vendrel/swt/GC.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/event/AtlListCtrlListener.h"
#include "vendrel/swt/event/SelectionListener.h"
#include "vendrel/swt/widgets/Shell.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace plinthar::listctrl;
using plinthar::listctrl::testing::CTestForest;
using plinthar::listctrl::testing::CTestRow;
using rcp::swt::SWT;
using rcp::swt::event::AtlListCtrlEvent;

// Loads row trees into the list, acts on it through CListCtrlDriver as a user would, and checks
// what it shows and what it tells its listeners. CRecorder turns notifications into lines of text,
// so an expected vector fixes their order as well as their content. For a change to a cell that
// order is selection, then the question before the change, then the notice after it. The list
// reads cell text from the rows through the column tags on demand, so rows must outlive their time
// in the list.
CListColumnDefine MakeColumn(const wchar_t* name, CellKind kind = kCellKindPlain,
                             bool editable = false) {
    CListColumnDefine column;
    column.name = name;
    column.title = name;
    column.tag = name;
    column.kind = kind;
    column.editable = editable;
    return column;
}

// Every notification of a list, as one line each: "dblclick 2", "action 1:2 分摊", ...
class CRecorder : public rcp::swt::event::AtlListCtrlListener,
                  public rcp::swt::event::AtlListCtrlModifyListener,
                  public rcp::swt::event::SelectionListener {
public:
    explicit CRecorder(AtlStandardTreeListCtrl& list) : m_list(list) {
        list.addListCtrlListener(this);
        list.addModifyListener(this);
        list.addSelectionListener(this);
    }
    // The list is told to forget the recorder here, so a recorder has to be destroyed before the
    // list it watches. The tests get this by keeping it in a local variable while the list is a
    // fixture member.
    ~CRecorder() override {
        m_list.removeListCtrlListener(this);
        m_list.removeModifyListener(this);
        m_list.removeSelectionListener(this);
    }

    void handleListEvent(AtlListCtrlEvent& event) override {
        // A change of selection carries column -1 and no text, so clicking row 1 is recorded as
        // "selchanged 1:-1  sel=1", with two spaces where the text would be. The expected lines
        // depend on that gap.
        const wchar_t* kind = event.type == SWT::AtlListCtrlMouseDoubleClick ? L"dblclick"
                              : event.type == SWT::AtlListCtrlCellAction     ? L"action"
                              : event.type == SWT::AtlListCtrlSelChanged     ? L"selchanged"
                                                                             : L"other";
        // What the listener sees of the selection when it is told.
        Record(CString::Formatted(L"%s %d:%d %s sel=%d", kind, event.row, event.column, event.text,
                                  m_list.GetSelectedItem()));
    }
    // The line is recorded before the callback runs, so a refused change still leaves its "before"
    // line, with the text that was proposed.
    void beforeModify(AtlListCtrlEvent& event) override {
        Record(CString::Formatted(L"before %d:%d %s", event.row, event.column, event.text));
        if (onBefore) {
            onBefore(event);
        }
    }
    void afterModify(AtlListCtrlEvent& event) override {
        Record(CString::Formatted(L"after %d:%d %s", event.row, event.column, event.text));
        if (onAfter) {
            onAfter(event);
        }
    }
    void widgetSelected(rcp::swt::event::SelectionEvent& event) override { ++selections; }

    // Emptying the record while returning it means that a check sees just the notifications since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(m_lines, {}); }

    std::function<void(AtlListCtrlEvent&)> onBefore;
    std::function<void(AtlListCtrlEvent&)> onAfter;
    int selections = 0;

private:
    void Record(const CString& line) { m_lines.push_back(line.ToUtf8()); }

    AtlStandardTreeListCtrl& m_list;
    std::vector<std::string> m_lines;
};

std::vector<std::string> Names(AtlStandardTreeListCtrl& list) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(list.GetItemCount()));
    for (int i = 0; i < list.GetItemCount(); ++i) {
        // One leading space for each level of depth puts the shape of the tree into the text, so a
        // row shown under the wrong parent level fails the comparison.
        names.push_back((CString(L' ', list.GetItemDepth(i)) + list.GetItemText(i, 0)).ToUtf8());
    }
    return names;
}

class TreeListTest : public ::testing::Test {
protected:
    // The shell is the list's parent and the style's address is passed on in the body, so both
    // members are declared ahead of the list and exist before it is built.
    TreeListTest() : m_shell(nullptr, SWT::NONE), m_list(&m_shell, SWT::NONE) {
        m_list.SetStyleDefine(&m_style);
        m_list.createWidget();
    }

    // 建筑 (土方 (挖土), 砌筑), 安装
    void LoadSmallTree() {
        CTestRow& building = m_forest.Add(L"建筑");
        CTestRow& earth = building.Add(L"土方");
        earth.Add(L"挖土");
        building.Add(L"砌筑");
        m_forest.Add(L"安装");
        m_list.SetRootItems(m_forest.Roots());
    }

    CListStyleDefine m_style{L"测试", {MakeColumn(L"名称")}};
    rcp::swt::widgets::Shell m_shell;
    AtlStandardTreeListCtrl m_list;
    CTestForest m_forest;
};

TEST_F(TreeListTest, ShowsRowsDepthFirstAllExpanded) {
    LoadSmallTree();
    EXPECT_EQ(Names(m_list),
              (std::vector<std::string>{"建筑", " 土方", "  挖土", " 砌筑", "安装"}));
    EXPECT_TRUE(m_list.IsExpanded(0));
    EXPECT_FALSE(m_list.IsExpanded(2)); // a leaf
    EXPECT_EQ(m_list.GetItemData(1), m_forest.roots[0]->GetChildren()->GetAt(0));
    // Row indexes run from 0 to 4 here, and an index just outside either end gives null instead of
    // a neighbouring row.
    EXPECT_EQ(m_list.GetItemData(5), nullptr);
    EXPECT_EQ(m_list.GetItemData(-1), nullptr);
    EXPECT_EQ(CListCtrlDriver::FindRow(m_list, L"名称", L"砌筑"), 3);
    EXPECT_EQ(CListCtrlDriver::FindRow(m_list, L"名称", L"无"), -1);
    EXPECT_EQ(CListCtrlDriver::FindRow(m_list, L"编码", L"砌筑"), -1);

    // Collapsing hides the rows below and drops their selection.
    m_list.SelectItem(2);
    // Row 1 is 土方 and its child 挖土, row 2, is selected. Hiding the child leaves no selection at
    // all; it does not move up to the parent. Row 2 is then 砌筑, a leaf, so toggling it reports
    // false.
    EXPECT_TRUE(CListCtrlDriver::ToggleExpand(m_list, 1));
    EXPECT_EQ(Names(m_list), (std::vector<std::string>{"建筑", " 土方", " 砌筑", "安装"}));
    EXPECT_EQ(m_list.GetSelectedItem(), -1);
    EXPECT_FALSE(CListCtrlDriver::ToggleExpand(m_list, 2));
    EXPECT_TRUE(m_list.Expand(0, false));
    EXPECT_EQ(Names(m_list), (std::vector<std::string>{"建筑", "安装"}));
    // Reopening the root brings back four rows and not five, because the collapsed state of a row
    // below is kept while its parent is closed.
    EXPECT_TRUE(m_list.Expand(0, true));
    EXPECT_EQ(m_list.GetItemCount(), 4); // 土方 stays collapsed
}

TEST_F(TreeListTest, CellsComeFromTheColumnTagsEveryTime) {
    CListColumnDefine code = MakeColumn(L"编码");
    // MakeColumn uses the name as the tag, so giving the column a different tag proves that the
    // lookup goes by tag. The row stores its values under "1" and "8", and nothing under 备注, which
    // therefore shows as empty.
    code.tag = L"1";
    CListColumnDefine amount = MakeColumn(L"数量");
    amount.tag = L"8";
    const CListStyleDefine style(L"量", {code, amount, MakeColumn(L"备注")});
    m_list.SetStyleDefine(&style);
    CTestRow& row = m_forest.Add(L"挖土");
    row.values[L"1"] = DataValue(L"010101");
    row.values[L"8"] = DataValue(2.5);
    m_list.SetRootItems(m_forest.Roots());

    EXPECT_EQ(m_list.GetItemText(0, 0), CString(L"010101"));
    EXPECT_EQ(m_list.GetItemText(0, 1), CString(L"2.5"));
    EXPECT_EQ(m_list.GetItemText(0, 2), CString()); // nothing
    EXPECT_EQ(m_list.GetItemText(0, 3), CString()); // no such column
    // Nothing is kept: a changed value shows at once.
    row.values[L"8"] = DataValue(3);
    EXPECT_EQ(m_list.GetItemText(0, 1), CString(L"3"));
}

TEST_F(TreeListTest, SelectsOnClicksAndDoubleClicks) {
    LoadSmallTree();
    // Ctrl-click and shift-click need multiple selection; with a single selection they would leave
    // one row.
    m_list.SetSingleSelect(false);
    CRecorder recorder(m_list);
    struct Step {
        const char* what;
        std::function<void(AtlStandardTreeListCtrl&)> act;
        std::vector<int> selected;
        int selectedItem;
        std::vector<std::string> told;
    };
    using D = CListCtrlDriver;
    // The steps build on each other, so their order matters. Ctrl-clicking row 0 a second time
    // removes it, and the notice names row 1, which becomes current, not the row clicked. The
    // shift-click still extends from row 0, the last row clicked although it is no longer
    // selected, and so takes rows 0 to 4. Row 7 is past the last row and counts as empty space.
    const Step steps[] = {
        {"click a row", [](auto& l) { D::Click(l, 1); }, {1}, 1, {"selchanged 1:-1  sel=1"}},
        {"click it again", [](auto& l) { D::Click(l, 1); }, {1}, 1, {}},
        {"ctrl-click adds",
         [](auto& l) { D::ControlClick(l, 3); },
         {1, 3},
         3,
         {"selchanged 3:-1  sel=3"}},
        {"ctrl-click a row above",
         [](auto& l) { D::ControlClick(l, 0); },
         {0, 1, 3},
         0,
         {"selchanged 0:-1  sel=0"}},
        {"ctrl-click takes the current row out",
         [](auto& l) { D::ControlClick(l, 0); },
         {1, 3},
         1,
         {"selchanged 1:-1  sel=1"}},
        {"shift-click extends from the last click",
         [](auto& l) { D::ShiftClick(l, 4); },
         {0, 1, 2, 3, 4},
         4,
         {"selchanged 4:-1  sel=4"}},
        {"click empty space clears",
         [](auto& l) { D::Click(l, -1); },
         {},
         -1,
         {"selchanged -1:-1  sel=-1"}},
        {"double click selects first",
         [](auto& l) { D::DoubleClick(l, 2); },
         {2},
         2,
         {"selchanged 2:-1  sel=2", "dblclick 2:0  sel=2"}},
        {"double click empty space clears first",
         [](auto& l) { D::DoubleClick(l, -1); },
         {},
         -1,
         {"selchanged -1:-1  sel=-1", "dblclick -1:-1  sel=-1"}},
        {"double click empty with nothing selected",
         [](auto& l) { D::DoubleClick(l, 7); },
         {},
         -1,
         {"dblclick -1:-1  sel=-1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(m_list);
        EXPECT_EQ(m_list.GetSelectedItems(), step.selected);
        EXPECT_EQ(m_list.GetSelectedItem(), step.selectedItem);
        EXPECT_EQ(m_list.GetSelectedCount(), static_cast<int>(step.selected.size()));
        EXPECT_EQ(recorder.Take(), step.told);
    }
    // Every change of selection reached the selection listeners too.
    EXPECT_EQ(recorder.selections, 8);
}

TEST_F(TreeListTest, SingleSelectionKeepsOneRowAndLoadingClearsIt) {
    LoadSmallTree();
    CListCtrlDriver::Click(m_list, 1);
    CListCtrlDriver::ControlClick(m_list, 3);
    EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{3});
    m_list.SetSingleSelect(false);
    CListCtrlDriver::ShiftClick(m_list, 4);
    EXPECT_EQ(m_list.GetSelectedItems(), (std::vector<int>{3, 4}));
    // Going back to single selection keeps the current row, here 4 from the shift-click, and drops
    // row 3.
    m_list.SetSingleSelect(true);
    EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{4});

    CRecorder recorder(m_list);
    // The same rows are loaded again, yet the selection is cleared, because indexes from before a
    // load may not fit after it. Listeners hear of it once; the later DeleteAllItems has no
    // selection to clear and stays silent.
    m_list.SetRootItems(m_forest.Roots());
    EXPECT_EQ(m_list.GetSelectedItem(), -1);
    EXPECT_TRUE(m_list.GetSelectedItems().empty());
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"selchanged -1:-1  sel=-1"});
    m_list.DeleteAllItems();
    EXPECT_EQ(m_list.GetItemCount(), 0);
    EXPECT_TRUE(recorder.Take().empty());
}

class TickListTest : public TreeListTest {
protected:
    TickListTest() {
        m_style = CListStyleDefine(
            L"清单", {MakeColumn(L"清单名称"), MakeColumn(L"分摊", kCellKindCheck, true)});
        // The list is handed the style again after the assignment so that it shows the new columns
        // in place of the one from the base fixture.
        m_list.SetStyleDefine(&m_style);
        for (const wchar_t* name : {L"基础", L"杆塔"}) {
            CTestRow& row = m_forest.Add(name);
            row.values[L"清单名称"] = DataValue(name);
            // A tick is held as text, "0" for clear and "1" for set, and the same two texts are
            // what the modify listeners receive.
            row.values[L"分摊"] = DataValue(L"0");
        }
        m_list.SetRootItems(m_forest.Roots());
    }
};

TEST_F(TickListTest, VetoedTickKeepsTheOldValueAndRaisesNoAfterChange) {
    CRecorder recorder(m_list);
    recorder.onBefore = [this](AtlListCtrlEvent& event) {
        // The row is already the current one when the listener is asked.
        EXPECT_EQ(m_list.GetSelectedItem(), event.row);
        // Clearing doit refuses the change. The recorder shows the proposed "1" and no "after"
        // line, while the row's move to current stands.
        event.doit = false;
    };
    CListCtrlDriver::Click(m_list, 1, 1);
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"selchanged 1:-1  sel=1", "before 1:1 1"}));
    EXPECT_EQ(m_list.GetItemText(1, 1), CString(L"0"));
}

TEST_F(TickListTest, AllowedTickThatChangesNothingShowsZero) {
    CRecorder recorder(m_list);
    CListCtrlDriver::Click(m_list, 0, 1);
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"selchanged 0:-1  sel=0", "before 0:1 1", "after 0:1 1"}));
    // The list does not store the new value itself; it announces it and reads the row again. As no
    // listener wrote to the row, the cell still shows "0" although the change was allowed.
    EXPECT_EQ(m_list.GetItemText(0, 1), CString(L"0"));

    // A listener that does change the row: the tick shows, and the next click unticks.
    recorder.onAfter = [this](AtlListCtrlEvent& event) {
        m_forest.roots[static_cast<std::size_t>(event.row)]->values[L"分摊"] =
            DataValue(event.text);
    };
    CListCtrlDriver::Click(m_list, 0, 1);
    EXPECT_EQ(m_list.GetItemText(0, 1), CString(L"1"));
    recorder.Take();
    CListCtrlDriver::Click(m_list, 0, 1);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"before 0:1 0", "after 0:1 0"}));
    EXPECT_EQ(m_list.GetItemText(0, 1), CString(L"0"));
}

TEST_F(TickListTest, TickCellsThatAreNotEditableOnlySelect) {
    m_style =
        CListStyleDefine(L"清单", {MakeColumn(L"清单名称"), MakeColumn(L"分摊", kCellKindCheck)});
    m_list.SetStyleDefine(&m_style);
    CRecorder recorder(m_list);
    // MakeColumn leaves a column not editable unless told otherwise, so the click on the tick cell
    // selects the row and asks no modify listener.
    CListCtrlDriver::Click(m_list, 1, 1);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"selchanged 1:-1  sel=1"});
    EXPECT_FALSE(CListCtrlDriver::EditCell(m_list, 1, 0, L"x"));
}

TEST_F(TickListTest, ListenerMayReloadTheRowsWhileTold) {
    CRecorder recorder(m_list);
    CTestForest next;
    next.Add(L"新");
    // The new rows go in before the old ones are destroyed. After the listener returns, the list
    // may not touch the row that was clicked, as it no longer exists.
    recorder.onAfter = [&](AtlListCtrlEvent&) {
        m_list.SetRootItems(next.Roots());
        m_forest.roots.clear(); // the old rows die inside the notification
    };
    CListCtrlDriver::Click(m_list, 1, 1);
    EXPECT_EQ(m_list.GetItemCount(), 1);
    // The new row has no value under the tag 清单名称, so its text is empty even though the row itself
    // is there.
    EXPECT_EQ(m_list.GetItemText(0, 0), CString());
    EXPECT_EQ(m_list.GetSelectedItem(), -1);
}

// The parameter list's style: "操作" is a blue link while it has text, plain when empty.
class CLinkStyle : public IControlStyle {
public:
    // False leaves the colour to the list. COLORREF keeps blue in the high byte, so 0xFF0000 is
    // blue and the rendering prints it as #0000FF.
    bool GetTextColor(const CString& columnName, COLORREF& color) override {
        if (columnName != L"操作") {
            return false;
        }
        color = 0xFF0000;
        return true;
    }
    // The kind depends on the text as well as the column, so one column can mix links and plain
    // cells. kCellKindDefault leaves the choice to the list, which keeps other columns plain here.
    int GetCellKind(int row, const CString& columnName, const CString& cellText) override {
        if (columnName != L"操作") {
            return kCellKindDefault;
        }
        return cellText.IsEmpty() ? kCellKindPlain : kCellKindAction;
    }
    int GetCellImage(int, const CString&, const CString&) override { return -1; }
    int GetEditFlag(int, const CString&) override { return 0; }
};

TEST_F(TreeListTest, ControlStyleTurnsAPlainColumnIntoABlueLink) {
    plinthar::CListCtrlEditConfig config(L"GSToBillConfig");
    const std::string path = ::testing::TempDir() + "plinthar-link-style.xml";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("<GSToBillConfig><ListStyle name=\"概算保护帽\"><Column name=\"组件名称\"/>"
               "<Column name=\"操作\"/></ListStyle></GSToBillConfig>",
               file);
    std::fclose(file);
    ASSERT_TRUE(config.LoadConfigFile(CString::FromUtf8(path)));
    // The configuration has the style in memory by now, so the file can be removed right after
    // this.
    m_list.SetStyleDefine(config.GetStyleDefine(L"概算保护帽"));
    std::remove(path.c_str());

    CTestRow& first = m_forest.Add(L"");
    first.values[L"组件名称"] = DataValue(L"保护帽A");
    first.values[L"操作"] = DataValue(L"分摊");
    CTestRow& second = m_forest.Add(L"");
    second.values[L"组件名称"] = DataValue(L"保护帽B");
    m_list.SetRootItems(m_forest.Roots());

    CRecorder recorder(m_list);
    CListCtrlDriver::Click(m_list, 0, 1);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"selchanged 0:-1  sel=0"});
    EXPECT_EQ(m_list.GetCellKind(0, 1), kCellKindPlain);

    // The style takes effect without loading the rows again: the same cell changes from plain to a
    // link at the next query.
    m_list.SetControlStyle(std::make_unique<CLinkStyle>());
    EXPECT_EQ(m_list.GetCellKind(0, 1), kCellKindAction);
    EXPECT_EQ(m_list.GetCellKind(1, 1), kCellKindPlain);
    EXPECT_EQ(m_list.GetCellKind(0, 0), kCellKindPlain);
    // The click makes the row current before the action is told.
    CListCtrlDriver::Click(m_list, 0, 1);
    // Row 0 was selected by the earlier click, so the action comes without a selection line. The
    // cell in row 1 is empty and therefore plain, so clicking it selects and does nothing more.
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"action 0:1 分摊 sel=0"});
    CListCtrlDriver::Click(m_list, 1, 1);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"selchanged 1:-1  sel=1"});

    std::vector<CString> lines;
    m_list.renderDetails(lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], CString(L"| 组件名称 | 操作 |"));
    EXPECT_EQ(lines[1], CString(L"  | 保护帽A | <分摊> {text #0000FF} |"));
    // The star marks the selected row. The colour still applies to the empty cell because
    // GetTextColor looks at the column alone, while the angle brackets of a link are gone.
    EXPECT_EQ(lines[2], CString(L"* | 保护帽B |  {text #0000FF} |"));
}

TEST_F(TreeListTest, MissingStyleLeavesNoColumns) {
    plinthar::CListCtrlEditConfig config(L"GSToBillConfig");
    EXPECT_FALSE(config.LoadConfigFile(L"/nonexistent/概算转清单配置.xml"));
    m_list.SetStyleDefine(config.GetStyleDefine(L"概算工程量录入"));
    LoadSmallTree();
    // Without a style the rows are still loaded and can be selected; they just have no cells to
    // show.
    EXPECT_EQ(m_list.GetColumnCount(), 0);
    EXPECT_EQ(m_list.GetItemText(0, 0), CString());
    CListCtrlDriver::Click(m_list, 0, 0);
    EXPECT_EQ(m_list.GetSelectedItem(), 0);
    std::vector<CString> lines;
    m_list.renderDetails(lines);
    EXPECT_EQ(lines.front(), CString(L"(no columns)"));
}

// A list that colours its cells the way the quantity list does.
class CColouredList : public AtlStandardTreeListCtrl {
public:
    using AtlStandardTreeListCtrl::AtlStandardTreeListCtrl;
    int GetCellImage(int row, int column) override { return row == 0 && column == 0 ? 61 : -1; }
    bool GetCellColors(int row, int column, COLORREF& background, COLORREF& text) override {
        // The colours are noted on entry, before this override changes them, so the test can check
        // that every call starts from the list's defaults and not from the previous cell's result.
        presets.push_back({background, text});
        if (row == 1) {
            text = 0x0094432D;
        }
        // True means the cell's colours are settled here, so the column's own colour is not used.
        // Row 0 returns false and shows the column's red; row 2 returns true with the defaults
        // untouched and shows no colour.
        return row >= 1; // row 2: handled without setting anything
    }
    std::vector<std::pair<COLORREF, COLORREF>> presets;
};

TEST_F(TreeListTest, CellHooksStartFromTheListDefaultsAndShowInTheRendering) {
    CColouredList list(&m_shell, SWT::NONE);
    list.createWidget();
    list.SetImageList(CSingleImageLoader::GetStandardImageList());
    CListColumnDefine name = MakeColumn(L"名称");
    name.hasTextColor = true;
    name.textColor = 0x000000FF;
    const CListStyleDefine style(L"量", {name});
    list.SetStyleDefine(&style);
    list.SetDefaultColors(0x00F0F0F0, 0x00101010);
    // This fills m_forest and also m_list; the call after it gives the same rows to the local
    // list.
    LoadSmallTree();
    list.SetRootItems(m_forest.Roots());
    CListCtrlDriver::Click(list, 4, 0);

    std::vector<CString> lines;
    list.renderDetails(lines);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], CString(L"  - | {img 61 layer} 建筑 {text #FF0000} |"));
    // 0x0094432D has its bytes in blue, green, red order, which reads as #2D4394 in the rendering.
    EXPECT_EQ(lines[2], CString(L"    - | 土方 {text #2D4394} |"));
    EXPECT_EQ(lines[3], CString(L"      | 挖土 |"));
    EXPECT_EQ(lines[5], CString(L"* | 安装 |"));
    ASSERT_FALSE(list.presets.empty());
    for (const auto& [background, text] : list.presets) {
        EXPECT_EQ(background, 0x00F0F0F0u);
        EXPECT_EQ(text, 0x00101010u);
    }
    // The window rendering carries the table under the list's own line.
    const std::string window = rcp::swt::refhost::RenderControl(m_shell).ToUtf8();
    EXPECT_NE(window.find("| {img 61 layer} 建筑 {text #FF0000} |"), std::string::npos) << window;
}

TEST_F(TreeListTest, InvalidateAsksForARepaint) {
    const int before = m_list.getRedrawCount();
    m_list.Invalidate();
    EXPECT_EQ(m_list.getRedrawCount(), before + 1);
}

// Typing into an editable text cell: the control style's edit flag filters what may be typed.
class CDecimalStyle : public CLinkStyle {
public:
    int GetEditFlag(int, const CString& columnName) override {
        // Typing is limited in 数量 alone; a flag of 0 lets any text through.
        return columnName == L"数量" ? CCustomEdit::kEditFlagDecimal : 0;
    }
};

TEST_F(TreeListTest, EditableCellsTakeTypedTextThroughTheModifyListeners) {
    const CListStyleDefine style(L"量",
                                 {MakeColumn(L"名称"), MakeColumn(L"数量", kCellKindPlain, true),
                                  MakeColumn(L"备注", kCellKindPlain, true)});
    m_list.SetStyleDefine(&style);
    m_list.SetControlStyle(std::make_unique<CDecimalStyle>());
    m_forest.Add(L"挖土");
    m_forest.Add(L"砌筑");
    m_list.SetRootItems(m_forest.Roots());
    CRecorder recorder(m_list);
    struct Case {
        const char* what;
        int row;
        int column;
        const wchar_t* text;
        bool taken;
        std::vector<std::string> told;
    };
    // The cases share one list, so a selection line appears just where the row changes. "12.505"
    // is refused with row 1 already current and records nothing. "-1" moves the selection to row 0
    // first and is then refused by the flag, before any modify listener is asked.
    const Case cases[] = {
        {"a decimal",
         1,
         1,
         L"12.5",
         true,
         {"selchanged 1:-1  sel=1", "before 1:1 12.5", "after 1:1 12.5"}},
        {"three decimals", 1, 1, L"12.505", false, {}},
        {"a negative number", 0, 1, L"-1", false, {"selchanged 0:-1  sel=0"}},
        {"any text where no flag is set",
         0,
         2,
         L"说明",
         true,
         {"before 0:2 说明", "after 0:2 说明"}},
        {"a column that is not editable", 0, 0, L"x", false, {}},
        {"no such row", 5, 1, L"1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CListCtrlDriver::EditCell(m_list, c.row, c.column, c.text), c.taken);
        EXPECT_EQ(recorder.Take(), c.told);
    }
    // A refusing listener: the edit is not taken.
    recorder.onBefore = [](AtlListCtrlEvent& event) { event.doit = false; };
    EXPECT_FALSE(CListCtrlDriver::EditCell(m_list, 0, 1, L"3"));
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"before 0:1 3"});
}

// A row that lists itself among its children.
class CLoopRow : public IStandardData, public IStandardDatas {
public:
    IStandardData* GetParent() override { return nullptr; }
    // Being its own child collection, with a count of 1 and GetAt returning itself, makes the tree
    // endless, so loading ends only if the list limits the depth.
    IStandardDatas* GetChildren() override { return this; }
    DataValue GetValue(const CString&) override { return DataValue(L"环"); }
    IStandardData* GetAt(int) override { return this; }
    int GetCount() override { return 1; }
};

TEST_F(TreeListTest, RowTreesAreCutAtTheDepthLimit) {
    CLoopRow loop;
    m_list.SetRootItems({&loop});
    EXPECT_EQ(m_list.GetItemCount(), CTreeListRows::kMaxDepth);
    // Depth counts from 0, so the last of kMaxDepth rows sits at kMaxDepth - 1.
    EXPECT_EQ(m_list.GetItemDepth(CTreeListRows::kMaxDepth - 1), CTreeListRows::kMaxDepth - 1);
    // The row is a local variable and the list is a fixture member that outlives it, so the list
    // has to let go of it here.
    m_list.DeleteAllItems();
}

TEST_F(TreeListTest, CollectionRowsBecomeRootRows) {
    LoadSmallTree();
    // The children of 建筑 become the top level: the parent is not shown and depth starts again at
    // 0. A null collection empties the list.
    m_list.SetDatas(m_forest.roots[0]->GetChildren());
    EXPECT_EQ(Names(m_list), (std::vector<std::string>{"土方", " 挖土", "砌筑"}));
    EXPECT_EQ(m_list.GetItemData(0)->GetBelongDatas(), m_forest.roots[0]->GetChildren());
    EXPECT_EQ(m_forest.roots[0]->GetBelongDatas(), nullptr);
    m_list.SetDatas(nullptr);
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

// A modal window with a list, operated by a script as a person would: the double click on
// a row closes the window, and the rendering a person reads shows the table.
class CListWindow : public rcp::application::Window, public rcp::swt::event::AtlListCtrlListener {
public:
    explicit CListWindow(CTestForest& forest) : Window(nullptr), m_forest(forest) {
        setShellStyle(SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL);
    }
    ~CListWindow() override {
        // The list is created in createContents, so it is still null if the window was not opened.
        if (m_list) {
            m_list->removeListCtrlListener(this);
        }
    }
    void handleListEvent(AtlListCtrlEvent& event) override {
        // A double click on empty space arrives with row -1 and must not close the window. The row
        // is already selected when this is told, so the selected item is the row that was
        // double-clicked.
        if (event.type == SWT::AtlListCtrlMouseDoubleClick && event.row >= 0) {
            chosen = m_list->GetItemText(m_list->GetSelectedItem(), 0);
            close();
        }
    }
    CString chosen;

protected:
    void configureShell(rcp::swt::widgets::Shell* shell) override { shell->setText(L"选择"); }
    rcp::swt::widgets::Control* createContents(rcp::swt::widgets::Composite* parent) override {
        m_list = std::make_unique<AtlStandardTreeListCtrl>(parent, SWT::NONE);
        m_list->createWidget();
        // The style is set after createWidget here and before it in the test fixture; the list
        // accepts both orders.
        m_list->SetStyleDefine(&m_style);
        m_list->SetRootItems(m_forest.Roots());
        m_list->addListCtrlListener(this);
        // The parent gets a plain pointer, while this window keeps ownership through m_list.
        return m_list.get();
    }

private:
    CTestForest& m_forest;
    CListStyleDefine m_style{L"测试", {MakeColumn(L"名称")}};
    std::unique_ptr<AtlStandardTreeListCtrl> m_list;
};

TEST_F(TreeListTest, ScriptOperatesAListInAModalWindow) {
    m_forest.Add(L"挖土");
    m_forest.Add(L"砌筑");
    CListWindow window(m_forest);
    rcp::swt::refhost::ScriptedDriver driver;
    std::string seen;
    // The script has to be registered before open, since that call returns after the script has
    // closed the window.
    driver.onWindow(L"选择", [&](rcp::application::Window& shown) {
        auto* list = rcp::swt::refhost::FindByType<AtlStandardTreeListCtrl>(*shown.getShell());
        ASSERT_NE(list, nullptr);
        CListCtrlDriver::Click(*list, 0);
        // The picture is taken between the two clicks: the single click puts the star on 挖土, and
        // the double click that follows closes the window.
        seen = rcp::swt::refhost::RenderWindow(shown).ToUtf8();
        CListCtrlDriver::DoubleClick(*list, 1);
    });
    window.open();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.chosen, CString(L"砌筑"));
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_NE(seen.find("| 名称 |\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("* | 挖土 |\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("  | 砌筑 |"), std::string::npos) << seen;
}

TEST_F(TreeListTest, PaintDrawsTheCellsItReadsAfresh) {
    LoadSmallTree();
    // The height fits the header, two full rows and five pixels of a third, so 砌筑 and 安装 fall
    // outside and must not be drawn.
    m_list.setSize(200, 3 * AtlStandardTreeListCtrl::kRowHeight + 5);
    CListCtrlDriver::Click(m_list, 1);
    rcp::swt::GC gc;
    m_list.paint(gc);
    std::vector<std::pair<std::string, COLORREF>> texts;
    for (const rcp::swt::GCRecord& record : gc.getRecords()) {
        if (record.kind == rcp::swt::GCRecord::Kind::Text) {
            texts.push_back({record.text.ToUtf8(), record.colour});
            if (record.text == L"土方") {
                EXPECT_EQ(record.rect.x, AtlStandardTreeListCtrl::kIndent);
                // The header takes the first strip and 建筑 the second, which puts 土方, display row
                // 1, at twice the row height; at depth 1 it is indented once.
                EXPECT_EQ(record.rect.y, 2 * AtlStandardTreeListCtrl::kRowHeight);
            }
        }
    }
    // The header and the rows that show, the last one in part; the selected row in the
    // selection colours.
    EXPECT_EQ(texts,
              (std::vector<std::pair<std::string, COLORREF>>{
                  {"名称", 0x000000}, {"建筑", 0x000000}, {"土方", 0xFFFFFF}, {"挖土", 0x000000}}));
    const int reads = m_forest.roots[0]->reads;
    m_list.paint(gc);
    // More reads after a second paint with no change in between show that painting asks the rows
    // again and does not reuse stored text.
    EXPECT_GT(m_forest.roots[0]->reads, reads);
}

} // namespace
