// The display: open shells, active shell, focus, cursor; and the window-system calls that only
// read or set that state.
#include "vendrel/swt/widgets/Display.h"

#include "refhost/vendrel/swt/InteractionDriver.h"
#include "vendrel/swt/widgets/Control.h"
#include "vendrel/swt/widgets/Shell.h"

#include <algorithm>

namespace rcp::swt::widgets {

namespace {
// Keeps the window-system state in one shared Display: the open shells in opening order, the
// focused control and the current cursor. shellOpened, shellClosed and controlGone keep its
// pointers up to date as windows and controls come and go. The global functions at the end work on
// that same object and translate between controls and window handles, with 0 standing for no
// window.
constexpr HCURSOR kArrowCursor = 1;
constexpr HCURSOR kWaitCursor = 2;
} // namespace

Display::Display() : m_cursor(kArrowCursor) {}

Display* Display::getDefault() {
    static Display display;
    return &display;
}

// The most recently opened modal shell wins, then the main shell even if others were opened after
// it, then the newest open shell.
Shell* Display::getActiveShell() const {
    for (auto it = m_openShells.rbegin(); it != m_openShells.rend(); ++it) {
        if ((*it)->isModal())
            return *it;
    }
    if (m_mainShell)
        return m_mainShell;
    return m_openShells.empty() ? nullptr : m_openShells.back();
}

HCURSOR Display::setCursor(HCURSOR cursor) {
    HCURSOR previous = m_cursor;
    m_cursor = cursor;
    return previous;
}

HCURSOR Display::getSystemWaitCursor() const {
    return kWaitCursor;
}

void Display::shellOpened(Shell* shell) {
    m_openShells.push_back(shell);
}

void Display::shellClosed(Shell* shell) {
    m_openShells.erase(std::remove(m_openShells.begin(), m_openShells.end(), shell),
                       m_openShells.end());
    // Focus is cleared just when it lies inside the closing shell; focus in another window is
    // kept.
    if (m_focus && m_focus->getShell() == shell)
        m_focus = nullptr;
}

void Display::controlGone(Control* control) {
    if (m_focus == control)
        m_focus = nullptr;
}

} // namespace rcp::swt::widgets

using rcp::swt::widgets::Control;
using rcp::swt::widgets::Display;

HWND GetActiveWindow() {
    auto* shell = Display::getDefault()->getActiveShell();
    return shell ? shell->getHandle() : 0;
}

// The old focus is read first, as setFocus replaces it. A handle that leads to no control leaves
// the focus alone.
HWND SetFocus(HWND window) {
    HWND previous = GetFocus();
    if (auto* control = dynamic_cast<Control*>(rcp::swt::refhost::FindWidgetByHandle(window)))
        control->setFocus();
    return previous;
}

HWND GetFocus() {
    Control* focus = Display::getDefault()->getFocusControl();
    return focus ? focus->getHandle() : 0;
}

HCURSOR LoadSystemCursor(int id) {
    switch (id) {
    case IDC_ARROW:
        return rcp::swt::widgets::kArrowCursor;
    case IDC_WAIT:
        return rcp::swt::widgets::kWaitCursor;
    default:
        return 0;
    }
}

// Returns the replaced cursor, which CWaitCursor stores and puts back, so nested wait scopes
// unwind correctly.
HCURSOR SetCursor(HCURSOR cursor) {
    return Display::getDefault()->setCursor(cursor);
}

HCURSOR GetCursor() {
    return Display::getDefault()->getCursor();
}
