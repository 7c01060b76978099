// The estimate link of open bill projects and the settings events of the resource-input area.
#include "CProjectListener.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "QuantityWorkbenchFixture.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/workbench/CSettingsController.h"
#include "vendrel/workbench/IResourceInputSettings.h"

#include <algorithm>

namespace quantitytest {
namespace {

using Lines = std::vector<std::wstring>;

// Checks how the project listener ties a bill project to its estimate and how it answers settings
// events. Opening a bill in the workbench makes the listener open the linked estimate, which is
// then looked up by bill or by active editor until the bill closes. Settings events carry a map
// with a project and a controller, to whose text the listener appends a tab item. The tests use
// the shipped samples or small bills written for a case.
class ProjectListenerTest : public QuantityWorkbenchTest {
protected:
    // Returns the listener the plug-in itself holds, so the tests see the links made by the
    // editors they open.
    CProjectListener& Listener() {
        return *CQxBillGsQuantityInputRCPPlugin::GetInstance()->GetProjectListener();
    }
    // Sends the event by way of the workbench's listener service, the path a real event takes, and
    // not by a direct call to the listener.
    void Raise(const wchar_t* name, void* data) {
        m_workbench->Services().SoftwareListeners().RaiseEvent(name, data);
    }
    // A bill project saved under `name` with the header and linked files given.
    void WriteBill(const char* name, const Values& header, const std::vector<Values>& links) {
        CProjectBuilder bill;
        bill.HeaderAttribute(L"版本", L"2011版");
        for (const auto& [key, value] : header) {
            bill.HeaderAttribute(key, value);
        }
        for (const Values& link : links) {
            bill.LinkFile(link);
        }
        // One root, one layer and one bill item are enough structure here, as the cases differ
        // just in header and links.
        auto* root = bill.AddRoot(64, L"01", L"建筑工程");
        bill.AddBillItem(bill.AddLayer(root, L"0101", L"分部"), L"010101001001", L"挖土方", L"m3",
                         L"1");
        // A failed assertion leaves this helper but not the calling test, which then stops at its
        // own check that the editor opened.
        ASSERT_TRUE(bill.Project().SaveProject(SamplePath(name)));
    }
};

// Without a workbench: the link is made and owned all the same, and no editor is active.
TEST(ProjectListenerAloneTest, OwnsTheEstimateItOpensAndFindsNoActiveEditorWithoutAWorkbench) {
    TempDir dir;
    CProjectBuilder estimate = EstimateBuilder();
    estimate.AddRoot(64, L"E", L"建筑");
    ASSERT_TRUE(estimate.Project().SaveProject(dir.File("e.gsp9")));
    CProjectBuilder bill;
    // The link names the estimate by bare file name, which is why both projects are saved in the
    // same folder.
    bill.HeaderAttribute(L"概算转清单工程", L"是").LinkEstimate(L"e.gsp9");
    ASSERT_TRUE(bill.Project().SaveProject(dir.File("b.tqd9")));

    auto listener = std::make_unique<CProjectListener>();
    // The event is handed straight to the listener, as there is no workbench to raise it.
    listener->OnSoftwareEvent(L"打开工程后", &bill.Project());
    ZjQdProjectLib::IBillProject* linked = listener->GetEstimateProject(&bill.Project());
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->GetFilePath(), dir.File("e.gsp9"));
    EXPECT_EQ(listener->GetActiveEstimateProject(), nullptr);
    // Null data must be ignored for opening, closing and settings alike. The check after these
    // calls shows that a close without a project doesn't drop the existing link.
    listener->OnSoftwareEvent(L"打开工程后", nullptr);
    listener->OnSoftwareEvent(L"关闭工程前", nullptr);
    listener->OnSoftwareEvent(L"建筑资源录入前更改界面设置", nullptr);
    EXPECT_TRUE(listener->IsOpenEstimate(linked));
    // Destroying the listener destroys the estimate it still holds (the leak check sees it).
    listener.reset();
}

TEST_F(ProjectListenerTest, AnswersOnlyTheEstimateToBillQuery) {
    // The name has to match exactly: the variant with "Ostrel" and the one with a trailing blank
    // are both refused.
    EXPECT_TRUE(Listener().IsSupported(L"检测概算转清单模块支持", nullptr));
    EXPECT_FALSE(Listener().IsSupported(L"检测Ostrel概算转清单模块支持", nullptr));
    EXPECT_FALSE(Listener().IsSupported(L"检测概算转清单模块支持 ", nullptr));
}

TEST_F(ProjectListenerTest, TwoOpenBillProjectsEachHaveTheirOwnEstimateUntilTheyClose) {
    auto* substation = Open("substation-bill.tqd9");
    auto* telecom = Open("telecom-bill.tqd9");
    ASSERT_TRUE(substation && telecom);
    ZjQdProjectLib::IBillProject* first =
        Listener().GetEstimateProject(substation->GetBillProject());
    ZjQdProjectLib::IBillProject* second = Listener().GetEstimateProject(telecom->GetBillProject());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetFilePath(), SamplePath("substation-estimate.gsp9"));
    EXPECT_EQ(second->GetFilePath(), SamplePath("telecom-estimate.gsp9"));
    // The telecom bill was opened last, so its editor is the active one until the other is
    // activated.
    EXPECT_EQ(Listener().GetActiveEstimateProject(), second);
    m_workbench->ActivateEditor(*substation);
    EXPECT_EQ(Listener().GetActiveEstimateProject(), first);

