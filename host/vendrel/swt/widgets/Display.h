// The process's display: open shells, the active shell, focus and the cursor.
#pragma once

#include "vendrel/swt/WinApi.h"

#include <vector>

namespace rcp::swt::widgets {

class Control;
class Shell;

class Display {
public:
    static Display* getDefault();

    // The topmost open modal shell, else the main shell, else the last opened open shell;
    // null when none is open.
    Shell* getActiveShell() const;
    // The workbench's main window; message boxes outside any dialog belong to it.
    Shell* getMainShell() const { return m_mainShell; }
    void setMainShell(Shell* shell) { m_mainShell = shell; }
    // Open shells in the order they were opened.
    const std::vector<Shell*>& getShells() const { return m_openShells; }

    Control* getFocusControl() const { return m_focus; }
    HCURSOR getCursor() const { return m_cursor; }
    HCURSOR setCursor(HCURSOR cursor);
    // The system's wait cursor (IDC_WAIT).
    HCURSOR getSystemWaitCursor() const;

private:
    friend class Shell;
    friend class Control;
    Display();
    void shellOpened(Shell* shell);
    void shellClosed(Shell* shell);
    void controlGone(Control* control);

    std::vector<Shell*> m_openShells;
    Shell* m_mainShell = nullptr;
    Control* m_focus = nullptr;
    HCURSOR m_cursor = 0;
};

} // namespace rcp::swt::widgets
