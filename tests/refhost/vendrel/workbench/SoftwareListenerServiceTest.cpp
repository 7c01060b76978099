// The software-listener service: delivery order, failures, queries and the undo histories.
#include "model/IBillProject.h"
#include "orvane/CommandBase.h"
#include "refhost/model/CProjectBuilder.h"
#include "refhost/vendrel/framework/LogRecords.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/services/HostReport.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "vendrel/services/ISoftwareListener.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

using refhost::services::CSoftwareListenerService;

// Shared by the listeners of a test, so one list shows the order of calls across all of them.
struct Heard {
    std::vector<CString> lines;
};

// Keeps a reference to Heard, which therefore has to outlive it; the tests declare Heard first.
class CRecordingListener : public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    CRecordingListener(Heard& heard, CString name) : m_heard(heard), m_name(std::move(name)) {}
    void OnSoftwareEvent(const CString& event, void*) override {
        // Recorded before onEvent runs, so the line is there even when onEvent throws.
        m_heard.lines.push_back(m_name + L":" + event);
        if (onEvent) {
            onEvent();
        }
    }
    bool IsSupported(const CString& query, void*) override {
        m_heard.lines.push_back(m_name + L"?" + query);
        // True only for its own name, so a test can choose which listener supports a query.
        return query == m_name;
    }
    std::function<void()> onEvent;

private:
    Heard& m_heard;
    CString m_name;
};

TEST(SoftwareListenerServiceTest, DeliversEventsAndQueriesInRegistrationOrder) {
    CSoftwareListenerService service;
    Heard heard;
    CRecordingListener a(heard, L"a"), b(heard, L"b"), c(heard, L"c");
    // Registered as b, a, c, so delivery sorted by name or by declaration would give another order
    // and fail.
    for (auto* listener : {&b, &a, &c}) {
        ASSERT_TRUE(service.AddListener(listener));
    }
    service.RaiseEvent(L"打开工程后", nullptr);
    EXPECT_EQ(heard.lines,
              (std::vector<CString>{L"b:打开工程后", L"a:打开工程后", L"c:打开工程后"}));
    heard.lines.clear();
    // Every listener is asked; one answer true is enough.
    EXPECT_TRUE(service.QueryCapability(L"a", nullptr));
    // a has answered true before c is asked, yet c is asked as well: the query does not stop at
    // the first yes.
    EXPECT_EQ(heard.lines, (std::vector<CString>{L"b?a", L"a?a", L"c?a"}));
    EXPECT_FALSE(service.QueryCapability(L"none", nullptr));
    EXPECT_TRUE(service.RemoveListener(&a));
    // Removing a listener that is no longer registered does no harm and returns false.
    EXPECT_FALSE(service.RemoveListener(&a));
}

TEST(SoftwareListenerServiceTest, SkipsAListenerRemovedDuringDeliveryAndHearsOneAddedOnlyNextTime) {
    CSoftwareListenerService service;
    Heard heard;
    CRecordingListener a(heard, L"a"), b(heard, L"b"), late(heard, L"late");
    a.onEvent = [&] {
        // b is registered when e1 starts but has not been reached yet. The service must notice the
        // removal during delivery, because a plug-in may destroy a listener right after removing
        // it.
        service.RemoveListener(&b);
        service.AddListener(&late);
        a.onEvent = nullptr;
    };
    service.AddListener(&a);
    service.AddListener(&b);
    service.RaiseEvent(L"e1", nullptr);
    EXPECT_EQ(heard.lines, std::vector<CString>{L"a:e1"});
    service.RaiseEvent(L"e2", nullptr);
    // In the second round late is heard after a, and b stays gone.
    EXPECT_EQ(heard.lines, (std::vector<CString>{L"a:e1", L"a:e2", L"late:e2"}));
}

