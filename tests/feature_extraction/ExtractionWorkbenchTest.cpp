// Feature extraction in the workbench: the menu action following the bill editor, command
// 32788, the event, the manager, the dialog, and the saved project.
#include "CExtractCharacterValueActionNormal.h"
#include "ExtractionDialogFixture.h"
#include "model/IItemBillNode.h"
#include "model/NodeLists.h"
#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/services/ISoftwareListener.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Shell.h"

#include <filesystem>

using rcp::application::Window;
using rcp::swt::refhost::Click;
using rcp::swt::refhost::FindById;
using rcp::swt::refhost::MessageBoxes;
using rcp::swt::refhost::ScriptedDriver;
using refhost::workbench::CBillEditor;

namespace {

// Exercises feature extraction through the real menu action, from locating a division in the bill
// editor to reading the saved project back. SetUp copies the examples into a temporary folder,
// loads the plug-in into a workbench and picks the action out of its global actions. A test then
// opens the sample, sets the located node, queues the expected windows, files and answers, and
// calls action->run(), which plays them. Results are read from the editor's nodes, from the
// recorded message boxes or from the files on disk.
constexpr wchar_t kDialogTitle[] = L"项目特征值套取-导入参照工程";
constexpr wchar_t kDivisionCode[] = L"1.1";

// The sample bill and reference projects and the assistant-data folder, copied to a temporary
// folder; the workbench with the plug-in loaded and its window open.
class ExtractionWorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = refhost::platform::MakeTemporaryFolder("extraction-wb-");
        const std::filesystem::path examples = std::filesystem::path(QX_SOURCE_DIR) / "examples";
        std::filesystem::copy(examples / "assist", m_folder / "assist",
                              std::filesystem::copy_options::recursive);
        for (const char* name : {"substation-bill.tqd9", "substation-estimate.gsp9"}) {
            std::filesystem::copy_file(examples / name, m_folder / name);
        }
        std::filesystem::copy(examples / "reference", m_folder / "reference");
        std::filesystem::create_directories(m_folder / "plugins");
        refhost::model::CModelSettings::SetAssistDir(Path("assist"));
        refhost::model::CModelSettings::SetPluginsDir(Path("plugins"));
        rcp::swt::refhost::ClearRecords();

        workbench = std::make_unique<refhost::workbench::CWorkbench>();
        std::string error;
        auto bundle = refhost::CBundle::Load(extraction_fixtures::TestingLibrary(), &error);
        ASSERT_TRUE(bundle) << error;
        ASSERT_TRUE(workbench->AddBundle(std::move(bundle)));
        workbench->OpenWindow();
        for (rcp::Interface::IAction* candidate : workbench->GetGlobalActions()) {
            if (auto* found = dynamic_cast<CExtractCharacterValueActionNormal*>(candidate)) {
                action = found;
            }
        }
        ASSERT_NE(action, nullptr);
    }
    void TearDown() override {
        workbench.reset();
        refhost::model::CModelSettings::Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    CString Path(const std::string& relative) const {
        return CString::FromUtf8((m_folder / relative).string());
    }
    // Returns null when the project does not open and records the reason, so callers assert on the
    // result before using it.
    CBillEditor* OpenSample() {
        CString error;
        CBillEditor* editor = workbench->OpenBillProject(Path("substation-bill.tqd9"), &error);
        EXPECT_NE(editor, nullptr) << error.ToUtf8();
        return editor;
    }
    // Looks the node up on each call, so the answer belongs to the project the editor holds now.
    // It is null if the code is not found or names something other than a layer.
    static ZjQdProjectLib::IItemLayerNode* Division(CBillEditor& editor) {
        return dynamic_cast<ZjQdProjectLib::IItemLayerNode*>(editor.FindNodeByCode(kDivisionCode));
    }
    // Chooses the same-style reference, presses OK and closes the result message, which
    // shows `count`; `confirm` answers the question asked before the run.
    void ScriptRun(ScriptedDriver& driver, int confirm, const char* count) {
        // This only queues the steps; they are played when the action runs. Their order is the
        // dialog, the file, one question and the result message, so a run that asks a second
        // question does not fit the script.
        driver.onWindow(kDialogTitle, [](Window& window) {
            Click(FindById(*window.getShell(), 1002));
            EXPECT_TRUE(FindById(*window.getShell(), 1008)->getEnabled());
            Click(FindById(*window.getShell(), 1008));
        });
        driver.chooseFile(Path("reference/same-style.tqd9")).answer(confirm);
        // The handler keeps the pointer and not a copy, so `count` must outlive the run; the
        // string literals passed here do.
        driver.onWindow(L"提示", [count](Window& window) {
            EXPECT_EQ(FindById(*window.getShell(), 1010)->getText(), CString::FromUtf8(count));
            Click(FindById(*window.getShell(), 1));
        });
    }
    // Writes each feature value with a comma, then the mark, then a semicolon for the item. Three
    // values and a mark give "三类土,2m以内,1km,TRUE;", two empty features without a mark give ",,;",
    // and an item without features gives ";".
    static CString FeaturesOf(ZjQdProjectLib::IItemLayerNode* division) {
        CString text;
        for (int i = 0; i < division->GetBillItemCount(); ++i) {
            auto* item =
                dynamic_cast<ZjQdProjectLib::IItemBillNode*>(division->GetBillItemList()->GetAt(i));
            for (int f = 0; f < item->GetFeatureCount(); ++f) {
                text += item->GetFeature(f)->GetFeatureValue() + L",";
            }
            text += item->GetExtendAttribute(L"项目特征值套取标记", CString()) + L";";
        }
        return text;
    }

    std::filesystem::path m_folder;
    std::unique_ptr<refhost::workbench::CWorkbench> workbench;
    // Borrowed from the workbench and not owned here.
    CExtractCharacterValueActionNormal* action = nullptr;
};