    // Closes the active editor, so the telecom bill becomes active again. After this `first`
    // serves just as a value to look up, because the listener no longer holds that estimate.
    m_workbench->CloseEditor(*substation);
    EXPECT_FALSE(Listener().IsOpenEstimate(first));
    EXPECT_EQ(Listener().GetActiveEstimateProject(), second);
    // The panel must work on the remaining estimate, not on the one that was just released.
    CGsQuantityInputPart* panel = Show(kTelecomPanel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetEstimateProject(), second);
    EXPECT_FALSE(PanelRows(panel).empty());
    m_workbench->CloseEditor(*telecom);
    EXPECT_EQ(Listener().GetActiveEstimateProject(), nullptr);
}

TEST_F(ProjectListenerTest, LinksTheEstimateMarkedAtTheHighestPositionAndNothingElse) {
    WriteSmallPair();
    // A copy gives both marked links a file that opens, so the file path alone tells which link
    // was chosen.
    std::filesystem::copy_file(m_dir.Path("small-estimate.gsp9"), m_dir.Path("other.gsp9"));
    const Values gsToBill = {{L"概算转清单工程", L"是"}};
    const Values estimateA = {{L"概算工程", L"TRUE"},
                              {L"DataFileRelativePath", L"small-estimate.gsp9"}};
    // "是" counts as a mark just as "TRUE" does in the other links.
    const Values estimateB = {{L"概算工程", L"是"}, {L"DataFileRelativePath", L"other.gsp9"}};
    const Values notMarked = {{L"概算工程", L"FALSE"},
                              {L"DataFileRelativePath", L"small-estimate.gsp9"}};
    // Marked, but without a file. In its case it stands after a good link and the result is still
    // no estimate, so there is no fallback to the lower position.
    const Values missing = {{L"概算工程", L"TRUE"}, {L"DataFileRelativePath", L"missing.gsp9"}};
    const struct {
        const char* file;
        Values header;
        std::vector<Values> links;
        const char* linked; // null: no link
    } cases[] = {
        {"two.tqd9", gsToBill, {estimateA, estimateB, notMarked}, "other.gsp9"},
        {"one.tqd9", gsToBill, {estimateA, notMarked}, "small-estimate.gsp9"},
        {"unmarked.tqd9", gsToBill, {notMarked}, nullptr},
        {"missing.tqd9", gsToBill, {estimateA, missing}, nullptr},
        {"plain.tqd9", {}, {estimateA}, nullptr},
        {"ostrel.tqd9", {{L"Ostrel概算转清单工程", L"是"}}, {estimateA}, "small-estimate.gsp9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteBill(c.file, c.header, c.links);
        auto* editor = Open(c.file);
        ASSERT_TRUE(editor);
        ZjQdProjectLib::IBillProject* estimate =
            Listener().GetEstimateProject(editor->GetBillProject());
        if (c.linked) {
            ASSERT_TRUE(estimate);
            EXPECT_EQ(estimate->GetFilePath(), SamplePath(c.linked));
        } else {
            EXPECT_EQ(estimate, nullptr);
        }
        // Closing releases the case's estimate, so it can't be mistaken for the result of the next
        // bill.
        m_workbench->CloseEditor(*editor);
    }
}

TEST_F(ProjectListenerTest, SettingsEventsAppendTheTabItemOfADisciplineTheProjectHas) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    ZjQdProjectLib::IBillProject* bill = editor->GetBillProject();
    // The area's own event when it was built for the building discipline.
    EXPECT_EQ(m_workbench->ControllerFor(bill).GetSettingsText(), L"|建筑概算工程量");

    const struct {
        const wchar_t* event;
        const wchar_t* added; // empty: the project has no such discipline
    } cases[] = {
        {L"安装资源录入前更改界面设置", L"|安装概算工程量"},
        {L"线路资源录入前更改界面设置", L"|线路概算工程量"},
        {L"余物清理建筑资源录入前更改界面设置", L"|余物清理建筑概算工程量"},
        {L"余物清理安装资源录入前更改界面设置", L""},
        {L"余物清理线路资源录入前更改界面设置", L"|余物清理线路概算工程量"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.event).ToUtf8());
        refhost::workbench::CSettingsController controller;
        controller.SetSettingsText(L"|已有");
        ResControler::ResourceInputEventMap map = {{L"工程对象", bill}, {L"控制器", &controller}};
        Raise(c.event, &map);
        EXPECT_EQ(controller.GetSettingsText(), CString(L"|已有") + c.added);
    }

    // A later building event uses the controller remembered first, whatever the map brings.
    refhost::workbench::CSettingsController another;
    ResControler::ResourceInputEventMap map = {{L"工程对象", bill}, {L"控制器", &another}};
    Raise(L"建筑资源录入前更改界面设置", &map);
    EXPECT_EQ(another.GetSettingsText(), L"");
    EXPECT_EQ(m_workbench->ControllerFor(bill).GetSettingsText(),
              L"|建筑概算工程量|建筑概算工程量");

    // A project no editor shows gets the item all the same; there is nothing to refresh.
    CProjectBuilder unopened;
    unopened.HeaderAttribute(L"Ostrel概算转清单工程", L"是").HeaderAttribute(L"版本", L"2011版");
    unopened.AddRoot(64, L"01", L"建筑工程");
    refhost::workbench::CSettingsController its;
    ResControler::ResourceInputEventMap unshown = {{L"工程对象", &unopened.Project()},
                                                   {L"控制器", &its}};
    Raise(L"建筑资源录入前更改界面设置", &unshown);
    EXPECT_EQ(its.GetSettingsText(), L"|建筑概算工程量");
    Raise(L"关闭工程前", &unopened.Project());
}

