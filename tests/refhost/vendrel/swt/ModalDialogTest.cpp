// Modal windows operated by the scripted driver: clicks, the close box, nesting, ownership.
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/TextRendering.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/event/SelectionListener.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/Display.h"
#include "vendrel/swt/widgets/SWTDialog.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"

#include <gtest/gtest.h>

// Drives modal windows with scripted steps while open() is blocking. A test queues window steps
// and box answers on the driver before it opens the dialog. The driver then runs the window step
// inside open(), and clicks or close-box calls in that step go through the dialog's own handlers,
// which may raise message boxes that use up the next answers. The queue order must therefore match
// the order in which windows and boxes appear. Afterwards the tests check the return code, the box
// records and the driver's list of problems. The function declared here marks the module from
// which the dialog template is loaded.
extern "C" const void* SwtTestModuleAnchor();

using namespace rcp::swt;
using namespace rcp::swt::widgets;
using rcp::application::Window;
using refhost::ScriptedDriver;

namespace {
constexpr const wchar_t* kCloseQuestion = L"放弃输入的名称吗？";

// The test module's template 200: a name field, OK and Cancel. OK keeps the name; the close
// box asks first when a name was typed, and stays open on No.
class NameDialog : public SWTDialog, public event::SelectionListener {
public:
    explicit NameDialog(Shell* parent) : SWTDialog(parent) {}

    void widgetSelected(event::SelectionEvent& event) override {
        // The name and return code are set before closing, so the caller finds both in place once
        // open() returns.
        if (event.id == IDOK) {
            name = findWidgetById<Text>(301)->getText();
            setReturnCode(OK);
            // The qualified call skips the override below. A plain close() would count a close-box
            // use, ask about the typed name and overwrite the code with CANCEL.
            Window::close();
        }
    }
    bool close() override {
        // Counted before the question, so an attempt that is answered No counts too.
        ++closeCalls;
        // The order matters: with an empty field the condition ends here and no box appears, so
        // tests that type nothing need no queued answer.
        if (!findWidgetById<Text>(301)->getText().IsEmpty() &&
            MessageBoxW(0, kCloseQuestion, L"提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        setReturnCode(CANCEL);
        return Window::close();
    }

    CString name;
    int closeCalls = 0;

protected:
    Control* createContents(Composite* parent) override {
        createView(parent, 200, SwtTestModuleAnchor());
        findWidgetById<Button>(IDOK)->addSelectionListener(this);
        return parent;
    }
};
} // namespace

TEST(ModalDialogTest, ScriptTypesClicksOkAndOpenReturnsAfterClose) {
    ScriptedDriver driver;
    NameDialog dialog(nullptr);
    bool ranWhileOpen = false;
    // The title is part of the step, so the step is meant for the window with that caption.
    driver.onWindow(L"测试对话框", [&](Window& window) {
        ranWhileOpen = window.isOpen();
        EXPECT_EQ(Display::getDefault()->getActiveShell(), window.getShell());
        auto* field = refhost::FindById<Text>(*window.getShell(), 301);
        // ASSERT_NE returns from the enclosing function on failure, here the lambda, which is why
        // the step must return void. The test itself would go on.
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->userType(L"基础"));
        EXPECT_TRUE(refhost::Click(refhost::FindByText(window, L"确定")));
    });
    EXPECT_EQ(dialog.open(), Window::OK);
    EXPECT_TRUE(ranWhileOpen);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.name, L"基础");
    // OK does not pass through the dialog's close() override, so the count stays at zero.
    EXPECT_EQ(dialog.closeCalls, 0);
    EXPECT_NE(Display::getDefault()->getActiveShell(), dialog.getShell());
    EXPECT_TRUE(driver.verify().empty());
}

TEST(ModalDialogTest, CloseBoxRunsTheDialogsOwnClose) {
    ScriptedDriver driver;
    NameDialog dialog(nullptr);
    driver.onWindow([](Window& window) {
        // Typed text is what makes close() ask. Without it the first closeBox would shut the
        // window at once.
        refhost::FindById<Text>(*window.getShell(), 301)->userType(L"x");
        window.getShell()->closeBox(); // answered No: stays open
        EXPECT_TRUE(window.isOpen());
        window.getShell()->closeBox(); // answered Yes: closes
        EXPECT_FALSE(window.isOpen());
    });
    // These follow the window step in the queue because the boxes appear while that step is
    // running: No goes to the first close attempt, Yes to the second.
    driver.answer(IDNO).answer(IDYES);
    refhost::ClearRecords();
    EXPECT_EQ(dialog.open(), Window::CANCEL);
    EXPECT_EQ(dialog.closeCalls, 2);
    ASSERT_EQ(refhost::MessageBoxes().size(), 2u);
    EXPECT_EQ(refhost::MessageBoxes()[0].text, kCloseQuestion);
    // The dialog passes 0 as the owner, so this shows that the open dialog was the active window
    // at that moment.
    EXPECT_EQ(refhost::MessageBoxes()[0].owner, dialog.getShell()->getHandle());
    EXPECT_EQ(refhost::MessageBoxes()[0].answer, IDNO);
    EXPECT_EQ(refhost::MessageBoxes()[1].answer, IDYES);
    EXPECT_TRUE(driver.verify().empty());
}

