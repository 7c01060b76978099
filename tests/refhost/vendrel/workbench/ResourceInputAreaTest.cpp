// The resource-input area of a bill editor: its client editor, tabs, panels and settings.
#include "WorkbenchFixture.h"
#include "refhost/vendrel/services/CResourceInputTarget.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CSettingsController.h"
#include "refhost/vendrel/workbench/ClientEditorName.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"

namespace workbenchtest {
namespace {

using refhost::workbench::CResourceInputArea;

// Header name that marks a converted project when its value is "是". Tests that leave it out get
// all the tabs.
constexpr const wchar_t* kOstrel = L"Ostrel概算转清单工程";
constexpr const wchar_t* kBuildingPanel = L"qx.ResourceInput.CJzGsQuantityInputPanel";
constexpr const wchar_t* kLinePanel = L"qx.ResourceInput.CJxGsQuantityInputPanel";
constexpr const wchar_t* kTelecomPanel = L"qx.ResourceInput.CTxGsQuantityInputPanel";
// The log shows this event as "event:", the name, a colon and the project, for example ending in
// ":P1".
constexpr const wchar_t* kBuildingEvent = L"建筑资源录入前更改界面设置";

using AreaTest = WorkbenchFixture;

TEST_F(AreaTest, ShowsTheClientEditorTabsInOrderWithTheTabTheSettingsLeaveOutHidden) {
    ASSERT_TRUE(Open(64, L"P1", {{kOstrel, L"是"}}));
    const CResourceInputArea& area = m_workbench->GetInputArea();
    EXPECT_EQ(area.GetClientEditorName(), CString(L"建筑概算工程量录入_2011版"));
    const std::vector<CString> all{L"qx.ResourceInput.BillPanel",
                                   L"qx.ResourceInput.RationPanel",
                                   L"qx.ResourceInput.CollectPanel",
                                   kBuildingPanel,
                                   kLinePanel,
                                   kTelecomPanel};
    // Hiding a tab does not take its panel out of this list: six ids stay here while five are
    // shown.
    EXPECT_EQ(area.GetAllPanelIds(), all);
    // The listener added only the building item: the line panel has no item and hides; the
    // telecom panel is never hidden.
    const std::vector<CString> shown{all[0], all[1], all[2], kBuildingPanel, kTelecomPanel};
    EXPECT_EQ(area.GetShownPanelIds(), shown);
    const std::vector<CString> titles{L"清单", L"定额", L"收藏", L"建筑概算工程量",
                                      L"通信概算工程量"};
    EXPECT_EQ(area.GetShownTitles(), titles);
    // A hidden tab has no item in the folder, so item indexes count the shown tabs only. Here the
    // telecom panel sits at index 4, not 5.
    EXPECT_EQ(area.GetTabFolder()->getItemCount(), 5);
    EXPECT_EQ(area.GetInsertButton()->getText(), CString(L"插入"));
}

TEST_F(AreaTest, ShowsEveryTabOfAProjectThatIsNotAnOstrelConversion) {
    ASSERT_TRUE(Open(64, L"P1"));
    EXPECT_EQ(m_workbench->GetInputArea().GetShownPanelIds().size(), 6u);
}

// The listener changes the settings text while the event is raised, and that text decides which
// tabs show, so the event has to come before the first panel is made.
TEST_F(AreaTest, RaisesTheSettingsEventBeforeMakingPanelsInTheirCallOrder) {
    ASSERT_TRUE(Open(64, L"P1", {{kOstrel, L"是"}}));
    const auto log = TakeLog();
    const auto settings = IndexOf(log, CString(L"event:") + kBuildingEvent + L":P1");
    const auto created = IndexOf(log, L"CreateControl");
    ASSERT_GE(settings, 0);
    // Also fails when no panel was made: settings is at least 0 here, and a missing line gives a
    // negative index.
    ASSERT_GT(created, settings);
    // The loop below reads six lines, from created to created + 5, so the log must be longer than
    // created + 5.
    ASSERT_GT(log.size(), static_cast<std::size_t>(created + 5));
    // Each plug-in panel, in tab order: created, then id, area key and drag flag.
    const std::vector<CString> calls{L"CreateControl",     CString(L"SetPanelId:") + kBuildingPanel,
                                     L"SetInputAreaKey:1", L"SetCanDragInput:true",
                                     L"CreateControl",     CString(L"SetPanelId:") + kLinePanel};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(log[created + i], calls[i]);
    }
}

TEST_F(AreaTest, RefreshesAPanelWhenItsTabIsShownAndInsertCallsInputSelected) {
    ASSERT_TRUE(Open(64, L"P1"));
    CResourceInputArea& area = m_workbench->GetInputArea();
    // Opening the editor has logged events and panel calls of its own; emptying the log leaves
    // only what the tab change causes.
    TakeLog();
    ASSERT_TRUE(area.SelectTab(kBuildingPanel));
    EXPECT_EQ(TakeLog(), std::vector<CString>{CString(L"Refresh:") + kBuildingPanel});
    ASSERT_TRUE(area.PressInsert());
    // No "entered" line follows, because this test puts no document into the panel and locates no
    // bill item. ResourceInputTest covers the press that does enter something.
    EXPECT_EQ(TakeLog(), std::vector<CString>{CString(L"InputSelected:") + kBuildingPanel});
    // A host panel's tab refreshes nothing; insert there enters nothing.
    ASSERT_TRUE(area.SelectTab(L"qx.ResourceInput.BillPanel"));
    // PressInsert still returns true on a host panel, so its result does not tell whether anything
    // was entered; the empty log does.
    ASSERT_TRUE(area.PressInsert());
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(AreaTest, EditorModuleRefreshReappliesTheTextWithoutASettingsEvent) {
    auto* editor = Open(64, L"P1", {{kOstrel, L"是"}});
    ASSERT_TRUE(editor);
    TakeLog();
    auto& controller = m_workbench->ControllerFor(editor->GetBillProject());
    // Adds the item the line panel was missing. With it the five shown tabs become six once the
    // text is applied again.
    controller.SetSettingsText(controller.GetSettingsText() + L"|线路概算工程量");
    // With true the area applies the controller's present text and raises no event. An event here
    // would let the listener change the text that was just set.
    editor->Refresh(true);
    EXPECT_EQ(m_workbench->GetInputArea().GetShownPanelIds().size(), 6u);
    // Looks for the part that the settings events of the disciplines share, without the "建筑" in
    // front, so an event of another discipline would be caught too.
    for (const CString& line : TakeLog()) {
        EXPECT_LT(line.Find(L"资源录入前更改界面设置"), 0) << line.ToUtf8();
    }
    // A full refresh builds the area again, and raises the event again.
    editor->Refresh(false);
    EXPECT_TRUE(Contains(TakeLog(), CString(L"event:") + kBuildingEvent + L":P1"));
}

TEST_F(AreaTest, KeepsOneControllerPerBillProjectUntilItCloses) {
    auto* first = Open(64, L"P1", {{kOstrel, L"是"}});
    auto* second = Open(64, L"P2", {{kOstrel, L"是"}});
    ASSERT_TRUE(first && second);
    auto& one = m_workbench->ControllerFor(first->GetBillProject());
    auto& two = m_workbench->ControllerFor(second->GetBillProject());
    EXPECT_NE(&one, &two);
    // One building item only: opening P2 started from an empty text and took nothing over from P1.
    EXPECT_EQ(two.GetSettingsText(), CString(testplugin::kBuildingItem));
    // Activating the first again raises its event with the same controller: the item is added
    // to the text it had.
    m_workbench->ActivateEditor(*first);
    EXPECT_EQ(&m_workbench->ControllerFor(first->GetBillProject()), &one);
    // The listener appends its item without looking for one already there, so two events on one
    // controller leave the item twice. A new controller would hold it once.
    EXPECT_EQ(one.GetSettingsText(),
              CString(testplugin::kBuildingItem) + testplugin::kBuildingItem);
    // Taken before the editor closes, because the editor cannot be asked for it afterwards. From
    // then on the pointer serves only as the key to look up the controller.
    ZjQdProjectLib::IBillProject* project = first->GetBillProject();
    m_workbench->CloseEditor(*first);
    EXPECT_FALSE(m_workbench->HasController(project));
    EXPECT_TRUE(m_workbench->HasController(second->GetBillProject()));
}

TEST_F(AreaTest, ActivatingAnotherEditorRebuildsTheAreaForItAndRefreshesTheShownPanel) {
    auto* building = Open(64, L"P1");
    ASSERT_TRUE(building);
    // Selected in the first editor so that the test can follow the choice: it is still the
    // selected panel after P2 opens, and again after P1 is activated.
    ASSERT_TRUE(m_workbench->GetInputArea().SelectTab(kBuildingPanel));
    auto* purchase = Open(64, L"P2", {{L"采购材料", L"是"}});
    ASSERT_TRUE(purchase);
    CResourceInputArea& area = m_workbench->GetInputArea();
    EXPECT_EQ(area.GetClientEditorName(), CString(L"建筑概算工程量录入_2011版_采购材料"));
    // The purchase variant is a client editor of its own, with its own button text: "录入" here,
    // "插入" in the plain one.
    EXPECT_EQ(area.GetInsertButton()->getText(), CString(L"录入"));
    EXPECT_EQ(area.GetSelectedPanelId(), CString(kBuildingPanel));
    TakeLog();
    m_workbench->ActivateEditor(*building);
    const auto log = TakeLog();
    // The area destroys the old panel and makes a new one under the same id. Pointers to a panel
    // or its controls therefore do not outlive a change of editor.
    EXPECT_TRUE(Contains(log, CString(L"panel destroyed:") + kBuildingPanel));
    // Nobody selects a tab here; the rebuilt area refreshes the panel whose tab was kept.
    EXPECT_TRUE(Contains(log, CString(L"Refresh:") + kBuildingPanel));
    EXPECT_EQ(area.GetClientEditorName(), CString(L"建筑概算工程量录入_2011版"));
    // The cast gives the address of the interface part, which is what the area holds. Equality
    // shows that later entries go to the activated editor and not to P2.
    EXPECT_EQ(area.GetInputTarget(),
              static_cast<ResControler::IResourceInputTarget*>(&building->GetInputTarget()));
}

TEST_F(AreaTest, MovingTheLocatedNodeToAnotherDisciplineRebuildsTheArea) {
    CProjectBuilder builder = SampleBuilder(64, L"P1", {});
    // A second root of another kind in the same project, so the discipline can change without a
    // change of editor.
    auto* installation = builder.AddRoot(256, L"02", L"安装工程");
    builder.AddLayer(installation, L"0201", L"安装分部");
    auto* editor = m_workbench->OpenBillProject(Save(builder, "P1.tqd9"));
    ASSERT_TRUE(editor);
    CResourceInputArea& area = m_workbench->GetInputArea();
    EXPECT_EQ(area.GetClientEditorName(), CString(L"建筑概算工程量录入_2011版"));
    TakeLog();
    // Within the same discipline nothing is built again.
    editor->SetLocatedNode(editor->FindNodeByCode(kBillItemCode));
    // An empty log means that no event was raised and no plug-in panel was made, refreshed or
    // destroyed.
    EXPECT_TRUE(TakeLog().empty());
    // Node 0201 lies under the 256 root, so the name goes from "建筑" to "安装" and that discipline's
    // own settings event is raised.
    editor->SetLocatedNode(editor->FindNodeByCode(L"0201"));
    EXPECT_EQ(area.GetClientEditorName(), CString(L"安装概算工程量录入_2011版"));
    EXPECT_TRUE(Contains(TakeLog(), L"event:安装资源录入前更改界面设置:P1"));
}

TEST_F(AreaTest, ADisciplineWithoutAClientEditorShowsNoTabs) {
    // Kind 1 does derive an editor name in the table test below, yet the area reports an empty one
    // here, so it has no tabs and hides the insert button.
    ASSERT_TRUE(Open(1, L"P1"));
    EXPECT_TRUE(m_workbench->GetInputArea().GetClientEditorName().IsEmpty());
    EXPECT_TRUE(m_workbench->GetInputArea().GetShownPanelIds().empty());
    EXPECT_FALSE(m_workbench->GetInputArea().GetInsertButton()->getVisible());
}

TEST_F(AreaTest, APanelClassThatMakesNoObjectIsReportedAndShownAsAPlaceholder) {
    ASSERT_TRUE(Open(256, L"P1"));
    const CResourceInputArea& area = m_workbench->GetInputArea();
    // The broken panel still counts as shown: its tab stays with a placeholder in it, while
    // GetPanel gives null. Code that walks the shown ids must allow for that.
    EXPECT_EQ(area.GetShownPanelIds().size(), 2u);
    EXPECT_EQ(area.GetPanel(L"test.BrokenPanel"), nullptr);
    ASSERT_FALSE(rcp::swt::refhost::MessageBoxes().empty());
    // The message names the class that could not be made, which is what someone mending the
    // plug-in's registration needs.
    EXPECT_GE(rcp::swt::refhost::MessageBoxes().back().text.Find(L"test.workbench.Missing"), 0);
}

// The client editor name and the settings event, from the discipline root and the header.
TEST(ClientEditorNameTest, DerivesTheNameFromTheDisciplineAndTheHeader) {
    struct Case {
        const char* label;
        int kind;
        // Null leaves the attribute off the root altogether, which is not the same input as an
        // empty value.
        const wchar_t* specialty;
        Values header;
        const wchar_t* name;
        // The name without the purchase suffixes; the version stays in it.
        const wchar_t* plainName;
        // Empty where the discipline raises no settings event.
        const wchar_t* event;
    };
    // The suffix order is fixed: "both purchases" gives 采购设备 first in the header, yet the name
    // ends in "_采购材料_采购设备". A missing version leaves the underscore at the end, as in
    // "安装概算工程量录入_". Kind 1 without a specialty is taken as 架线, and with 通信 it has a name but no
    // event. The quantity type 预算 replaces 概算 in the name. An unknown kind gives three empty
    // strings.
    const Case cases[] = {
        {"building",
         64,
         nullptr,
         {{L"版本", L"2011版"}},
         L"建筑概算工程量录入_2011版",
         L"建筑概算工程量录入_2011版",
         kBuildingEvent},
        {"industry bill",
         256,
         nullptr,
         {},
         L"安装概算工程量录入_",
         L"安装概算工程量录入_",
         L"安装资源录入前更改界面设置"},
        {"both purchases",
         64,
         nullptr,
         {{L"版本", L"2014版"}, {L"采购设备", L"是"}, {L"采购材料", L"是"}},
         L"建筑概算工程量录入_2014版_采购材料_采购设备",
         L"建筑概算工程量录入_2014版",
         kBuildingEvent},
        {"line stringing",
         1,
         L"架线",
         {{L"版本", L"2014版"}},
         L"架线概算工程量录入_2014版",
         L"架线概算工程量录入_2014版",
         L"线路资源录入前更改界面设置"},
        {"line without specialty",
         1,
         nullptr,
         {{L"版本", L"2011版"}},
         L"架线概算工程量录入_2011版",
         L"架线概算工程量录入_2011版",
         L"线路资源录入前更改界面设置"},
        {"telecom has no event",
         1,
         L"通信",
         {{L"版本", L"2011版"}},
         L"通信概算工程量录入_2011版",
         L"通信概算工程量录入_2011版",
         L""},
        {"line budget has no event",
         8,
         nullptr,
         {{L"版本", L"2014版"}, {L"工程量类型", L"预算"}},
         L"余物清理架线预算工程量录入_2014版",
         L"余物清理架线预算工程量录入_2014版",
         L""},
        {"residue installation",
         4,
         nullptr,
         {{L"版本", L"2014版"}, {L"采购材料", L"是"}},
         L"余物清理安装概算工程量录入_2014版_采购材料",
         L"余物清理安装概算工程量录入_2014版",
         L"余物清理安装资源录入前更改界面设置"},
        {"unknown kind", 512, nullptr, {{L"版本", L"2011版"}}, L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CProjectBuilder builder;
        for (const auto& [name, value] : c.header) {
            builder.HeaderAttribute(name, value);
        }
        Values attributes;
        if (c.specialty) {
            attributes.emplace_back(L"专业", c.specialty);
        }
        auto* root = builder.AddRoot(c.kind, L"01", L"root", attributes);
        // Needs no workbench: the kind and the specialty come from the root, the version,
        // purchases and quantity type from the project's header.
        const auto derived = refhost::workbench::DeriveAreaDiscipline(&builder.Project(), root);
        EXPECT_EQ(derived.editorName, CString(c.name));
        EXPECT_EQ(derived.plainEditorName, CString(c.plainName));
        EXPECT_EQ(derived.settingsEvent, CString(c.event));
    }
}

} // namespace
} // namespace workbenchtest
