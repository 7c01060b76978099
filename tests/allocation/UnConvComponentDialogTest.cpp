// The unconverted-component dialog on the sample bill project, driven as a person would.
#include "AllocationTestHost.h"
#include "CGsUnConvInputLayer.h"
#include "DialogTestSupport.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "refhost/platform/Paths.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using namespace allocationtest;
using plinthar::listctrl::AtlStandardTreeListCtrl;
using plinthar::listctrl::CListCtrlDriver;
using rcp::application::Window;
using rcp::swt::refhost::ScriptedDriver;
using rcp::swt::widgets::CTabFolder;
using rcp::swt::widgets::Label;

namespace {

// The search result is dereferenced unchecked, so the window must already hold a tab folder. The
// reference is good only as long as the window's widgets exist.
CTabFolder& TabsOf(const Window& window) {
    return *rcp::swt::refhost::FindByType<CTabFolder>(*window.getShell());
}

// The hint label: the one label of the dialog area that is not inside a tab.
Label& HintOf(const Window& window) {
    // The label is recognised by its place in the widget tree and not by its text, so the tests
    // can check the text independently.
    for (auto* control : rcp::swt::refhost::AllControls(*window.getShell())) {
        auto* label = dynamic_cast<Label*>(control);
        if (label && label->getParent() == TabsOf(window).getParent()) {
            return *label;
        }
    }
    // The result is a reference, so a missing label cannot be reported as null.
    throw std::runtime_error("no hint label");
}

// The parameter and material lists of the selected tab.
AtlStandardTreeListCtrl& ParamsOf(const Window& window) {
    // The lists are counted through the whole window, two to a tab with the parameters first: tab
    // 3 has lists 6 and 7. The selection is read at each call, so a reference taken before a tab
    // change stays with the earlier tab and has to be fetched again.
    return ListOf(window, 2 * TabsOf(window).getSelectionIndex());
}
AtlStandardTreeListCtrl& MaterialsOf(const Window& window) {
    return ListOf(window, 2 * TabsOf(window).getSelectionIndex() + 1);
}

// The test framework builds a new fixture for each test, so each one starts with its own host and
// a newly opened sample, and changes made by one test do not reach the next.
struct UnConvDialogTest : ::testing::Test {
    void SetUp() override { editor = host.Open("substation-bill.tqd9"); }

    CWorkbenchHost host;
    // Set from what the host returns and not deleted here.
    refhost::workbench::CBillEditor* editor = nullptr;
};

} // namespace