// What division 1.1 holds after a run. Before it, the same division reads ",,;,;;": two empty
// features, one empty feature and none, so a run can also add features an item did not have.
constexpr wchar_t kCopiedFeatures[] = L"三类土,2m以内,1km,TRUE;C30,TRUE;HRB400,TRUE;";

TEST_F(ExtractionWorkbenchTest, MenuActionRunsExtractionEndToEndAndTheSavedProjectKeepsIt) {
    CBillEditor* editor = OpenSample();
    ASSERT_NE(editor, nullptr);
    editor->SetLocatedNode(Division(*editor));
    ASSERT_TRUE(action->isEnabled());
    ScriptedDriver driver;
    ScriptRun(driver, IDYES, "3");
    action->run();
    EXPECT_TRUE(driver.verify().empty());
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, CString(L"此操作不支持撤销，是否确认执行项目特征套取操作？"));
    EXPECT_EQ(MessageBoxes()[0].buttons(), MB_YESNO);
    EXPECT_EQ(MessageBoxes()[0].icon(), MB_ICONQUESTION);
    EXPECT_EQ(MessageBoxes()[0].caption, CString(L"提示"));
    EXPECT_FALSE(MessageBoxes()[0].toolkit) << "a system box";
    EXPECT_EQ(MessageBoxes()[0].ownerTitle, CString(kDialogTitle)) << "owned by the active shell";
    EXPECT_TRUE(editor->isDirty());
    ASSERT_TRUE(workbench->SaveEditor(*editor));

    refhost::model::CBillProject saved;
    ASSERT_TRUE(saved.OpenProjectFile(Path("substation-bill.tqd9"), CString(), 0, 0));
    auto* division = saved.GetTopNodeAt(0)->GetChildList()->GetNodeAt(0);
    EXPECT_EQ(FeaturesOf(division), CString(kCopiedFeatures));
    const std::string config = extraction_fixtures::ReadFile(
        m_folder / "assist" / refhost::platform::PathFromUtf8("概算转清单配置") /
        refhost::platform::PathFromUtf8("通用配置.xml"));
    EXPECT_NE(config.find(R"(name="综合单价价差" value="15")"), std::string::npos);
}

