// The workbench: project events, editors and their command chain, services by name, global
// actions and the shutdown order.
#include "WorkbenchFixture.h"
#include "model/IGsToBillConvertService.h"
#include "orvane/CommandBase.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CMainModuleService.h"
#include "refhost/vendrel/services/CProjectIdMgrService.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "vendrel/framework/IBundleContext.h"
#include "vendrel/framework/Logger.h"
#include "vendrel/framework/WorkbenchPlugin.h"
#include "vendrel/services/IMainModuleService.h"
#include "vendrel/services/IProjectIdMgrService.h"
#include "vendrel/services/IResourceInputService.h"
#include "vendrel/services/ISoftwareListener.h"
#include "vendrel/services/ISoftwareListenerService.h"
#include "vendrel/workbench/IAction.h"
#include "vendrel/workbench/IActionObserver.h"
#include "vendrel/workbench/IEditorCommand.h"
#include "vendrel/workbench/IQxEditorPart.h"
#include "vendrel/workbench/IViewCreatorEditorPart.h"
#include "vendrel/workbench/IWorkbenchPage.h"
#include "vendrel/workbench/IWorkbenchWindow.h"
#include "vendrel/workbench/PlatformUI.h"
#include "vendrel/workbench/ProjectLogRecord.h"

#include <stdexcept>