TEST_F(UnConvDialogTest, TabsPerComponentWithHintsRowsAndTheMaterialsOfTheSelectedRow) {
    ScriptedDriver driver;
    // The step must be registered before ShowUnConvComponents opens the window it acts on. Its
    // checks run while the dialog is up, and verify() is asked for problems afterwards.
    driver.onWindow(L"录入未转换组件", [&](Window& window) {
        EXPECT_EQ(window.getShell()->getSize(), (rcp::swt::Point{710, 560}));
        CTabFolder& tabs = TabsOf(window);
        // The loop below reads items 0 to 3, so the count has to be right first. A failed ASSERT
        // leaves only this lambda, and the test itself goes on to verify().
        ASSERT_EQ(tabs.getItemCount(), 4);
        const wchar_t* const titles[] = {L"保护帽", L"基础防护", L"杆塔标志牌", L"接地装置"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(tabs.getItem(i)->getText(), titles[i]);
        }
        EXPECT_EQ(tabs.getSelectionIndex(), 0);
        // Checked before any tab is changed, so the hint must be hidden from the start and not
        // just after a selection.
        EXPECT_FALSE(HintOf(window).isVisible());

        // In these row texts a leading star marks the selected row, bars separate the cells, and
        // the braces give the text colour of the link cell.
        EXPECT_EQ(
            Rows(ParamsOf(window)),
            (std::vector<CString>{
                L"* | 保护帽 | 特征1 | 直线塔保护帽 C15 | 6 | 4 | 0 | <分摊> {text #0000FF} |",
                L"  | 保护帽 | 特征2 | 耐张塔保护帽 C15 | 2 | 3 | 0 | <分摊> {text #0000FF} |"}));
        // The first row is selected and its one installed material listed; the second has none.
        EXPECT_EQ(Rows(MaterialsOf(window)),
                  std::vector<CString>{L"* | C01020101 | 商品混凝土 C15 | m3 | 3.84 |"});
        // The material list has to be emptied for the new selection; otherwise the concrete of the
        // first row would still stand there.
        CListCtrlDriver::Click(ParamsOf(window), 1);
        EXPECT_EQ(MaterialsOf(window).GetItemCount(), 0);

        struct TabCase {
            int index;
            bool hintShown;
            CString hint;
        };
        // The cases run in this order on purpose of the last one: coming back to tab 0 after two
        // tabs with hints shows that the hint is hidden again. Its empty text is not compared.
        const TabCase cases[] = {
            {1, true, L"基础防护在概算中是汇总量，暂不支持分摊，请自行将量填入对应的基础组件中。"},
            {2, true,
             L"清单无杆塔标志牌组件，需将概算工程统计出的清单、定额、主材录入到分部分项工程中。"},
            {0, false, L""},
        };
        for (const TabCase& c : cases) {
            SCOPED_TRACE(c.index);
            tabs.setSelection(c.index);
            EXPECT_EQ(HintOf(window).isVisible(), c.hintShown);
            if (c.hintShown) {
                EXPECT_EQ(HintOf(window).getText(), c.hint);
                EXPECT_EQ(HintOf(window).getForeground(), RGB(255, 0, 0));
            }
        }

        // A sub-item with "串数" only is listed too.
        tabs.setSelection(3);
        // Rows count from 0, so this is the second row of the tab.
        EXPECT_EQ(CListCtrlDriver::FindRow(ParamsOf(window), L"组件名称", L"垂直接地极 L50×5"), 1);
        EXPECT_EQ(Cell(ParamsOf(window), L"组件名称", L"垂直接地极 L50×5", L"串数"), L"4");
        Press(window, L"取消");
    });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
}