// Kind 2 searches the reference's first top-level node (its building root): nothing matches.
TEST_F(ExtractionWorkbenchTest, RunWithCountZeroLeavesTheProjectUntouched) {
    CBillEditor* editor = OpenSample();
    ASSERT_NE(editor, nullptr);
    editor->SetLocatedNode(editor->FindNodeByCode(L"4.1"));
    ASSERT_TRUE(action->isEnabled());
    ScriptedDriver driver;
    // A run that finds nothing still asks for confirmation and still shows its result message,
    // with 0.
    ScriptRun(driver, IDYES, "0");
    action->run();
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_FALSE(editor->isDirty()) << "no change notification, no refresh";
    EXPECT_EQ(FeaturesOf(Division(*editor)), CString(L",,;,;;"));
}

// Items that hold a value already are kept, so only the third item of the division is copied:
// a run of one change marks the editor as much as a run of three, so closing it asks first.
TEST_F(ExtractionWorkbenchTest, ARunThatCopiesOneItemLeavesTheEditorUnsaved) {
    CBillEditor* editor = OpenSample();
    ASSERT_NE(editor, nullptr);
    ZjQdProjectLib::IItemLayerNode* division = Division(*editor);
    for (int i = 0; i < 2; ++i) {
        auto* item =
            dynamic_cast<ZjQdProjectLib::IItemBillNode*>(division->GetBillItemList()->GetAt(i));
        item->GetFeature(0)->SetFeatureValue(L"已填");
    }
    ASSERT_TRUE(workbench->SaveEditor(*editor));
    ASSERT_FALSE(editor->isDirty());
    editor->SetLocatedNode(division);
    ScriptedDriver driver;
    ScriptRun(driver, IDYES, "1");
    action->run();
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_EQ(FeaturesOf(division), CString(L"已填,,;已填,;HRB400,TRUE;"));
    EXPECT_TRUE(editor->isDirty()) << "closing would lose the copied value without a question";
}

TEST_F(ExtractionWorkbenchTest, ActionIsEnabledExactlyWhileADivisionIsLocated) {
    EXPECT_FALSE(action->isEnabled()) << "no editor yet";
    CBillEditor* editor = OpenSample();
    ASSERT_NE(editor, nullptr);
    editor->SetLocatedNode(Division(*editor));
    EXPECT_TRUE(action->isEnabled());
    // This code belongs to a bill item, not a division, so there is nothing to extract into.
    editor->SetLocatedNode(editor->FindNodeByCode(L"010101003001"));
    EXPECT_FALSE(action->isEnabled());
    {
        ScriptedDriver driver; // any window or box would be a problem
        action->run();
        EXPECT_TRUE(driver.verify().empty());
    }
    editor->SetLocatedNode(Division(*editor));
    EXPECT_TRUE(action->isEnabled());
    // Losing activation to a part that is not tracked keeps state and target, and the action
    // stops following the target's availability.
    action->partDeactivated(editor);
    EXPECT_TRUE(action->isEnabled());
    // An action still following the editor would be disabled by this, as it was above.
    editor->SetLocatedNode(editor->FindNodeByCode(L"010101003001"));
    EXPECT_TRUE(action->isEnabled()) << "no longer observing";
    // A division is located again before the run, and the dialog opens, which shows that the
    // action kept its target although it no longer observes it.
    editor->SetLocatedNode(Division(*editor));
    ScriptedDriver driver;
    driver.onWindow(kDialogTitle,
                    [](Window& window) { Click(FindById(*window.getShell(), 1009)); });
    action->run();
    EXPECT_TRUE(driver.verify().empty());
    // The editor's information page is no command target; the bill page is again.
    editor->SetActiveIndex(1);
    EXPECT_FALSE(action->isEnabled());
    editor->SetActiveIndex(0);
    EXPECT_TRUE(action->isEnabled());
}

TEST_F(ExtractionWorkbenchTest, ClosingTheEditorDropsTheTarget) {
    CBillEditor* editor = OpenSample();
    ASSERT_NE(editor, nullptr);
    editor->SetLocatedNode(Division(*editor));
    EXPECT_TRUE(action->isEnabled());
    workbench->CloseEditor(*editor);
    EXPECT_FALSE(action->isEnabled());
    ScriptedDriver driver;
    // With the target gone, running the action must open nothing; the script is empty, so a window
    // would be reported by verify().
    action->run();
    EXPECT_TRUE(driver.verify().empty());
    // An editor opened afterwards is followed again.
    CBillEditor* again = OpenSample();
    ASSERT_NE(again, nullptr);
    again->SetLocatedNode(Division(*again));
    EXPECT_TRUE(action->isEnabled());
}