TEST(SoftwareListenerServiceTest, ReportsAThrowingListenerAndStillDeliversToTheNext) {
    // Message boxes and log records are shared by the tests of the process. Without clearing them,
    // the counts of exactly one below could include records of an earlier test.
    rcp::swt::refhost::ClearRecords();
    refhost::ClearLogRecords();
    CSoftwareListenerService service;
    Heard heard;
    CRecordingListener failing(heard, L"failing"), next(heard, L"next");
    failing.onEvent = [] { throw std::runtime_error("broken listener"); };
    service.AddListener(&failing);
    service.AddListener(&next);
    // The exception does not leave RaiseEvent: the call returns normally and next hears the event
    // after failing has thrown.
    service.RaiseEvent(L"保存工程前", nullptr);
    EXPECT_EQ(heard.lines, (std::vector<CString>{L"failing:保存工程前", L"next:保存工程前"}));
    ASSERT_EQ(rcp::swt::refhost::MessageBoxes().size(), 1u);
    EXPECT_GE(rcp::swt::refhost::MessageBoxes()[0].text.Find(L"broken listener"), 0);
    // The failure is reported twice: the message box carries the exception's text, and the log
    // record names the event during which it happened.
    const auto logged = refhost::GetLogRecords(refhost::services::kServiceLoggerName);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_GE(logged[0].message.Find(L"保存工程前"), 0);
}

// Sets the remark of a layer that has one; undo puts the old value back.
class CSetAttributeCommand : public orvane::commkit::CommandBase {
public:
    // Does not own the node, so the project must outlive any history that holds the command.
    CSetAttributeCommand(ZjQdProjectLib::IBillNode* node, CString value, bool fail = false)
        : m_node(node), m_value(std::move(value)), m_fail(fail) {}
    void Execute() override {
        // The old value is read before the new one is written, and read again on each redo, so
        // Undo returns to the state just before the latest Execute.
        m_old = m_node->GetAttribute(L"备注");
        m_node->SetAttribute(L"备注", m_value);
        // Fails after the write, so the project is already changed and the service has something
        // to take back.
        if (m_fail) {
            throw std::runtime_error("execute failed halfway");
        }
    }
    // Relies on an earlier Execute, since m_old is empty until then.
    void Undo() override { m_node->SetAttribute(L"备注", m_old); }

private:
    ZjQdProjectLib::IBillNode* m_node;
    CString m_value;
    CString m_old;
    bool m_fail;
};

TEST(SoftwareListenerServiceTest, UndoesAndRedoesARecordedCommandInItsProjectsHistory) {
    // Both projects are declared before the service and so are destroyed after it, which keeps the
    // node valid for as long as the recorded commands exist.
    refhost::model::CProjectBuilder one;
    // The remark exists from the start because Undo sets a value and does not remove the
    // attribute. Without it the text after undo might not equal the text before.
    auto* layer = one.AddRoot(64, L"01", L"建筑", {{L"备注", L"原"}});
    refhost::model::CProjectBuilder two;
    CSoftwareListenerService service;
    const CString before = one.Project().ToXmlText();
    service.SetActiveProject(&one.Project());
    ASSERT_TRUE(service.RunUndoableCommand(std::make_unique<CSetAttributeCommand>(layer, L"改"),
                                           L"修改备注"));
    const CString after = one.Project().ToXmlText();
    EXPECT_NE(after, before);
    // Another project's history is its own.
    service.SetActiveProject(&two.Project());
    // The step was recorded while project one was active; with two active there is nothing to
    // undo, and one's step stays untouched.
    EXPECT_FALSE(service.Undo());
    service.SetActiveProject(&one.Project());
    EXPECT_EQ(service.GetActiveHistory().GetUndoTitles(), std::vector<CString>{L"修改备注"});
    ASSERT_TRUE(service.Undo());
    EXPECT_EQ(one.Project().ToXmlText(), before);
    // The title moves from the undo list to the redo list and keeps its text.
    EXPECT_EQ(service.GetActiveHistory().GetRedoTitles(), std::vector<CString>{L"修改备注"});
    ASSERT_TRUE(service.Redo());
    EXPECT_EQ(one.Project().ToXmlText(), after);
    // The only step has just been redone, so nothing is left to redo.
    EXPECT_FALSE(service.Redo());
    // A new command drops what could have been redone.
    ASSERT_TRUE(service.Undo());
    ASSERT_TRUE(service.RunUndoableCommand(std::make_unique<CSetAttributeCommand>(layer, L"再改"),
                                           L"第二次"));
    EXPECT_FALSE(service.GetActiveHistory().CanRedo());
    // The undone first step is gone for good: it is in neither list, and only the new command's
    // title remains.
    EXPECT_EQ(service.GetActiveHistory().GetUndoTitles(), std::vector<CString>{L"第二次"});
}