TEST(UnConvDialogMaterialsTest, TheSelectedSubItemsMaterialsShowTheirCodeNameUnitAndQuantity) {
    CWorkbenchHost host;
    refhost::model::CProjectBuilder builder;
    refhost::model::CGroupwareComponent* component = builder.AddComponent(true, L"接地装置", L"");
    // Both sub-items belong to one component and so share a tab. The first has two materials and
    // the second, added further down, has none.
    refhost::model::CSubGroupwareItem* two =
        builder.AddSubItem(component, L"两种装材", L"接地", 1, {{L"基数", L"2"}});
    // This material carries an extra attribute set and the next one does not. Both are expected in
    // the list in the same way.
    builder.AddInstalledMaterial(two,
                                 {{L"ResType", L"1"},
                                  {L"dm", L"C06010101"},
                                  {L"mc", L"镀锌扁钢 -60×6"},
                                  {L"dw", L"t"},
                                  {L"l", L"0.905"}},
                                 {{L"来源概算组件GUID", L"{GS-1}"}});
    builder.AddInstalledMaterial(two, {{L"ResType", L"1"},
                                       {L"dm", L"C06020202"},
                                       {L"mc", L"角钢 L50×5"},
                                       {L"dw", L"kg"},
                                       {L"l", L"12.5"}});
    builder.AddSubItem(component, L"没有装材", L"接地", 2, {{L"基数", L"1"}});
    // Everything below needs the project open, so the test ends here if that fails.
    ASSERT_NE(host.Open(builder, "materials.tqd9"), nullptr);

    ScriptedDriver driver;
    driver.onWindow(L"录入未转换组件", [&](Window& window) {
        struct Case {
            const wchar_t* subItem;
            std::vector<CString> rows;
        };
        // The item without materials comes first. The dialog starts on the first row, so this
        // click has to clear a filled list, and the next one has to fill it again. Rows() gives
        // "(no rows)" for an empty list.
        const Case cases[] = {
            {L"没有装材", {L"(no rows)"}},
            {L"两种装材",
             {L"* | C06010101 | 镀锌扁钢 -60×6 | t | 0.905 |",
              L"  | C06020202 | 角钢 L50×5 | kg | 12.5 |"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(CString(c.subItem).ToUtf8());
            // The row is looked up by name when it is clicked, so the case does not rely on the
            // order in which the items are listed.
            CListCtrlDriver::Click(ParamsOf(window), CListCtrlDriver::FindRow(
                                                         ParamsOf(window), L"组件名称", c.subItem));
            EXPECT_EQ(Rows(MaterialsOf(window)), c.rows);
        }
        Press(window, L"取消");
    });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
}

TEST_F(UnConvDialogTest, TheLinkOpensTheSetAllocationDialogWithItsRowsInTheConfiguredOrder) {
    ScriptedDriver driver;
    driver.onWindow(L"录入未转换组件", [&](Window& window) {
        // The link sits in the "操作" cell of the row with this name. Clicking it opens the second
        // window from inside this step, and "取消" is pressed after that window has closed.
        ClickCell(ParamsOf(window), L"组件名称", L"耐张塔保护帽 C15", L"操作");
        Press(window, L"取消");
    });
    // This step runs nested within the first one, so it must be registered before the first dialog
    // is shown as well.
    driver.onWindow(L"设置分摊量", [&](Window& window) {
        EXPECT_EQ(window.getShell()->getSize(), (rcp::swt::Point{600, 400}));
        EXPECT_EQ(LabelText(window, 0), L"组件名称 : 耐张塔");
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :6");
        // Both 耐张塔 rows stand before the 直线塔 row, although the link was on a single component.
        // None is ticked yet and nothing has been apportioned.
        EXPECT_EQ(
            Rows(ListOf(window)),
            (std::vector<CString>{L"  | [ ] | 耐张塔 | 保护帽 耐张塔 | 0 | 0 | 4 | 02000 |",
                                  L"  | [ ] | 耐张塔 | 保护帽 转角塔 | 0 | 0 | 2 | 02000 |",
                                  L"  | [ ] | 直线塔 | 保护帽 直线塔 | 0 | 0 | 4 | 01000 |"}));
        Press(window, L"关闭");
    });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    // Components were on offer here, so the notice that there are none must not appear.
    EXPECT_TRUE(rcp::swt::refhost::MessageBoxes().empty());
}

TEST_F(UnConvDialogTest, ACategoryWithoutBillComponentsIsToldSoAndNothingOpens) {
    ScriptedDriver driver;
    driver.onWindow(L"录入未转换组件", [&](Window& window) {
        // The tab has to be selected before ParamsOf() is called, since that helper picks the list
        // by the current tab.
        TabsOf(window).setSelection(1);
        ClickCell(ParamsOf(window), L"组件名称", L"基础防腐涂料", L"操作");
        Press(window, L"取消");
    });
    // Only a reply to a message box is queued and no step for a "设置分摊量" window, because none is
    // expected to open.
    driver.answer(IDOK);
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    // Stops the test before element 0 is read from an empty list.
    ASSERT_EQ(rcp::swt::refhost::MessageBoxes().size(), 1u);
    const auto& box = rcp::swt::refhost::MessageBoxes()[0];
    EXPECT_EQ(box.caption, L"提示");
    EXPECT_EQ(box.text, L"无符合条件的清单组件可分摊，剩余未分摊的基数请自行录入。");
    EXPECT_EQ(box.icon(), MB_ICONINFORMATION);
    // The box is owned by the dialog and not by the main window, so it stands in front of the
    // dialog the user clicked in.
    EXPECT_EQ(box.ownerTitle, L"录入未转换组件");
}

TEST_F(UnConvDialogTest, CancelLeavesTheProjectsRecordsAndKeepsOnlyTheIdentifiers) {
    ScriptedDriver driver;
    driver.onWindow(L"录入未转换组件", [&](Window& window) {
        TabsOf(window).setSelection(3);
        ClickCell(ParamsOf(window), L"组件名称", L"水平接地体 -60×6", L"操作");
        // By now the nested window has closed, and the 8 apportioned there already shows in this
        // list. The loops after the dialog show that it was held by the dialog and had not reached
        // the project.
        EXPECT_EQ(Cell(ParamsOf(window), L"组件名称", L"水平接地体 -60×6", L"已分摊基数"), L"8");
        Press(window, L"取消");
    });
    driver.onWindow(L"设置分摊量", [&](Window& window) {
        // Ticking the cell takes up the whole remaining quantity, which leaves 0.
        ClickCell(ListOf(window), L"清单名称", L"接地装置 水平接地", L"分摊");
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊基数 :0");
        // "关闭" keeps what was apportioned, as the 8 in the first dialog shows. It is the "取消" of
        // that first dialog that discards it.
        Press(window, L"关闭");
    });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    for (IGroupwareComponent* component : editor->Project().GetUnconvertedComponents()) {
        for (int i = 0; i < component->GetSubItems()->GetCount(); ++i) {
            const BillGroupwareLib::ISubGroupwareItem* item = component->GetSubItems()->GetAt(i);
            SCOPED_TRACE(item->GetName().ToUtf8());
            // Param() gives "<absent>" for a parameter that is not there, which tells it apart
            // from one that is there but empty.
            EXPECT_EQ(Param(item, L"已分摊基数"), L"<absent>");
            // The identifier is given when the dialog opens, so cancelling does not take it back.
            // Its length is compared and not its value.
            EXPECT_EQ(Param(item, L"未转换组件唯一标识符").GetLength(), 38);
        }
    }
    // The bill side must be untouched as well: the first sub-item of each bill component has no
    // record of apportioned components.
    for (IGroupwareComponent* component : editor->Project().GetBillComponents()) {
        const BillGroupwareLib::ISubGroupwareItem* item = component->GetSubItems()->GetAt(0);
        EXPECT_EQ(item->GetAttribute(L"已分摊组件集合", L"<absent>"), L"<absent>");
    }
    // A bill sub-item keeps an identifier after the cancel too, shown here on the second bill
    // component.
    EXPECT_FALSE(editor->Project()
                     .GetBillComponents()[1]
                     ->GetSubItems()
                     ->GetAt(0)
                     ->GetAttribute(L"未转换组件唯一标识符", L"")
                     .IsEmpty());
}

TEST(UnConvDialogEdgeTest, WithoutAListConfigurationBothDialogsLogThePathAndShowNoColumns) {
    CWorkbenchHost host;
    const std::filesystem::path assist = host.scratch.Folder() / "assist";
    std::filesystem::remove(assist / refhost::platform::PathFromUtf8("概算转清单配置") /
                            refhost::platform::PathFromUtf8("录入未转换组件配置.xml"));
    refhost::workbench::CBillEditor* editor = host.Open("substation-bill.tqd9");
    ScriptedDriver driver;
    driver.onWindow(L"录入未转换组件", [&](Window& window) {
        EXPECT_EQ(ListOf(window, 0).GetColumnCount(), 0);
        EXPECT_EQ(ListOf(window, 0).GetItemCount(), 2);
        Press(window, L"取消");
    });
    // Without the "操作" column there is no link: the set-allocation dialog is opened directly.
    driver.onWindow(L"设置分摊量", [&](Window& window) {
        EXPECT_EQ(ListOf(window).GetColumnCount(), 0);
        EXPECT_EQ(ListOf(window).GetItemCount(), 1);
        Press(window, L"关闭");
    });
    ShowUnConvComponents(host.Workbench());
    IGroupwareComponent* caps = editor->Project().GetUnconvertedComponents()[0];
    IGroupwareComponent* billCaps = editor->Project().GetBillComponents()[0];
    SubItemList offered{billCaps->GetSubItems()->GetAt(0)};
    ComponentList tabCopies{billCaps};
    ComponentList offeredComponents{billCaps};
    CGsUnConvInputLayer(nullptr, caps->GetSubItems()->GetAt(0), offered, caps, tabCopies,
                        offeredComponents)
        .open();
    EXPECT_EQ(driver.verify(), std::vector<CString>{});

    // The path as the plug-in builds it, once per tab page and once for the dialog.
    const std::string line =
        "0\t" + assist.string() + "/概算转清单配置\\录入未转换组件配置.xml文件不存在！\n";
    const std::string log = host.scratch.HostLog();
    int lines = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 5) << log;
}

TEST(UnConvDialogEdgeTest, WithoutAConversionContextTheDialogIsEmptyAndOkKeepsItOpen) {
    CWorkbenchHost host;
    // Only the window is opened and no project, which is what leaves the dialog without a
    // conversion context.
    host.Workbench().OpenWindow();
    ScriptedDriver driver;
    driver.onWindow(L"录入未转换组件", [&](Window& window) {
        EXPECT_EQ(rcp::swt::refhost::FindByType<CTabFolder>(*window.getShell())->getItemCount(), 0);
        // "确定" does not close the dialog in this state, so the step has to press "取消" to end it.
        Press(window, L"确定");
        EXPECT_TRUE(window.isOpen());
        Press(window, L"取消");
        EXPECT_FALSE(window.isOpen());
    });
    OpenUnConvComponentDialog();
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
}

TEST(UnConvDialogEdgeTest, OkRecordsTheStepAlsoWhenNothingWasOffered) {
    CWorkbenchHost host;
    refhost::model::CProjectBuilder builder;
    // The true puts the component among the unconverted ones, where it is read back below. No bill
    // component is added, so there is nothing to apportion to.
    refhost::model::CGroupwareComponent* component = builder.AddComponent(true, L"接地装置", L"");
    builder.AddSubItem(component, L"接地", L"接地", 1, {{L"基数", L"2"}});
    refhost::workbench::CBillEditor* editor = host.Open(builder, "plain.tqd9");
    ScriptedDriver driver;
    // With a project open "确定" closes the dialog, so unlike in the test before no "取消" has to
    // follow.
    driver.onWindow(L"录入未转换组件", [&](Window& window) { Press(window, L"确定"); });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    // Exactly one undo step is recorded, under the dialog's title, although no quantity was
    // changed.
    EXPECT_EQ(host.Workbench().Services().SoftwareListeners().GetActiveHistory().GetUndoTitles(),
              std::vector<CString>{L"录入未转换组件"});
    // Nothing was apportioned: only the identifier given when the dialog opened is new.
    const auto* item = editor->Project().GetUnconvertedComponents()[0]->GetSubItems()->GetAt(0);
    EXPECT_EQ(Param(item, L"已分摊基数"), L"<absent>");
    EXPECT_EQ(Param(item, L"已分摊完成"), L"<absent>");
    EXPECT_EQ(Param(item, L"未转换组件唯一标识符").GetLength(), 38);
}

// The list styles are the user's configuration: a column the dialog has no value for shows
// empty, and one marked editable takes typing without changing the component.
TEST(UnConvDialogEdgeTest, ConfiguredColumnsItHasNoValueForStayEmptyAndTypingChangesNothing) {
    CWorkbenchHost host;
    const std::filesystem::path config = host.scratch.Folder() / "assist" /
                                         refhost::platform::PathFromUtf8("概算转清单配置") /
                                         refhost::platform::PathFromUtf8("录入未转换组件配置.xml");
    std::string text;
    {
        std::ifstream in(config, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const std::string style : {"概算接地装置", "概算组件装材"}) {
        const std::string open = "<ListStyle name=\"" + style + "\">";
        const std::size_t at = text.find(open);
        ASSERT_NE(at, std::string::npos) << style;
        text.insert(at + open.size(), "<Column name=\"备注\" editable=\"true\" width=\"60\"/>");
    }
    std::ofstream(config, std::ios::binary | std::ios::trunc) << text;

    refhost::model::CProjectBuilder builder;
    refhost::model::CGroupwareComponent* component = builder.AddComponent(true, L"接地装置", L"");
    refhost::model::CSubGroupwareItem* counted =
        builder.AddSubItem(component, L"有基数", L"接地", 1, {{L"基数", L"2"}});
    builder.AddInstalledMaterial(
        counted, {{L"ResType", L"1"}, {L"dm", L"C06010101"}, {L"mc", L"扁钢"}, {L"dw", L"t"}});
    // Without a base count a sub-item has nothing to apportion and is not listed.
    builder.AddSubItem(component, L"无基数", L"接地", 2, {{L"基数", L""}, {L"单基量", L"3"}});
    refhost::workbench::CBillEditor* editor = host.Open(builder, "columns.tqd9");
    ASSERT_NE(editor, nullptr);

    ScriptedDriver driver;
    driver.onWindow(L"录入未转换组件", [&](Window& window) {
        AtlStandardTreeListCtrl& params = ListOf(window, 0);
        ASSERT_EQ(params.GetItemCount(), 1);
        EXPECT_EQ(Cell(params, L"组件名称", L"有基数", L"备注"), L"");
        EXPECT_EQ(Cell(ListOf(window, 1), L"编码", L"C06010101", L"备注"), L"");
        EXPECT_TRUE(CListCtrlDriver::EditCell(params, 0,
                                              CListCtrlDriver::FindColumn(params, L"备注"), L"12"));
        EXPECT_EQ(Cell(params, L"组件名称", L"有基数", L"备注"), L"");
        Press(window, L"取消");
    });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    EXPECT_EQ(
        Param(editor->Project().GetUnconvertedComponents()[0]->GetSubItems()->GetAt(0), L"备注"),
        L"<absent>");
}

// Undo and redo refresh the bill page; shown on its information page the editor stays there.
TEST(UnConvDialogEdgeTest, UndoAndRedoLeaveAnEditorOnItsInformationPageThere) {
    CWorkbenchHost host;
    refhost::model::CProjectBuilder builder;
    refhost::model::CGroupwareComponent* component = builder.AddComponent(true, L"接地装置", L"");
    builder.AddSubItem(component, L"接地", L"接地", 1, {{L"基数", L"2"}});
    refhost::workbench::CBillEditor* editor = host.Open(builder, "pages.tqd9");
    ASSERT_NE(editor, nullptr);
    ScriptedDriver driver;
    driver.onWindow(L"录入未转换组件", [&](Window& window) { Press(window, L"确定"); });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(driver.verify(), std::vector<CString>{});
    // Undo gives back the sub-items it held, so each is looked up anew.
    const auto identifier = [&] {
        return Param(editor->Project().GetUnconvertedComponents()[0]->GetSubItems()->GetAt(0),
                     L"未转换组件唯一标识符");
    };
    const CString id = identifier();

    editor->SetActiveIndex(1);
    ASSERT_TRUE(host.Workbench().Undo());
    EXPECT_EQ(editor->GetActiveIndex(), 1);
    EXPECT_EQ(identifier(), id) << "given when the dialog opened";
    ASSERT_TRUE(host.Workbench().Redo());
    EXPECT_EQ(editor->GetActiveIndex(), 1);
}
