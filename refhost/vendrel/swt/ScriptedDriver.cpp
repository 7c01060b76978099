// The scripted driver: a queue of steps consumed in the order the program meets them.
#include "refhost/vendrel/swt/ScriptedDriver.h"

#include "refhost/vendrel/swt/DisplayInternals.h"
#include "refhost/vendrel/swt/TextRendering.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Shell.h"

namespace rcp::swt::refhost {

namespace {
// Plays back a prepared queue of steps as the interaction driver. onWindow, answer, chooseFile,
// cancelFile and dropOn append steps and return the driver, so calls can be chained. When the
// program opens something, the matching override asks take for the front step, and without a
// fitting one it reports a problem and cancels. verify, called at the end, returns the problems
// together with the steps left over.
const wchar_t* KindName(int kind) {
    // Indexed by the value of Kind, so the order here must follow its enumerators.
    static const wchar_t* const kNames[] = {L"window", L"message box", L"open-file dialog",
                                            L"drop"};
    return kNames[kind];
}
} // namespace

// Constructing the driver installs it. The destructor puts the previous one back, so nested
// drivers must be destroyed in reverse order.
ScriptedDriver::ScriptedDriver() : m_previous(InstallDriver(this)) {}

ScriptedDriver::~ScriptedDriver() {
    InstallDriver(m_previous);
}

ScriptedDriver& ScriptedDriver::onWindow(WindowScript script) {
    // An empty title means that runModal accepts any window.
    return onWindow(CString(), std::move(script));
}

ScriptedDriver& ScriptedDriver::onWindow(const CString& expectedTitle, WindowScript script) {
    Step step{Kind::Window, expectedTitle, std::move(script), {}, {}, {}};
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDriver& ScriptedDriver::answer(int id) {
    return answer([id](const MessageBoxRecord&) { return id; });
}

ScriptedDriver& ScriptedDriver::answer(BoxScript script) {
    Step step{Kind::Box, {}, {}, std::move(script), {}, {}};
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDriver& ScriptedDriver::chooseFile(const CString& path) {
    Step step{Kind::File, {}, {}, {}, path, {}};
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDriver& ScriptedDriver::cancelFile() {
    // nullopt is what chooseOpenFile returns for a cancel; an empty path would count as a chosen
    // one.
    Step step{Kind::File, {}, {}, {}, std::nullopt, {}};
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDriver& ScriptedDriver::dropOn(HWND target) {
    return dropOn([target](const DragRequest&) { return target; });
}

ScriptedDriver& ScriptedDriver::dropOn(DropScript script) {
    Step step{Kind::Drop, {}, {}, {}, {}, std::move(script)};
    m_steps.push_back(std::move(step));
    return *this;
}

bool ScriptedDriver::take(Kind kind, const CString& what, Step& step) {
    if (m_steps.empty()) {
        problem(CString(L"no step left for ") + KindName(static_cast<int>(kind)) + L" " + what);
        return false;
    }
    // A step of the wrong kind stays in the queue. If a message box turns up while a window step
    // is in front, the box gets its cancel answer and the window step still waits for its window.
    if (m_steps.front().kind != kind) {
        problem(CString(L"expected a ") + KindName(static_cast<int>(m_steps.front().kind)) +
                L" but met a " + KindName(static_cast<int>(kind)) + L" " + what);
        return false;
    }
    // The step leaves the queue before its script runs, so a script that opens a message box or
    // another window finds the following step in front.
    step = std::move(m_steps.front());
    m_steps.pop_front();
    return true;
}

void ScriptedDriver::runModal(rcp::application::Window& window) {
    CString title = window.getShell() ? window.getShell()->getText() : CString();
    Step step;
    // Returning without touching the window leaves it open, and the code that runs the modal
    // window then closes it and reports that as well.
    if (!take(Kind::Window, L"\"" + title + L"\":\n" + RenderWindow(window), step))
        return;
    // A wrong title is only reported; the step is used up and its script still runs on this
    // window.
    if (!step.title.IsEmpty() && step.title != title)
        problem(L"expected window \"" + step.title + L"\" but \"" + title + L"\" opened");
    if (step.window)
        step.window(window);
}

int ScriptedDriver::answerMessageBox(const MessageBoxRecord& box) {
    Step step;
    if (!take(Kind::Box, L"\"" + box.text + L"\"", step))
        return CancelAnswer(box.type);
    // A step without a script falls back to the cancel answer that suits the box's buttons.
    return step.box ? step.box(box) : CancelAnswer(box.type);
}

std::optional<CString> ScriptedDriver::chooseOpenFile(const OpenFileRecord& request) {
    Step step;
    if (!take(Kind::File, L"\"" + request.title + L"\"", step))
        return std::nullopt;
    return step.file;
}

HWND ScriptedDriver::chooseDropTarget(const DragRequest& drag) {
    Step step;
    if (!take(Kind::Drop, CString(), step))
        return 0;
    return step.drop ? step.drop(drag) : 0;
}

// Overrides the default report, so these problems reach the caller through verify and not through
// the shared Problems list.
void ScriptedDriver::problem(const CString& what) {
    m_problems.push_back(what);
}

std::vector<CString> ScriptedDriver::verify() const {
    // Works on a copy and leaves the queue alone, so verify can be called more than once; an empty
    // result means that each step was used and nothing was reported.
    std::vector<CString> all = m_problems;
    for (const Step& step : m_steps) {
        all.push_back(CString(L"step never used: ") + KindName(static_cast<int>(step.kind)) +
                      (step.title.IsEmpty() ? CString() : L" \"" + step.title + L"\""));
    }
    return all;
}

} // namespace rcp::swt::refhost
