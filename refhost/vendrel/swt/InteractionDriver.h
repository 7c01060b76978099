// The interaction driver: everything a person would do to modal windows, message boxes, the
// open-file dialog and drops goes through the one driver installed on the display.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/WinApi.h"

#include <optional>
#include <vector>

namespace rcp::application {
class Window;
} // namespace rcp::application

namespace rcp::swt::widgets {
class Widget;
} // namespace rcp::swt::widgets

namespace rcp::swt::refhost {

struct MessageBoxRecord {
    HWND owner = 0;     // the owning window (the active shell when the caller named none)
    CString ownerTitle; // that window's title, empty when none
    CString caption;
    CString text;
    UINT type = 0;        // MB_* bits as passed
    bool toolkit = false; // shown by MessageDialog rather than MessageBoxW
    int answer = 0;       // IDOK, IDYES, IDNO, IDCANCEL...
    UINT buttons() const { return type & MB_TYPEMASK; }
    UINT icon() const { return type & MB_ICONMASK; }
};

struct OpenFileRecord {
    HWND owner = 0;
    CString ownerTitle;
    CString filter; // as passed: pairs of NUL-ended texts, ended by one more NUL
    CString title;
    CString initialName;
    UINT maxFile = 0; // buffer size in characters, NUL included
    bool chosen = false;
    CString path; // the driver's answer (empty on cancel)
};

struct DragRequest {
    HWND source = 0;              // the window the drag starts from
    std::vector<CString> formats; // clipboard format names the data object offers
};

class IInteractionDriver {
public:
    virtual ~IInteractionDriver();
    // Operates an open modal window (click, type, select, close) until it is closed. A window
    // left open is closed by its close box afterwards and reported through problem().
    virtual void runModal(rcp::application::Window& window) = 0;
    virtual int answerMessageBox(const MessageBoxRecord& box) = 0;
    // The chosen path, or nothing for Cancel.
    virtual std::optional<CString> chooseOpenFile(const OpenFileRecord& request) = 0;
    // The window handle to drop on; 0 cancels the drag.
    virtual HWND chooseDropTarget(const DragRequest& drag) = 0;
    // Something went wrong that a person would have seen (a window left open, a box nobody
    // answered). The default appends it to Problems().
    virtual void problem(const CString& what);
};

// Installs a driver on the display (not owned) and returns the previous one. Null installs the
// default driver: it closes every modal window by its close box, answers every box with its
// cancel answer, and cancels open-file dialogs and drags, reporting each as a problem (CI has
// no person to ask).
IInteractionDriver* InstallDriver(IInteractionDriver* driver);
IInteractionDriver& GetDriver();

// Every message box and open-file dialog shown since the last ClearRecords, in order.
const std::vector<MessageBoxRecord>& MessageBoxes();
const std::vector<OpenFileRecord>& OpenFileDialogs();
// Problems reported to the default IInteractionDriver::problem.
const std::vector<CString>& Problems();
void ClearRecords();

// Carries out a drag: asks the driver where to drop. Returns the target handle, 0 for none.
HWND RunDrag(const DragRequest& drag);

// The living widget with that handle, or null.
widgets::Widget* FindWidgetByHandle(HWND handle);

} // namespace rcp::swt::refhost
