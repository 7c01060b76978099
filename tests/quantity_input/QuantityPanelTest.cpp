// The quantity panels in the reference workbench: tabs, rows, header, toggle and events.
#include "CJzGsQuantityInputPart.h"
#include "CProjectListener.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "QuantityTexts.h"
#include "QuantityWorkbenchFixture.h"
#include "SharedKeys.h"
#include "model/EnumTexts.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/platform/Paths.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "vendrel/swt/CSingleImageLoader.h"
#include "vendrel/swt/ImageList.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Composite.h"

namespace quantitytest {

using Lines = std::vector<std::wstring>;

// The building discipline of the sample estimate under state 1: entered, automatic and note
// rows left out.
const Lines kBuildingRows = {L"1",        L"  1.1", L"    YT1-5", L"    C01020301",
                             L"    F001", L"  1.2", L"    YT5-3"};

namespace {

// Follows the quantity panel in the reference workbench from its creation through loading,
// filtering and project events to its destruction. Panel hands out the panel as the host built it,
// still without rows, while Show also makes it load. The panel remembers the estimate it loaded
// and skips a refresh for the same one, so several tests raise a closing or opening event by hand
// and then refresh. The rows come from the estimate and its filter, the number in the header from
// a count of what is not entered, and the two can differ.
TEST_F(QuantityWorkbenchTest, ShowingTheTabListsTheDisciplineAndCountsWhatIsNotEntered) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    Locate(editor, L"010101003001");
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(PanelRows(panel), kBuildingRows);
    // Of the seven rows, 1, 1.1 and 1.2 are layers and are not counted, which leaves 4.
    EXPECT_EQ(Header(panel), L"未录入工程量：4条");
    EXPECT_EQ(panel->GetTabContainer()->getTabItem(0)->getTitle(), L"概算工程量");
}

} // namespace
} // namespace quantitytest

namespace quantitytest {
namespace {

// The pointer travels as void*, so the compiler cannot check it; for both event names used here
// the tests pass a project.
void RaiseEvent(refhost::workbench::CWorkbench& workbench, const wchar_t* name, void* data) {
    workbench.Services().SoftwareListeners().RaiseEvent(name, data);
}

TEST_F(QuantityWorkbenchTest, TheHostMadePanelHasItsTabListAndToggleAsCreateControlBuildsThem) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    // Not Show: the checks below are about the controls as built, before anything is loaded.
    CGsQuantityInputPart* panel = Panel(kBuildingPanel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetPanelId(), kBuildingPanel);
    EXPECT_EQ(panel->GetInputAreaKey(), refhost::workbench::CResourceInputArea::kAreaKey);
    EXPECT_EQ(panel->GetDisciplineKind(), 64);

    rcp::swt::widgets::CTabPaneContainer* container = panel->GetTabContainer();
    rcp::swt::ImageList* images = CSingleImageLoader::GetStandardImageList();
    EXPECT_EQ(container->getTabTheme()->GetUseStaticEdge(), 1);
    EXPECT_EQ(container->getTabTheme()->getTabColor(1, 0), 0x000000FFu);
    ASSERT_EQ(container->GetItemCount(), 1);
    EXPECT_EQ(container->GetSelIndex(), 0);
    const rcp::swt::widgets::CTabPaneItem* tab = container->getTabItem(0);
    EXPECT_EQ(tab->getTitle(), L"概算工程量");
    EXPECT_EQ(tab->getContent(), panel->GetList());
    // Icons are compared by handle, which works because the panel takes them from the same
    // standard image list.
    EXPECT_EQ(tab->getIcon(), images->getIcon(44));
    EXPECT_EQ(tab->getData(), 0);

    ASSERT_EQ(container->GetButtonCount(), 1);
    const rcp::swt::widgets::CTabPaneButton* button = container->GetButtonAt(0);
    EXPECT_EQ(button->getId(), 115);
    EXPECT_FALSE(button->IsAlignLeft());
    EXPECT_EQ(button->GetImageMode(), 1);
    EXPECT_EQ(button->GetSpacing(), 5);
    EXPECT_EQ(button->GetImage(), images->getIcon(59));
    EXPECT_EQ(button->GetDisabledImage(), 0u);
    // The command id equals the button id, 115.
    EXPECT_EQ(button->GetCommandId(), 115);