TEST(ModalDialogTest, WindowLeftOpenIsClosedByItsCloseBoxAndReported) {
    ScriptedDriver driver;
    NameDialog dialog(nullptr);
    // An empty step does nothing to the window, so the driver has to end it through the close box.
    // The name field is empty, so that takes one call and raises no question.
    driver.onWindow([](Window&) {});
    dialog.open();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.closeCalls, 1);
    ASSERT_EQ(driver.problems().size(), 1u);
    EXPECT_NE(driver.problems()[0].Find(L"left open"), -1);
}

TEST(ModalDialogTest, UnexpectedWindowsAndUnusedStepsAreProblems) {
    {
        ScriptedDriver driver;
        NameDialog dialog(nullptr);
        dialog.open(); // no step for it
        EXPECT_FALSE(dialog.isOpen());
        EXPECT_GE(driver.problems().size(), 1u);
    }
    {
        ScriptedDriver driver;
        driver.answer(IDOK);
        NameDialog dialog(nullptr);
        dialog.open(); // the next step is a message box, not a window
        // A window does not use up a step meant for a message box. It stays queued, and verify()
        // adds it to the problems as the last entry.
        EXPECT_EQ(driver.pendingSteps(), 1);
        std::vector<CString> problems = driver.verify();
        EXPECT_NE(problems.back().Find(L"step never used"), -1);
    }
    {
        ScriptedDriver driver;
        NameDialog dialog(nullptr);
        // The caption differs from the dialog's, so the mismatch is reported once, with the
        // expected title in the text, and open() still returns.
        driver.onWindow(L"别的标题", [](Window& window) { window.close(); });
        dialog.open();
        ASSERT_EQ(driver.problems().size(), 1u);
        EXPECT_NE(driver.problems()[0].Find(L"别的标题"), -1);
    }
}

TEST(ModalDialogTest, NestedModalWindowIsActiveAndOwnsItsMessageBoxes) {
    Shell mainShell(nullptr, SWT::SHELL_TRIM);
    mainShell.setText(L"主窗口");
    mainShell.open();
    Display::getDefault()->setMainShell(&mainShell);
    EXPECT_EQ(Display::getDefault()->getActiveShell(), &mainShell);
    EXPECT_EQ(GetActiveWindow(), mainShell.getHandle());

    ScriptedDriver driver;
    refhost::ClearRecords();
    // Queue order follows the nesting: outer window, its box, inner window, its box. The inner
    // dialog opens from within the outer step, so its steps are used before that step has
    // finished.
    NameDialog outer(Display::getDefault()->getActiveShell());
    driver.onWindow([&](Window& first) {
        NameDialog inner(first.getShell());
        MessageBoxW(0, L"外层", L"提示", MB_OK);
        inner.open();
        // Once the inner dialog has closed, the outer one must be active again, or its later boxes
        // would get the wrong owner.
        EXPECT_EQ(Display::getDefault()->getActiveShell(), first.getShell());
        first.close();
    });
    driver.answer(IDOK);
    driver.onWindow([](Window& second) {
        MessageBoxW(0, L"内层", L"提示", MB_OK);
        second.close();
    });
    driver.answer(IDOK);
    outer.open();
    EXPECT_TRUE(driver.verify().empty());
    ASSERT_EQ(refhost::MessageBoxes().size(), 2u);
    EXPECT_EQ(refhost::MessageBoxes()[0].ownerTitle, L"测试对话框");
    EXPECT_EQ(refhost::MessageBoxes()[0].owner, outer.getShell()->getHandle());
    // The inner dialog was local to the step and is gone by now, so the check can only tell that
    // its box belonged to some other shell than the outer one.
    EXPECT_NE(refhost::MessageBoxes()[1].owner, outer.getShell()->getHandle());
    EXPECT_EQ(Display::getDefault()->getActiveShell(), &mainShell);

    MessageBoxW(0, L"主窗口的", L"提示", MB_OK); // no driver step: reported, cancelled
    EXPECT_EQ(refhost::MessageBoxes().back().owner, mainShell.getHandle());
    // An OK box has no cancel button, so its cancel answer is IDOK. The problem list is what shows
    // that no step was there for it.
    EXPECT_EQ(refhost::MessageBoxes().back().answer, IDOK);
    EXPECT_FALSE(driver.problems().empty());
    // The default display is shared between tests and the main shell is a local, so the pointer is
    // cleared before the shell is destroyed.
    Display::getDefault()->setMainShell(nullptr);
}

TEST(ModalDialogTest, ModelessWindowOpenReturnsAtOnce) {
    ScriptedDriver driver;
    Window window(nullptr);
    // A plain Window is not modal: open() returns with the window still showing, and it neither
    // needs a step nor counts as a problem. The size checked below is the default.
    window.open();
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(window.getShell()->getSize(), (Point{600, 400}));
    EXPECT_TRUE(driver.verify().empty());
    window.close();
    EXPECT_FALSE(window.isOpen());
}

TEST(ModalDialogTest, ScriptExceptionClosesTheWindowAndPropagates) {
    ScriptedDriver driver;
    NameDialog dialog(nullptr);
    driver.onWindow([](Window&) { throw std::runtime_error("script failed"); });
    // The exception leaves through open(), but the window is closed on the way out. The empty
    // shell list shows that no shell stays registered.
    EXPECT_THROW(dialog.open(), std::runtime_error);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_TRUE(Display::getDefault()->getShells().empty());
}