namespace workbenchtest {
namespace {

// Each test drives the workbench that the fixture builds with the plug-in already loaded, then
// judges it mostly by the lines the plug-in has logged. TakeLog returns those lines and empties
// the log, so a call whose result is ignored marks the point from which the next call counts.
// Lines written while the bundle loaded stay in the log until the first such call. Order is
// checked by comparing positions from IndexOf, which gives -1 for a line that is absent. Message
// boxes are recorded as well and are cleared before each test.
constexpr int kExtractCommand = 32788;

using WorkbenchTest = WorkbenchFixture;

// What asks for an editor or a plug-in when there is none does nothing and says so.
TEST_F(WorkbenchTest, WithoutAnEditorOrAPlugInRequestsDoNothing) {
    EXPECT_FALSE(m_workbench->Undo());
    EXPECT_FALSE(m_workbench->Redo());
    EXPECT_TRUE(m_workbench->GetMenuItems().empty());
    EXPECT_EQ(m_workbench->CreateObject(L"no.such.key"), nullptr);
    std::string error;
    EXPECT_FALSE(m_workbench->LoadBundle(m_dir.File("missing.so").ToUtf8(), &error));
    EXPECT_FALSE(error.empty());

    // A second close of the same editor tells no one.
    auto* editor = Open(64, L"{A}");
    ASSERT_NE(editor, nullptr);
    m_workbench->CloseEditor(*editor);
    EXPECT_FALSE(TakeLog().empty());
    m_workbench->CloseEditor(*editor);
    EXPECT_TRUE(TakeLog().empty());

    // After shutdown nothing more is taken.
    m_workbench->Shutdown();
    EXPECT_EQ(m_workbench->OpenBillProject(m_dir.File("{A}.tqd9")), nullptr);
    std::string later;
    EXPECT_FALSE(m_workbench->LoadBundle(std::string(QX_TEST_BIN_DIR) +
                                             "/" QX_LIBRARY_PREFIX
                                             "qx_workbench_test_plugin" QX_LIBRARY_SUFFIX,
                                         &later));
    EXPECT_NE(later.find("cannot start bundle"), std::string::npos) << later;
}

// Follows one project through opening, changing, saving and closing, and empties the log between
// the stages so that each check sees the lines of its own stage.
TEST_F(WorkbenchTest, RaisesTheProjectEventsAroundOpeningSavingAndClosing) {
    auto* editor = Open(64, L"P1");
    ASSERT_TRUE(editor);
    auto log = TakeLog();
    const auto opened = IndexOf(log, L"partOpened:P1.tqd9");
    const auto event = IndexOf(log, L"event:打开工程后:P1");
    const auto activated = IndexOf(log, L"partActivated:P1.tqd9");
    // With the first position known to be 0 or more, the two comparisons below also prove that
    // their lines exist, because an absent line has position -1 and cannot be greater.
    ASSERT_GE(opened, 0);
    EXPECT_GT(event, opened);
    EXPECT_GT(activated, event);

    EXPECT_FALSE(editor->isDirty());
    editor->UpdateState(true);
    EXPECT_TRUE(editor->isDirty());
    editor->doSave(nullptr);
    // Comparing the whole list shows that saving raises this one event and logs nothing else. The
    // log was emptied after opening, so no earlier line can slip in.
    EXPECT_EQ(TakeLog(), std::vector<CString>{L"event:保存工程前:P1"});
    EXPECT_FALSE(editor->isDirty());

    m_workbench->CloseEditor(*editor);
    log = TakeLog();
    // Calling front() on an empty vector is undefined, so the test must stop here if closing
    // logged nothing.
    ASSERT_FALSE(log.empty());
    // The event comes first, ahead of the line for the closed part, so a listener hears of the
    // closing before the parts do.
    EXPECT_EQ(log.front(), L"event:关闭工程前:P1");
    EXPECT_TRUE(Contains(log, L"partClosed:P1.tqd9"));
    EXPECT_TRUE(m_workbench->GetOpenEditors().empty());
}

TEST_F(WorkbenchTest, AProjectThatDoesNotOpenIsReportedWithTheModelsReasonAndRaisesNothing) {
    // The text breaks off inside a tag, so this file exists but cannot be parsed. The other case
    // names a file that is never written.
    TempDir::Write(m_dir.Path("damaged.tqd9"), "<QxProject version=\"1\"><Header");
    struct Case {
        const char* label;
        CString path;
    };
    const Case cases[] = {{"missing", m_dir.File("missing.tqd9")},
                          {"damaged", m_dir.File("damaged.tqd9")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both cases share one workbench, so the recorded boxes are cleared here. Otherwise the
        // second case would find two boxes where exactly one is expected.
        rcp::swt::refhost::ClearRecords();
        TakeLog();
        CString error;
        EXPECT_EQ(m_workbench->OpenBillProject(c.path, &error), nullptr);
        EXPECT_FALSE(error.IsEmpty());
        ASSERT_EQ(rcp::swt::refhost::MessageBoxes().size(), 1u);
        EXPECT_EQ(rcp::swt::refhost::MessageBoxes()[0].text, error);
        // The message must contain the bare file name. For "/tmp/a/missing.tqd9" the last slash is
        // at 6, so Mid(7) gives "missing.tqd9".
        EXPECT_GE(error.Find(c.path.Mid(c.path.ReverseFind(L'/') + 1)), 0) << error.ToUtf8();
        for (const CString& line : TakeLog()) {
            // Find returns a negative number when the text is absent, so a line of another sort
            // may appear but no project event may.
            EXPECT_LT(line.Find(L"event:"), 0) << line.ToUtf8();
        }
    }
    EXPECT_TRUE(m_workbench->GetOpenEditors().empty());
}

// Saves the file once and opens the same path twice, which the Open helper cannot do because it
// saves a new file on each call. The second attempt returns null and the editor count stays at 1.
TEST_F(WorkbenchTest, RefusesToOpenAProjectThatAnEditorHoldsOpen) {
    CProjectBuilder builder = SampleBuilder(64, L"P1", {});
    const CString path = Save(builder, "P1.tqd9");
    ASSERT_TRUE(m_workbench->OpenBillProject(path));
    EXPECT_EQ(m_workbench->OpenBillProject(path), nullptr);
    EXPECT_EQ(m_workbench->GetOpenEditors().size(), 1u);
}

// Throws for the one event raised after opening and lets the others pass, so closing the editor
// later is not disturbed.
class CThrowingListener : public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    void OnSoftwareEvent(const CString& name, void*) override {
        if (name == L"打开工程后") {
            throw std::runtime_error("listener broke while opening");
        }
    }
};

TEST_F(WorkbenchTest, AListenerThatThrowsWhileOpeningIsReportedAndTheEditorStillOpens) {
    CThrowingListener listener;
    auto& listeners = m_workbench->Services().SoftwareListeners();
    listeners.AddListener(&listener);
    auto* editor = Open(64, L"P1");
    // The listener is a local object that the service knows by its address. It is removed before
    // the first ASSERT, since a failed ASSERT leaves the function at once and the service would
    // keep a pointer to a destroyed object when the editor is closed in TearDown.
    listeners.RemoveListener(&listener);
    ASSERT_TRUE(editor);
    EXPECT_EQ(m_workbench->GetActiveBillEditor(), editor);
    ASSERT_EQ(rcp::swt::refhost::MessageBoxes().size(), 1u);
    // The text of the exception must reach the user inside the box, which may say more around it.
    EXPECT_GE(rcp::swt::refhost::MessageBoxes()[0].text.Find(L"listener broke while opening"), 0);
    EXPECT_TRUE(Contains(TakeLog(), L"event:打开工程后:P1"));
}

TEST_F(WorkbenchTest, RegistersEveryServiceUnderItsNameWhereTheActivatorLooks) {
    // These lines were written during SetUp, when the activator's startup looked up each name.
    // Nothing may empty the log before this call.
    const auto log = TakeLog();
    for (const wchar_t* name :
         {L"quxeno.osgi.igstobillconvertservice", L"QD_软件监听服务", L"QD_主程序模块服务",
          L"ProjectIdMgrService", L"QxResourceInputService"}) {
        EXPECT_TRUE(Contains(log, CString(L"service:") + name + L":found"))
            << CString(name).ToUtf8();
    }
    sof::framework::IBundleContext& context = m_workbench->GetBundles().front()->GetContext();
    // A lookup by name shows only that something is registered. The cast shows that the object has
    // the interface its users will ask it for.
    EXPECT_TRUE(std::dynamic_pointer_cast<IGsToBillConvertService>(
        context.GetService(L"quxeno.osgi.igstobillconvertservice")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Bill_Rcp::Service_Rcp::ISoftwareListenerService>(
        context.GetService(L"QD_软件监听服务")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Bill_Rcp::Service_Rcp::IMainModuleService>(
        context.GetService(L"QD_主程序模块服务")));
    EXPECT_TRUE(std::dynamic_pointer_cast<IProjectIdMgrService>(
        context.GetService(L"ProjectIdMgrService")));
    // The resource-input service is looked up in the workbench plug-in's own context.
    auto* workbenchPlugin = rcp::application::WorkbenchPlugin::getDefault();
    ASSERT_TRUE(workbenchPlugin && workbenchPlugin->GetBundleContext());
    EXPECT_TRUE(std::dynamic_pointer_cast<IResourceInputService>(
        workbenchPlugin->GetBundleContext()->GetService(L"QxResourceInputService")));
    // The plug-in's listener is registered and answers its query.
    EXPECT_TRUE(m_workbench->Services().SoftwareListeners().QueryCapability(
        testplugin::kSupportedQuery, nullptr));
}

TEST_F(WorkbenchTest, TheActiveBillEditorDecidesTheConversionContextAndThePageAnswers) {
    CProjectBuilder estimate;
    estimate.Kind(3).Identifier(L"E1");
    // The estimate is saved in the same temporary folder as the bill project, which links to it by
    // bare file name. It has to be on disk before the linked project is opened.
    Save(estimate, "estimate.gsp9");
    CProjectBuilder linked = SampleBuilder(64, L"P1", {});
    linked.LinkEstimate(L"estimate.gsp9");
    auto* first = m_workbench->OpenBillProject(Save(linked, "P1.tqd9"));
    auto* second = Open(256, L"P2");
    ASSERT_TRUE(first && second);
    auto& conversion = m_workbench->Services().Conversion();
    ASSERT_TRUE(conversion.GetConvertContext());
    // The editor opened last is the active one, so the context starts with P2, which has no linked
    // estimate.
    EXPECT_EQ(conversion.GetConvertContext()->GetBillProject(), second->GetBillProject());
    EXPECT_EQ(conversion.GetConvertContext()->GetLinkedProject(), nullptr);

    m_workbench->ActivateEditor(*first);
    // The context is fetched again after each switch instead of being kept in a variable, so the
    // check sees what the service answers now.
    EXPECT_EQ(conversion.GetConvertContext()->GetBillProject(), first->GetBillProject());
    ASSERT_TRUE(conversion.GetConvertContext()->GetLinkedProject());
    EXPECT_EQ(conversion.GetConvertContext()->GetLinkedProject()->GetProjectIdentifier(),
              CString(L"E1"));

    rcp::Interface::IWorkbench* workbench = rcp::application::PlatformUI::GetWorkbench();
    ASSERT_EQ(workbench, m_workbench.get());
    rcp::Interface::IWorkbenchPage* page = workbench->getActiveWorkbenchWindow()->getActivePage();
    EXPECT_EQ(page->getActiveEditor().get(), first);
    ASSERT_EQ(page->getEditors().size(), 2u);
    // The list keeps the order of opening: activating the first editor has not moved it, and P2 is
    // still at index 1.
    EXPECT_EQ(page->getEditors()[1].get(), second);

    m_workbench->CloseEditor(*first);
    m_workbench->CloseEditor(*second);
    // Once the last editor is closed there is no context at all, so a caller has to be ready for
    // null here.
    EXPECT_EQ(conversion.GetConvertContext(), nullptr);
    EXPECT_FALSE(page->getActiveEditor());
}

TEST_F(WorkbenchTest, ProjectIdsAndEditorModulesFindTheOpenEditorOfAProject) {
    auto* first = Open(64, L"P1");
    auto* second = Open(64, L"P2");
    ASSERT_TRUE(first && second);
    auto& ids = m_workbench->Services().ProjectIds();
    EXPECT_EQ(ids.GetProjectId(L"P2"), second->GetEditorInput()->GetProjectId());
    EXPECT_NE(ids.GetProjectId(L"P1"), ids.GetProjectId(L"P2"));
    // The value 0 means that no open project has this identifier.
    EXPECT_EQ(ids.GetProjectId(L"unknown"), 0);
    auto& mainModule = *m_workbench->Services().MainModule().GetMainModule();
    for (const auto& editor : m_workbench->GetOpenEditors()) {
        // Both sides are pointers to the same interface, so they are equal only if the module is
        // the editor object itself and not a separate helper.
        EXPECT_EQ(mainModule.GetEditorModule(editor),
                  dynamic_cast<Bill_Rcp::Service_Rcp::IEditorModule*>(editor.get()));
    }
    // Asking for the module of no editor gives null instead of failing.
    EXPECT_EQ(mainModule.GetEditorModule(nullptr), nullptr);
}

// Counts notifications, so a test can tell one update from none or from several.
class CCountingObserver : public rcp::Interface::IActionObserver {
public:
    void update() override { ++updates; }
    int updates = 0;
};

// Locates nodes of different levels and checks that the command's state, its result and the event
// it raises agree with each other every time.
TEST_F(WorkbenchTest, TheBillViewAnswersCommand32788OnlyAtALayer) {
    auto* editor = Open(64, L"P1");
    ASSERT_TRUE(editor);
    // The chain the extraction action walks: editor, its active page, the part the page made.
    rcp::application::MultiPageEditorPart& multiPage = *editor;
    ASSERT_EQ(multiPage.GetPageCount(), 2);
    auto* creator = dynamic_cast<rcp::Interface::IViewCreatorEditorPart*>(multiPage.GetPageAt(0));
    auto* qxPage = dynamic_cast<rcp::Interface::IQxEditorPart*>(multiPage.GetPageAt(0));
    ASSERT_TRUE(creator && qxPage && qxPage->GetInnerPartService());
    EXPECT_EQ(multiPage.getPartService()->getActivePart(), multiPage.GetPageAt(0));
    EXPECT_EQ(dynamic_cast<rcp::Interface::IViewCreatorEditorPart*>(editor->GetActivePagePart()),
              creator);
    auto* command = dynamic_cast<rcp::Interface::IEditorCommand*>(creator->GetCreatedEditorPart());
    auto* observers =
        dynamic_cast<rcp::Interface::IActionObserverManager*>(creator->GetCreatedEditorPart());
    ASSERT_TRUE(command && observers);
    CCountingObserver observer;
    observers->AddActionObserver(&observer);

    struct Case {
        const char* label;
        const wchar_t* code; // null: nothing located
        int state;
        bool executes;
    };
    // The discipline root and the division are layers and allow the command. The bill item sits
    // below them and does not, and neither does an empty location.
    const Case cases[] = {{"nothing located", nullptr, 0, false},
                          {"bill item", kBillItemCode, 0, false},
                          {"division", kDivisionCode, 1, true},
                          {"discipline root", L"01", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int updatesBefore = observer.updates;
        editor->SetLocatedNode(c.code ? editor->FindNodeByCode(c.code) : nullptr);
        // Each change of the located node notifies the observer exactly once, and setting it to
        // null counts as well.
        EXPECT_EQ(observer.updates, updatesBefore + 1);
        // The state starts at -1, which no case expects, so the query has to write the value
        // itself.
        int state = -1;
        ASSERT_TRUE(command->QueryCommandState(0, kExtractCommand, state));
        EXPECT_EQ(state, c.state);
        // Locating and querying may have logged something, so the log is emptied to leave only
        // what the execution adds.
        TakeLog();
        EXPECT_EQ(command->ExecuteCommand(0, kExtractCommand), c.executes);
        const auto log = TakeLog();
        EXPECT_EQ(log.size(), c.executes ? 1u : 0u);
        if (c.executes) {
            // The event carries the located node and the plug-in logs its code, so the division
            // gives a line ending in ":0101".
            EXPECT_EQ(log[0], CString(L"event:项目特征值套取:") + c.code);
        }
    }
    // For a command the view does not know, the query returns false and must leave the caller's
    // variable alone. The 7 would show any write.
    int state = 7;
    EXPECT_FALSE(command->QueryCommandState(0, 1, state));
    EXPECT_EQ(state, 7);
    observers->RemoveActionObserver(&observer);
    editor->SetLocatedNode(nullptr);
    // The four cases made four updates. The change just above came after the removal, so the count
    // must not reach 5.
    EXPECT_EQ(observer.updates, 4);
}

TEST_F(WorkbenchTest, MakesTheGlobalActionsBeforeAnyEditorAndShowsTheActionSetOfTheEditorsKind) {
    ASSERT_TRUE(Open(64, L"P1"));
    auto log = TakeLog();
    const auto init = IndexOf(log, L"init");
    ASSERT_GE(init, 0);
    // An editor that never logged its opening would have position -1 and fail here too, since init
    // is at 0 or later.
    EXPECT_LT(init, IndexOf(log, L"partOpened:P1.tqd9"));
    ASSERT_EQ(m_workbench->GetGlobalActions().size(), 1u);

    auto items = m_workbench->GetMenuItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, CString(L"测试(&T)"));
    EXPECT_EQ(items[0].menubarPath, CString(L"quantitymenu/quantityfirstgroup"));
    ASSERT_TRUE(items[0].action);
    items[0].action->run();
    EXPECT_EQ(TakeLog(), std::vector<CString>{L"run"});

    // P2 has the same kind as P1 and differs in this header attribute, so the new label below
    // comes from the attribute alone.
    ASSERT_TRUE(Open(64, L"P2", {{L"清单分类", L"线路"}}));
    items = m_workbench->GetMenuItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, CString(L"线路测试(&T)"));
    // Both sets of menu items run the same action object. Only the label changes with the active
    // editor, and no second action is made.
    EXPECT_EQ(items[0].action, m_workbench->GetGlobalActions()[0]);
    log = TakeLog();
    EXPECT_TRUE(Contains(log, L"partDeactivated:P1.tqd9"));
    EXPECT_TRUE(Contains(log, L"partActivated:P2.tqd9"));
}

// Shuts down with one editor open and checks the order as a chain, each position being greater
// than the one before. An absent line breaks the chain because its position is -1.
TEST_F(WorkbenchTest, ShutsDownEditorsThenActionsThenTheBundle) {
    ASSERT_TRUE(Open(64, L"P1"));
    TakeLog();
    m_workbench->Shutdown();
    const auto log = TakeLog();
    const auto closing = IndexOf(log, L"event:关闭工程前:P1");
    const auto panelGone =
        IndexOf(log, L"panel destroyed:qx.ResourceInput.CJzGsQuantityInputPanel");
    const auto dispose = IndexOf(log, L"dispose");
    const auto actionGone = IndexOf(log, L"action destroyed");
    const auto shutdown = IndexOf(log, L"shutdown");
    const auto activatorGone = IndexOf(log, L"activator destroyed");
    // The closing event must be the very first line, so listeners are told while the panels, the
    // action and the activator are all still there.
    ASSERT_EQ(closing, 0);
    EXPECT_GT(panelGone, closing);
    EXPECT_GT(dispose, panelGone);
    EXPECT_GT(actionGone, dispose);
    EXPECT_GT(shutdown, actionGone);
    EXPECT_GT(activatorGone, shutdown);
    EXPECT_TRUE(m_workbench->GetBundles().empty());
    // The plug-in's listener left the service in its shutdown.
    EXPECT_EQ(m_workbench->Services().SoftwareListeners().GetListenerCount(), 0u);
}

// A command that says in the plug-in's log when it is destroyed.
class CLoggingCommand : public orvane::commkit::CommandBase {
public:
    ~CLoggingCommand() override {
        sof::framework::LoggerFactory::getLogger(testplugin::kLoggerName)
            .log(1, L"command destroyed");
    }
    // Both operations do nothing, because the test is about when the command is destroyed and not
    // about its effect.
    void Execute() override {}
    void Undo() override {}
};

// Records one command with no project open and one with P1 active, so the shutdown has to release
// commands from both situations.
TEST_F(WorkbenchTest, ShutdownDestroysEveryRecordedCommandBeforeTheBundleStops) {
    ASSERT_TRUE(m_workbench->Services().SoftwareListeners().RunUndoableCommand(
        std::make_unique<CLoggingCommand>(), L"无工程的命令"));
    ASSERT_TRUE(Open(64, L"P1"));
    ASSERT_TRUE(m_workbench->Services().SoftwareListeners().RunUndoableCommand(
        std::make_unique<CLoggingCommand>(), L"工程的命令"));
    TakeLog();
    m_workbench->Shutdown();
    const auto log = TakeLog();
    // Exactly two lines mean that each command was destroyed once, with none left over and none
    // destroyed before the shutdown began.
    ASSERT_EQ(std::count(log.begin(), log.end(), CString(L"command destroyed")), 2);
    EXPECT_LT(IndexOf(log, L"event:关闭工程前:P1"), IndexOf(log, L"command destroyed"));
    const auto last = std::find(log.rbegin(), log.rend(), CString(L"command destroyed"));
    // Turns the reverse iterator into an index from the front. With 10 lines and the last match at
    // index 6, rend() - last is 7, and taking away 1 gives 6.
    const std::ptrdiff_t lastIndex = log.rend() - last - 1;
    EXPECT_LT(lastIndex, IndexOf(log, L"shutdown"));
}

TEST_F(WorkbenchTest, ALogRecordEntersTheActiveProjectsLogWhenReleased) {
    auto* editor = Open(64, L"P1");
    ASSERT_TRUE(editor);
    {
        rcp::application::ProjectLogRecord record(L"点击录入概算工程消耗量");
        record.EnablePerformanceInfo(false);
        record.AddProperty(L"资源类型", L"材料");
        record.AddProperty(L"资源编码", L"M-1");
        // While the record is still in scope, nothing has entered the log. The entry is made when
        // the block ends and the record is destroyed.
        EXPECT_TRUE(editor->GetLog().empty());
    }
    ASSERT_EQ(editor->GetLog().size(), 1u);
    const auto& entry = editor->GetLog()[0];
    EXPECT_EQ(entry.action, CString(L"点击录入概算工程消耗量"));
    EXPECT_FALSE(entry.performanceInfo);
    const std::vector<std::pair<CString, CString>> properties{{L"资源类型", L"材料"},
                                                              {L"资源编码", L"M-1"}};
    // The properties must come back in the order in which they were added, since the vectors are
    // compared element by element.
    EXPECT_EQ(entry.properties, properties);
    m_workbench->CloseEditor(*editor);
    // Without an active bill editor a record is dropped.
    rcp::application::ProjectLogRecord dropped(L"无工程");
}

TEST_F(WorkbenchTest, ShowingUnconvertedComponentsRaisesTheEventWithTheActiveProject) {
    // With no editor open there is no project to report, so the call returns false.
    EXPECT_FALSE(m_workbench->ShowUnconvertedComponents());
    ASSERT_TRUE(Open(64, L"P1"));
    TakeLog();
    EXPECT_TRUE(m_workbench->ShowUnconvertedComponents());
    EXPECT_EQ(TakeLog(), std::vector<CString>{L"event:显示未转换组件:P1"});
}

} // namespace
} // namespace workbenchtest