    const CGsQuantityDragList* list = panel->GetList();
    EXPECT_FALSE(list->IsSingleSelect());
    EXPECT_EQ(list->GetImageList(), images);
    EXPECT_TRUE(list->GetCanDrag());
    EXPECT_EQ(list->getParent(), container);
}

TEST_F(QuantityWorkbenchTest,
       TheHeaderHasNoTitleBeforeTheFirstLoadAndNoCountAfterLosingTheEstimate) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Panel(kBuildingPanel);
    ASSERT_TRUE(panel);
    // Not even the title is there, in contrast to the state after a lost estimate below, where the
    // title stays without a number.
    EXPECT_EQ(Header(panel), L"");
    EXPECT_TRUE(PanelRows(panel).empty());
    Show(kBuildingPanel);
    EXPECT_EQ(Header(panel), L"未录入工程量：4条");

    // The project listener, registered first, destroys the estimate: no row outlives it.
    RaiseEvent(*m_workbench, L"关闭工程前", editor->GetBillProject());
    EXPECT_EQ(panel->GetEstimateProject(), nullptr);
    EXPECT_TRUE(PanelRows(panel).empty());
    EXPECT_EQ(Header(panel), L"未录入工程量：");
    // With no estimate to load, a refresh changes nothing and does not put a 0 in the header.
    panel->Refresh();
    EXPECT_EQ(Header(panel), L"未录入工程量：");

    // Brings the estimate back after the closing destroyed it; the refresh then fills the same
    // panel again.
    RaiseEvent(*m_workbench, L"打开工程后", editor->GetBillProject());
    panel->Refresh();
    EXPECT_EQ(PanelRows(panel), kBuildingRows);
    EXPECT_EQ(Header(panel), L"未录入工程量：4条");
}

// A panel the host keeps while another bill becomes active (this host builds its area anew, a
// host may keep its panels): that bill has no estimate, so the first bill's rows go.
TEST_F(QuantityWorkbenchTest, AKeptPanelEmptiesWhenTheActiveBillHasNoEstimate) {
    ASSERT_TRUE(Open("substation-bill.tqd9"));
    rcp::swt::widgets::Composite parent(nullptr, rcp::swt::SWT::NONE);
    parent.createWidget();
    std::unique_ptr<sof::framework::IObject> object = m_workbench->CreateObject(kJzGsPanelKey);
    auto* panel = dynamic_cast<CGsQuantityInputPart*>(object.get());
    ASSERT_TRUE(panel);
    panel->CreateControl(&parent);
    panel->Refresh();
    ASSERT_EQ(PanelRows(panel), kBuildingRows);
    ASSERT_EQ(Header(panel), L"未录入工程量：4条");

    CProjectBuilder lone;
    lone.HeaderAttribute(L"Ostrel概算转清单工程", L"是");
    lone.AddRoot(64, L"01", L"建筑工程");
    ASSERT_TRUE(lone.Project().SaveProject(SamplePath("lone-bill.tqd9")));
    ASSERT_TRUE(Open("lone-bill.tqd9"));
    panel->Refresh();
    EXPECT_TRUE(PanelRows(panel).empty());
    EXPECT_EQ(Header(panel), L"未录入工程量：");
    EXPECT_EQ(panel->GetEstimateProject(), nullptr);
}

TEST_F(QuantityWorkbenchTest, ARefreshWithTheSameEstimateDoesNothingUntilAClosingIsHeard) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    // Changes the entry behind the panel's back. The refresh sees the estimate it already holds,
    // so both the row and the count stay as they were.
    EstimateEntry(panel, L"C01020301")->SetAttribute(kMark, L"手动录入");
    panel->Refresh();
    EXPECT_EQ(PanelRows(panel), kBuildingRows);
    EXPECT_EQ(Header(panel), L"未录入工程量：4条");

    // Any project's closing makes the panel forget; rows of an estimate still open stay.
    CProjectBuilder other;
    RaiseEvent(*m_workbench, L"关闭工程前", &other.Project());
    EXPECT_EQ(panel->GetEstimateProject(), nullptr);
    EXPECT_EQ(PanelRows(panel), kBuildingRows);
    // Having forgotten its estimate, the panel now loads it as if it were new and picks up the
    // mark set above: C01020301 goes and the count falls from 4 to 3.
    panel->Refresh();
    EXPECT_EQ(PanelRows(panel),
              (Lines{L"1", L"  1.1", L"    YT1-5", L"    F001", L"  1.2", L"    YT5-3"}));
    EXPECT_EQ(Header(panel), L"未录入工程量：3条");
}

