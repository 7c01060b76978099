// The installed interaction driver, the default driver for runs without a person, the
// records of message boxes and open-file dialogs, and the calls that go through the driver.
#include "refhost/vendrel/swt/DisplayInternals.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/swt/TextRendering.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Display.h"
#include "vendrel/swt/widgets/MessageDialog.h"
#include "vendrel/swt/widgets/Shell.h"

#include <algorithm>

namespace rcp::swt::refhost {

namespace {
// Routes modal windows, message boxes, open-file dialogs and drags to one interaction driver
// instead of a person. MessageBoxW and the MessageDialog calls meet in ShowBox, which asks the
// driver, checks the answer and records the box; GetOpenFileNameW does the same for files, and
// RunModal makes sure that a window does not stay open. GetDriver picks the installed driver or,
// when none is set, a default one that cancels and reports. The driver pointer, records and
// problems live in a single InteractionState reached through State.
CString TitleOf(const rcp::application::Window& window) {
    return window.getShell() ? window.getShell()->getText() : CString();
}

// Without a person: everything is cancelled and reported.
class DefaultDriver : public IInteractionDriver {
public:
    // Leaves the window open on purpose: RunModal then closes it, and adds a problem of its own.
    void runModal(rcp::application::Window& window) override {
        problem(L"window \"" + TitleOf(window) + L"\" opened with no driver to operate it");
    }
    int answerMessageBox(const MessageBoxRecord& box) override {
        problem(L"message box \"" + box.text + L"\" shown with no driver to answer it");
        return CancelAnswer(box.type);
    }
    std::optional<CString> chooseOpenFile(const OpenFileRecord& request) override {
        problem(L"open-file dialog \"" + request.title + L"\" shown with no driver");
        return std::nullopt;
    }
    HWND chooseDropTarget(const DragRequest&) override {
        problem(L"drag started with no driver to drop it");
        return 0;
    }
};

struct InteractionState {
    DefaultDriver defaultDriver;
    // Not owned; null selects defaultDriver. An installed driver has to stay alive until another
    // one is put in its place.
    IInteractionDriver* driver = nullptr;
    std::vector<MessageBoxRecord> boxes;
    std::vector<OpenFileRecord> files;
    std::vector<CString> problems;
};

InteractionState& State() {
    static InteractionState state;
    return state;
}

// Fills in the active window when the caller named no owner. The title stays empty if the handle
// does not belong to a living Shell.
void FillOwner(HWND& owner, CString& ownerTitle) {
    if (!owner)
        owner = GetActiveWindow();
    if (auto* shell = dynamic_cast<widgets::Shell*>(FindWidgetByHandle(owner)))
        ownerTitle = shell->getText();
}

// Tells whether a box of this type has the button answered. The mask drops the icon and other
// bits, so MB_YESNO | MB_ICONQUESTION is judged as MB_YESNO.
bool Allowed(UINT type, int answer) {
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return answer == IDOK;
    case MB_OKCANCEL:
        return answer == IDOK || answer == IDCANCEL;
    case MB_YESNOCANCEL:
        return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO:
        return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL:
        return answer == IDRETRY || answer == IDCANCEL;
    default:
        return answer == IDOK;
    }
}

int ShowBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, bool toolkit) {
    MessageBoxRecord record;
    record.owner = owner;
    FillOwner(record.owner, record.ownerTitle);
    record.caption = caption ? caption : L"";
    record.text = text ? text : L"";
    record.type = type;
    record.toolkit = toolkit;
    // Held for the whole call, so a bad answer is reported to the driver that gave it.
    IInteractionDriver& driver = GetDriver();
    int answer = driver.answerMessageBox(record);
    // The program must not receive an answer its box can't produce: IDOK for an MB_YESNO box is
    // reported and becomes IDNO.
    if (!Allowed(type, answer)) {
        driver.problem(CString::Formatted(L"answer %d is not a button of message box \"%s\"",
                                          answer, record.text));
        answer = CancelAnswer(type);
    }
    record.answer = answer;
    // Stored once answered, so a box shown from inside answerMessageBox is listed before the outer
    // one.
    State().boxes.push_back(record);
    return answer;
}

HWND HandleOf(widgets::Shell* shell) {
    return shell ? shell->getHandle() : 0;
}
} // namespace

IInteractionDriver::~IInteractionDriver() = default;

// Drivers that don't override this report into the shared list behind Problems; an override may
// keep its reports elsewhere.
void IInteractionDriver::problem(const CString& what) {
    State().problems.push_back(what);
}

// The previous pointer is returned so the caller can reinstall it later; null means the default
// driver was in use.
IInteractionDriver* InstallDriver(IInteractionDriver* driver) {
    IInteractionDriver* previous = State().driver;
    State().driver = driver;
    return previous;
}

IInteractionDriver& GetDriver() {
    InteractionState& state = State();
    return state.driver ? *state.driver : state.defaultDriver;
}