// The area shows a tab again once the event has put its item back into the settings, through
// the editor's module; a host that withholds either service still gets the item, unshown.
TEST_F(ProjectListenerTest, ASettingsEventRefreshesTheAreaThroughTheHostsServices) {
    const struct {
        const wchar_t* withheld; // nullptr: every service is there
        bool shown;
    } cases[] = {
        {nullptr, true},
        {L"QD_主程序模块服务", false},
        {L"ProjectIdMgrService", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withheld ? CString(c.withheld).ToUtf8() : "all services");
        if (c.withheld) {
            // Before the plug-in first asks for it.
            ASSERT_TRUE(
                m_workbench->GetBundles().back()->GetContext().GetRegistry().UnregisterService(
                    c.withheld));
        }
        auto* editor = Open("substation-bill.tqd9");
        ASSERT_TRUE(editor);
        refhost::workbench::CSettingsController& controller =
            m_workbench->ControllerFor(editor->GetBillProject());
        controller.SetSettingsText(L"");
        Area().ApplySettings();
        const std::vector<CString> hidden = Area().GetShownPanelIds();
        ASSERT_EQ(std::count(hidden.begin(), hidden.end(), CString(kBuildingPanel)), 0);

        ResControler::ResourceInputEventMap map = {{L"工程对象", editor->GetBillProject()},
                                                   {L"控制器", &controller}};
        Raise(L"建筑资源录入前更改界面设置", &map);
        EXPECT_EQ(controller.GetSettingsText(), L"|建筑概算工程量");
        const std::vector<CString> shown = Area().GetShownPanelIds();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), CString(kBuildingPanel)), c.shown ? 1 : 0);
        StartWorkbench();
    }
}