TEST(SoftwareListenerServiceTest, AFailingCommandIsUndoneReportedAndNotRecorded) {
    rcp::swt::refhost::ClearRecords();
    refhost::model::CProjectBuilder builder;
    auto* layer = builder.AddRoot(64, L"01", L"建筑", {{L"备注", L"原"}});
    const CString before = builder.Project().ToXmlText();
    CSoftwareListenerService service;
    service.SetActiveProject(&builder.Project());
    // The command writes "半途" and then throws. The service calls its Undo, which puts "原" back,
    // shows the message and returns false.
    EXPECT_FALSE(service.RunUndoableCommand(
        std::make_unique<CSetAttributeCommand>(layer, L"半途", true), L"失败的命令"));
    EXPECT_EQ(builder.Project().ToXmlText(), before);
    // A failed command must not stay in the history, or a later Undo would take it back a second
    // time.
    EXPECT_FALSE(service.GetActiveHistory().CanUndo());
    ASSERT_EQ(rcp::swt::refhost::MessageBoxes().size(), 1u);
    // The box names the step by its title and also gives the exception's text, so the user sees
    // both what failed and why.
    EXPECT_GE(rcp::swt::refhost::MessageBoxes()[0].text.Find(L"失败的命令"), 0);
    EXPECT_GE(rcp::swt::refhost::MessageBoxes()[0].text.Find(L"execute failed halfway"), 0);
}

// A command whose steps throw where the case says; a history that records what it can.
class CFailingCommand : public orvane::commkit::CommandBase {
public:
    struct Faults {
        bool execute = false;
        bool undo = false;
        bool redo = false;
        bool undoable = true;
    };
    explicit CFailingCommand(Faults faults) : m_faults(faults) {}
    void Execute() override { Step(m_faults.execute, "execute broke"); }
    void Undo() override { Step(m_faults.undo, "undo broke"); }
    void ExecuteRedo() override { Step(m_faults.redo, "redo broke"); }
    bool AllowUndo() const override { return m_faults.undoable; }

private:
    static void Step(bool fails, const char* what) {
        if (fails) {
            throw std::runtime_error(what);
        }
    }
    Faults m_faults;
};

TEST(UndoHistoryTest, AStepThatThrowsIsReportedAndTheHistoryStaysWhereItWas) {
    using Faults = CFailingCommand::Faults;
    refhost::services::CUndoHistory history;
    rcp::swt::refhost::ClearRecords();
    // Nothing to run and nothing to record change nothing.
    EXPECT_FALSE(history.Run(nullptr, L"空"));
    history.Record(nullptr, L"空", true);
    // A command that cannot be taken back runs and is not recorded.
    EXPECT_TRUE(history.Run(std::make_unique<CFailingCommand>(Faults{false, false, false, false}),
                            L"不可撤销"));
    EXPECT_FALSE(history.CanUndo());
    // Execute and its undo both throwing: execute's failure is the one told.
    EXPECT_FALSE(
        history.Run(std::make_unique<CFailingCommand>(Faults{true, true, false, true}), L"全坏"));
    EXPECT_FALSE(history.CanUndo());

    ASSERT_TRUE(history.Run(std::make_unique<CFailingCommand>(Faults{false, true, false, true}),
                            L"撤销会坏"));
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.GetUndoTitles(), std::vector<CString>{L"撤销会坏"});
    history.Record(std::make_unique<CFailingCommand>(Faults{false, false, true, true}), L"重做会坏",
                   true);
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.GetRedoTitles(), std::vector<CString>{L"重做会坏"});

    const struct {
        const wchar_t* title;
        const wchar_t* reason;
    } told[] = {
        {L"全坏", L"execute broke"}, {L"撤销会坏", L"undo broke"}, {L"重做会坏", L"redo broke"}};
    const auto& boxes = rcp::swt::refhost::MessageBoxes();
    ASSERT_EQ(boxes.size(), std::size(told));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(boxes[i].text.Find(told[i].title), 0);
        EXPECT_GE(boxes[i].text.Find(told[i].reason), 0);
    }
    rcp::swt::refhost::ClearRecords();
}

} // namespace