const std::vector<MessageBoxRecord>& MessageBoxes() {
    return State().boxes;
}
const std::vector<OpenFileRecord>& OpenFileDialogs() {
    return State().files;
}
const std::vector<CString>& Problems() {
    return State().problems;
}

void ClearRecords() {
    State().boxes.clear();
    State().files.clear();
    State().problems.clear();
}

// MB_YESNO has no Cancel button, so No stands in for it; a box with OK alone can give nothing but
// IDOK. Each result passes Allowed for the same type.
int CancelAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

void RunModal(rcp::application::Window& window) {
    IInteractionDriver& driver = GetDriver();
    // The close box comes first, as a person would use it. If the window is still open after that,
    // its shell is closed directly.
    auto closeLeftOpen = [&window] {
        if (!window.isOpen())
            return;
        window.getShell()->closeBox();
        if (window.isOpen())
            window.getShell()->close();
    };
    try {
        // A driver that throws must not leave the window open either, so it is closed before the
        // exception goes on. No problem is reported on this path.
        driver.runModal(window);
    } catch (...) {
        closeLeftOpen();
        throw;
    }
    if (!window.isOpen())
        return;
    // The report is built before closing, while the window still has its shell and contents to
    // render.
    driver.problem(L"window \"" + TitleOf(window) +
                   L"\" was left open; closed by its close box:\n" + RenderWindow(window));
    closeLeftOpen();
}

HWND RunDrag(const DragRequest& drag) {
    return GetDriver().chooseDropTarget(drag);
}

} // namespace rcp::swt::refhost

using namespace rcp::swt::refhost;

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    return ShowBox(owner, text, caption, type, false);
}

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) {
    // Without a buffer there is nowhere to put a path, so the call fails before the driver is
    // asked and leaves no record.
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0)
        return 0;
    OpenFileRecord record;
    record.owner = ofn->hwndOwner;
    FillOwner(record.owner, record.ownerTitle);
    if (ofn->lpstrFilter && ofn->lpstrFilter[0]) {
        // Pairs of NUL-ended texts; the list ends at the NUL that follows a NUL.
        const wchar_t* p = ofn->lpstrFilter;
        // Starts at 1 so that p[end - 1] exists; the test above has made sure that p[0] is not
        // NUL. For "A\0B\0\0" the scan stops at end = 4, and the copy takes 5 characters, both
        // closing NULs included.
        std::size_t end = 1;
        while (p[end] || p[end - 1])
            ++end;
        record.filter = CString(p, end + 1);
    }
    record.title = ofn->lpstrTitle ? ofn->lpstrTitle : L"";
    record.initialName = ofn->lpstrFile;
    record.maxFile = ofn->nMaxFile;
    IInteractionDriver& driver = GetDriver();
    if (std::optional<CString> path = driver.chooseOpenFile(record)) {
        record.path = *path;
        record.chosen = true;
    }
    // The extra 1 is for the closing NUL: a buffer of 260 takes a path of 259 characters, and one
    // of 260 is refused and treated as a cancel.
    if (record.chosen && static_cast<UINT>(record.path.GetLength()) + 1 > ofn->nMaxFile) {
        driver.problem(L"chosen path does not fit the name buffer: " + record.path);
        record.chosen = false;
        record.path.Empty();
    }
    if (record.chosen) {
        // The buffer is written only for an accepted path; on cancel the caller's initial name
        // stays as it was.
        std::copy(record.path.str().begin(), record.path.str().end(), ofn->lpstrFile);
        ofn->lpstrFile[record.path.GetLength()] = L'\0';
    }
    // Cancelled and refused dialogs are recorded too, with chosen false and an empty path.
    State().files.push_back(record);
    return record.chosen ? 1 : 0;
}

namespace rcp::swt::widgets {

void MessageDialog::openInformation(Shell* parent, const CString& title, const CString& message) {
    // ShowBox takes the text before the caption, the reverse of this signature. A null parent
    // becomes handle 0, which FillOwner replaces with the active window.
    ShowBox(HandleOf(parent), message, title, MB_OK | MB_ICONINFORMATION, true);
}

void MessageDialog::openWarning(Shell* parent, const CString& title, const CString& message) {
    ShowBox(HandleOf(parent), message, title, MB_OK | MB_ICONWARNING, true);
}

void MessageDialog::openError(Shell* parent, const CString& title, const CString& message) {
    ShowBox(HandleOf(parent), message, title, MB_OK | MB_ICONERROR, true);
}

bool MessageDialog::openQuestion(Shell* parent, const CString& title, const CString& message) {
    // Anything but Yes counts as false, including the IDNO that replaces an unusable answer.
    return ShowBox(HandleOf(parent), message, title, MB_YESNO | MB_ICONQUESTION, true) == IDYES;
}

bool MessageDialog::openConfirm(Shell* parent, const CString& title, const CString& message) {
    return ShowBox(HandleOf(parent), message, title, MB_OKCANCEL | MB_ICONQUESTION, true) == IDOK;
}

} // namespace rcp::swt::widgets