TEST_F(QuantityWorkbenchTest, TheToggleShowsEnteredRowsAndBackWithoutTouchingItsCheckOrTheCount) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    rcp::swt::widgets::CTabPaneButton* button =
        panel->GetTabContainer()->FindButton(CGsQuantityInputPart::kHideEnteredButtonId);
    ASSERT_TRUE(button);
    EXPECT_EQ(panel->GetTabContainer()->GetButtonAt(0), button);
    // The trailing space is part of the caption and is compared too.
    EXPECT_EQ(button->getText(), L"隐藏已录入工程量 ");
    EXPECT_TRUE(button->IsCheckable());
    // Checked means that entered rows are hidden, which matches the starting state 1.
    EXPECT_TRUE(button->GetCheck());

    const int redraws = panel->GetList()->getRedrawCount();
    ASSERT_TRUE(button->click());
    // The click moves the filter from 1 to 5, and the next one moves it back.
    EXPECT_EQ(panel->GetFilter().state, 5);
    EXPECT_GT(panel->GetList()->getRedrawCount(), redraws);
    // Entered rows show; automatic ones and notes never do.
    EXPECT_EQ(PanelRows(panel), (Lines{L"1", L"  1.1", L"    YT1-5", L"    YT4-12",
                                       L"    C01020301", L"    F001", L"  1.2", L"    YT5-3"}));
    // Eight rows now, since the entered YT4-12 has joined, but the number stays at 4: it counts
    // what is not entered, not what is shown.
    EXPECT_EQ(Header(panel), L"未录入工程量：4条");
    EXPECT_FALSE(button->GetCheck()); // the button's own toggling, not the panel's

    ASSERT_TRUE(button->click());
    EXPECT_EQ(panel->GetFilter().state, 1);
    EXPECT_EQ(PanelRows(panel), kBuildingRows);
}

TEST_F(QuantityWorkbenchTest, SavingBeforeTheTabIsShownStillLetsTheTabLoadItsRows) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Panel(kBuildingPanel);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(m_workbench->SaveEditor(*editor));
    // Saving must not make the panel remember the estimate. If it did, the load on showing the tab
    // would find the same estimate and leave the list empty.
    EXPECT_EQ(panel->GetEstimateProject(), nullptr);
    Show(kBuildingPanel);
    EXPECT_EQ(PanelRows(panel), kBuildingRows);
}

TEST_F(QuantityWorkbenchTest, ABudgetEstimateShowsBudgetCaptionsInTheTabAndTheWarning) {
    // The argument becomes the project kind checked below, and kind 4 switches the captions from
    // 概算 to 预算.
    WriteSmallPair(4);
    auto* editor = Open("small-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetProjectKind(), 4);
    EXPECT_EQ(panel->GetTabContainer()->getTabItem(0)->getTitle(), L"预算工程量");
    rcp::swt::refhost::ScriptedDriver driver;
    // L is a lump sum and is selected alone, so the entry ends in a warning box that needs an
    // answer.
    driver.answer(IDOK);
    plinthar::listctrl::CListCtrlDriver::Click(*panel->GetList(), RowOf(panel, L"L"));
    panel->InputSelected(1);
    ASSERT_EQ(rcp::swt::refhost::MessageBoxes().size(), 1u);
    EXPECT_EQ(rcp::swt::refhost::MessageBoxes()[0].caption, L"录入预算工程量");
}

TEST_F(QuantityWorkbenchTest, ABudgetPluginProjectKeepsTheEstimateOnlyWhileItIsOpen) {
    // With this header attribute the bill keeps its estimate when another such project closes,
    // unlike the plain project in the refresh test above.
    WriteSmallPair(3, {{L"施工图预算插件工程", L"是"}});
    auto* editor = Open("small-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    ZjQdProjectLib::IBillProject* estimate = panel->GetEstimateProject();
    ASSERT_TRUE(estimate);

    // A closing of another such project leaves the estimate in place.
    CProjectBuilder other;
    // The same attribute on the other project makes it one of the same sort, so the panel has to
    // tell the two apart by more than the attribute.
    other.HeaderAttribute(L"施工图预算插件工程", L"是");
    RaiseEvent(*m_workbench, L"关闭工程前", &other.Project());
    EXPECT_EQ(panel->GetEstimateProject(), estimate);

    // Its own closing destroys the estimate: the panel lets go of it and of its rows.
    RaiseEvent(*m_workbench, L"关闭工程前", editor->GetBillProject());
    EXPECT_EQ(panel->GetEstimateProject(), nullptr);
    EXPECT_TRUE(PanelRows(panel).empty());
}

TEST_F(QuantityWorkbenchTest, WithoutTheConfigurationFileTheListHasNoColumnsAndALineIsLogged) {
    // The mix of slashes is deliberate here: the log line is compared with this exact text, so
    // tidying the path would break the match.
    const CString file = m_dir.Folder() + L"assist/概算转清单配置\\概算转清单配置.xml";
    // Removed before the editor is opened, so that the panel is built without the file.
    std::filesystem::remove(m_dir.Path("assist/概算转清单配置/概算转清单配置.xml"));
    orvane::commkit::SetLogFolder(m_dir.Folder() + L"logs");
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    // The log folder is a global setting, so it is put back before the next check can end the
    // test; later tests would otherwise log into this one's folder.
    orvane::commkit::SetLogFolder(L"");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetList()->GetColumnCount(), 0);
    // The rows are loaded even though there is no column to show them in.
    EXPECT_EQ(panel->GetList()->GetItemCount(), 7);
    const std::string log = TempDir::Read(m_dir.Path("logs/host.log"));
    EXPECT_NE(log.find("0\t" + file.ToUtf8() + "文件不存在！\n"), std::string::npos) << log;
}

TEST_F(QuantityWorkbenchTest, AnInstalledSiblingPlugInsCopyOfTheConfigurationIsRead) {
    const auto folder = m_dir.Path("plugins/Ostrelquant/概算转清单配置");
    std::filesystem::create_directories(folder);
    TempDir::Write(folder / refhost::platform::PathFromUtf8("概算转清单配置.xml"),
                   "<GSToBillConfig><ListStyle name=\"概算工程量录入\">"
                   "<Column name=\"名称\"/><Column name=\"数量\"/></ListStyle></GSToBillConfig>");
    refhost::model::CModelSettings::SetPluginsDir(m_dir.Folder() + L"plugins/");
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetList()->GetColumnCount(), 2);
    EXPECT_EQ(panel->GetList()->GetItemText(0, 0), L"建筑工程");
}