// A plug-in loaded while a bill editor is open follows that editor's pages as well.
TEST_F(ExtractionWorkbenchTest, APluginLoadedWhileAnEditorIsOpenFollowsItsPages) {
    workbench.reset();
    workbench = std::make_unique<refhost::workbench::CWorkbench>();
    workbench->OpenWindow();
    CBillEditor* editor = OpenSample();
    ASSERT_NE(editor, nullptr);
    editor->SetLocatedNode(Division(*editor));
    std::string error;
    auto bundle = refhost::CBundle::Load(extraction_fixtures::TestingLibrary(), &error);
    ASSERT_TRUE(bundle) << error;
    ASSERT_TRUE(workbench->AddBundle(std::move(bundle)));
    action = nullptr;
    for (rcp::Interface::IAction* candidate : workbench->GetGlobalActions()) {
        if (auto* found = dynamic_cast<CExtractCharacterValueActionNormal*>(candidate)) {
            action = found;
        }
    }
    ASSERT_NE(action, nullptr);
    editor->SetActiveIndex(1);
    EXPECT_FALSE(action->isEnabled());
    editor->SetActiveIndex(0);
    EXPECT_TRUE(action->isEnabled());
    ScriptedDriver driver;
    driver.onWindow(kDialogTitle,
                    [](Window& window) { Click(FindById(*window.getShell(), 1009)); });
    action->run();
    EXPECT_TRUE(driver.verify().empty());
}

// Hears the event the bill view raises for command 32788.
class CEventProbe : public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    // The name is checked before the cast because `data` is untyped and is read as a layer node
    // for this event alone.
    void OnSoftwareEvent(const CString& name, void* data) override {
        if (name == L"项目特征值套取") {
            nodes.push_back(static_cast<ZjQdProjectLib::IItemLayerNode*>(data));
        }
    }
    // Kept for comparing addresses; the nodes belong to the editor's project.
    std::vector<ZjQdProjectLib::IItemLayerNode*> nodes;
};

TEST_F(ExtractionWorkbenchTest, CommandRaisesTheEventWithTheLocatedDivision) {
    CEventProbe probe;
    workbench->Services().SoftwareListeners().AddListener(&probe);
    CBillEditor* editor = OpenSample();
    ASSERT_NE(editor, nullptr);
    editor->SetLocatedNode(Division(*editor));
    ScriptedDriver driver;
    // Cancelling is enough here, because the event is raised whether or not the extraction is
    // carried out.
    driver.onWindow(kDialogTitle,
                    [](Window& window) { Click(FindById(*window.getShell(), 1009)); });
    action->run();
    EXPECT_TRUE(driver.verify().empty());
    // The probe is a local object while the workbench lives until TearDown, so it has to be
    // removed before the test ends. It comes ahead of the assertions below, which may leave the
    // test early.
    workbench->Services().SoftwareListeners().RemoveListener(&probe);
    ASSERT_EQ(probe.nodes.size(), 1u);
    EXPECT_EQ(probe.nodes[0], Division(*editor));
}