TEST_F(ProjectListenerTest, SettingsEventsLeaveOtherProjectsAndIncompleteMapsAlone) {
    auto* telecom = Open("telecom-bill.tqd9");
    ASSERT_TRUE(telecom);
    refhost::workbench::CSettingsController controller;
    controller.SetSettingsText(L"x");
    const struct {
        const char* label;
        ResControler::ResourceInputEventMap map;
    } cases[] = {
        {"not an Ostrel project",
         {{L"工程对象", telecom->GetBillProject()}, {L"控制器", &controller}}},
        {"no project", {{L"控制器", &controller}}},
        {"null project", {{L"工程对象", nullptr}, {L"控制器", &controller}}},
    };
    // An Ostrel project's first event of a kind without its controller changes nothing.
    auto* ostrel = Open("substation-bill.tqd9");
    ASSERT_TRUE(ostrel);
    ResControler::ResourceInputEventMap noController = {{L"工程对象", ostrel->GetBillProject()}};
    Raise(L"余物清理安装资源录入前更改界面设置", &noController);
    EXPECT_EQ(m_workbench->ControllerFor(ostrel->GetBillProject()).GetSettingsText(),
              L"|建筑概算工程量");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto map = c.map;
        Raise(L"线路资源录入前更改界面设置", &map);
        EXPECT_EQ(controller.GetSettingsText(), L"x");
    }
    Raise(L"线路资源录入前更改界面设置", nullptr);
    EXPECT_EQ(m_workbench->ControllerFor(telecom->GetBillProject()).GetSettingsText(), L"");
}

TEST_F(ProjectListenerTest, AReopenedProjectUsesItsNewControllerNotTheDestroyedOne) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    // Closing ends the life of the first controller, the one the listener had remembered for
    // building events.
    m_workbench->CloseEditor(*editor);
    editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    // Exactly one item is expected. Had the listener kept the old controller, the new one would
    // have stayed empty.
    EXPECT_EQ(m_workbench->ControllerFor(editor->GetBillProject()).GetSettingsText(),
              L"|建筑概算工程量");
    const std::vector<CString> shown = Area().GetShownPanelIds();
    EXPECT_EQ(shown.back(), kBuildingPanel);
}

// Every discipline of each sample shows exactly its client editor's tabs, the plug-in's last.
TEST_F(ProjectListenerTest, EachSampleShowsTheTabsOfItsClientEditorForEveryDiscipline) {
    // The same root code can mean different disciplines: root 1 leads to the building panel in the
    // substation sample and to the telecom panel in the other, where building is root 2.
    const struct {
        const char* file;
        const wchar_t* locate;
        const wchar_t* clientEditor;
        const wchar_t* panel;
    } cases[] = {
        {"substation-bill.tqd9", L"1", L"建筑概算工程量录入_2014版_采购材料_采购设备",
         kBuildingPanel},
        {"substation-bill.tqd9", L"2", L"安装概算工程量录入_2014版_采购材料_采购设备",
         kInstallationPanel},
        {"substation-bill.tqd9", L"3", L"架线概算工程量录入_2014版_采购材料_采购设备", kLinePanel},
        {"substation-bill.tqd9", L"4", L"余物清理建筑概算工程量录入_2014版", kResidueBuildingPanel},
        {"substation-bill.tqd9", L"6", L"余物清理架线概算工程量录入_2014版", kResidueLinePanel},
        {"substation-bill.tqd9", L"7", L"余物清理架线概算工程量录入_2014版", kResidueLinePanel},
        {"telecom-bill.tqd9", L"1", L"通信概算工程量录入_2011版_采购材料_采购设备", kTelecomPanel},
        {"telecom-bill.tqd9", L"2", L"建筑概算工程量录入_2011版_采购材料_采购设备", kBuildingPanel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << CString(c.locate).ToUtf8());
        auto* editor = Open(c.file);
        ASSERT_TRUE(editor);
        Locate(editor, c.locate);
        EXPECT_EQ(Area().GetClientEditorName(), c.clientEditor);
        // No tab may be hidden, so the shown list has to equal the full list in order as well as
        // in content.
        EXPECT_EQ(Area().GetShownPanelIds(), Area().GetAllPanelIds());
        // Guards the next line, as back() on an empty vector is undefined.
        ASSERT_FALSE(Area().GetShownPanelIds().empty());
        EXPECT_EQ(Area().GetShownPanelIds().back(), c.panel);
        CGsQuantityInputPart* panel = Show(c.panel);
        ASSERT_TRUE(panel);
        EXPECT_GT(panel->GetList()->GetItemCount(), 1);
        // The next case opens its file afresh and doesn't inherit this one's position or tabs.
        m_workbench->CloseEditor(*editor);
    }
}

} // namespace
} // namespace quantitytest