TEST_F(QuantityWorkbenchTest, WithTheShippedConfigurationTheListHasTheSevenDataColumns) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    const auto& style = panel->GetList()->GetStyleDefine();
    std::vector<int> fields;
    for (const auto& column : style.GetColumns()) {
        // Turns the column tags into field numbers, so the check below covers both the choice of
        // columns and their order.
        fields.push_back(TextToWastageEditEnum(column.tag, 0));
    }
    EXPECT_EQ(fields, (std::vector<int>{1, 2, 3, 4, 5, 8, 10}));
    const int row = RowOf(panel, L"YT1-5");
    // Columns are counted from 0: 2 is the third field and 6 the last of the seven.
    EXPECT_EQ(panel->GetList()->GetItemText(row, 2), L"人工挖基坑土方 坑深2m以内");
    EXPECT_EQ(panel->GetList()->GetItemText(row, 6), L"52.36");
}

TEST_F(QuantityWorkbenchTest, APanelWithoutTheConversionServiceCountsZero) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    {
        // An activator of its own, started in no bundle: no services at all.
        CQxBillGsQuantityInputRCPPlugin bare;
        // Constructing the activator makes it the current instance, so the panel built below finds
        // this one and not the host's.
        ASSERT_EQ(CQxBillGsQuantityInputRCPPlugin::GetInstance(), &bare);
        // No service passes events to this activator, so the opening is handed to its listener
        // directly; without it there would be no estimate to load.
        bare.GetProjectListener()->OnSoftwareEvent(L"打开工程后", editor->GetBillProject());
        // Declared before the panel, so that the panel is destroyed first and its parent and the
        // activator outlast it.
        rcp::swt::widgets::Composite parent(nullptr, 0);
        CJzGsQuantityInputPart panel;
        panel.CreateControl(&parent);
        panel.Refresh();
        // The count comes from the service and falls back to 0 without it, while the rows need
        // just the estimate and are complete.
        EXPECT_EQ(Header(&panel), L"未录入工程量：0条");
        EXPECT_EQ(PanelRows(&panel), kBuildingRows);
    }
    // With the block left, the local activator is gone, yet an instance is still there for the
    // tests that follow.
    EXPECT_NE(CQxBillGsQuantityInputRCPPlugin::GetInstance(), nullptr);
}

TEST_F(QuantityWorkbenchTest, ThePanelsListenUntilTheyAreDestroyed) {
    // Taken before the editor exists, so the difference is what opening it adds: one listener,
    // which has to be gone once the editor is closed.
    const std::size_t before = m_workbench->Services().SoftwareListeners().GetListenerCount();
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    EXPECT_EQ(m_workbench->Services().SoftwareListeners().GetListenerCount(), before + 1);
    m_workbench->CloseEditor(*editor);
    EXPECT_EQ(m_workbench->Services().SoftwareListeners().GetListenerCount(), before);
}

} // namespace
} // namespace quantitytest