TEST_F(ExtractionWorkbenchTest, UnsavedProjectIsOfferedASaveFirst) {
    struct SaveCase {
        const char* name;
        int answer;
        // Whether the answer leads to an extraction; otherwise the dialog stays open and is
        // cancelled.
        bool runs;
        // Whether the edit made by the test must be found in the file afterwards.
        bool savedBeforeRun;
    };
    const SaveCase cases[] = {{"Yes saves, then runs", IDYES, true, true},
                              {"No runs without saving", IDNO, true, false},
                              {"Cancel goes back to the dialog", IDCANCEL, false, false}};
    const std::string original = extraction_fixtures::ReadFile(m_folder / "substation-bill.tqd9");
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The Yes round saves into this file, so its original bytes are restored before each round
        // opens it.
        std::ofstream(m_folder / "substation-bill.tqd9", std::ios::binary) << original;
        CBillEditor* editor = OpenSample();
        ASSERT_NE(editor, nullptr);
        editor->SetLocatedNode(Division(*editor));
        // Makes the project dirty with a text that can be searched for in the file later.
        Division(*editor)->SetAttribute(L"备注", L"未保存的修改");
        ASSERT_TRUE(editor->isDirty());
        rcp::swt::refhost::ClearRecords();
        ScriptedDriver driver;
        if (c.runs) {
            // The save question takes the place of the usual confirmation, so one answer covers
            // the whole run.
            ScriptRun(driver, c.answer, "3");
        } else {
            driver.onWindow(kDialogTitle, [](Window& window) {
                Click(FindById(*window.getShell(), 1002));
                Click(FindById(*window.getShell(), 1008));
                EXPECT_TRUE(window.isOpen());
                Click(FindById(*window.getShell(), 1009));
            });
            driver.chooseFile(Path("reference/same-style.tqd9")).answer(c.answer);
        }
        action->run();
        EXPECT_TRUE(driver.verify().empty());
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes()[0].text,
                  CString(L"检测到您当前工程还未保存，该功能不支持撤销，是否立即保存？"));
        EXPECT_EQ(MessageBoxes()[0].buttons(), MB_YESNOCANCEL);
        EXPECT_EQ(MessageBoxes()[0].icon(), MB_ICONQUESTION);
        EXPECT_EQ(MessageBoxes()[0].caption, CString(L"提示"));
        EXPECT_FALSE(MessageBoxes()[0].toolkit) << "a system box";
        EXPECT_EQ(MessageBoxes()[0].ownerTitle, CString(kDialogTitle));
        const std::string onDisk = extraction_fixtures::ReadFile(m_folder / "substation-bill.tqd9");
        // The text reaches the file in the Yes round; after No the run goes ahead, but the edit
        // stays in memory.
        EXPECT_EQ(onDisk.find("未保存的修改") != std::string::npos, c.savedBeforeRun);
        // Even after a run the marks are missing from the file: the save comes first, and the
        // extracted features wait for the next one.
        EXPECT_EQ(onDisk.find("项目特征值套取标记"), std::string::npos) << "saved before the run";
        // Compares two truths, so the cancelled round passes only if the features were not copied.
        EXPECT_EQ(FeaturesOf(Division(*editor)) == CString(kCopiedFeatures), c.runs);
        // Closes the project so that the next round opens the restored file and not the edited
        // one.
        workbench->CloseEditor(*editor);
    }
}

TEST_F(ExtractionWorkbenchTest, DecliningTheConfirmationKeepsTheDialogOpen) {
    CBillEditor* editor = OpenSample();
    ASSERT_NE(editor, nullptr);
    editor->SetLocatedNode(Division(*editor));
    ScriptedDriver driver;
    driver.onWindow(kDialogTitle, [](Window& window) {
        Click(FindById(*window.getShell(), 1002));
        Click(FindById(*window.getShell(), 1008));
        // No sends the user back to the dialog here, whereas No to the save question goes on with
        // the run. Cancel then has to close the window so that run() can return.
        EXPECT_TRUE(window.isOpen());
        Click(FindById(*window.getShell(), 1009));
    });
    driver.chooseFile(Path("reference/same-style.tqd9")).answer(IDNO);
    action->run();
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_EQ(FeaturesOf(Division(*editor)), CString(L",,;,;;"));
    EXPECT_FALSE(editor->isDirty());
}

TEST_F(ExtractionWorkbenchTest, ShowUnconvertedComponentsOpensOneTabPerComponent) {
    CBillEditor* editor = OpenSample();
    ASSERT_NE(editor, nullptr);
    ScriptedDriver driver;
    // Starts at -1, so a handler that never ran is not mistaken for a folder without tabs.
    int tabs = -1;
    driver.onWindow([&](Window& window) {
        auto* folder =
            rcp::swt::refhost::FindByType<rcp::swt::widgets::CTabFolder>(*window.getShell());
        ASSERT_NE(folder, nullptr);
        tabs = folder->getItemCount();
        // Closes the window from inside its handler, which lets ShowUnconvertedComponents return.
        window.getShell()->closeBox();
    });
    EXPECT_TRUE(workbench->ShowUnconvertedComponents());
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_EQ(tabs, 4);
}

} // namespace
