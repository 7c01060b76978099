// A top-level window: title, style, open state and the close box.
#pragma once

#include "vendrel/swt/widgets/Composite.h"

namespace rcp::application {
class Window;
} // namespace rcp::application

namespace rcp::swt::widgets {

// The shell's size is its client size: there is no frame. Its text is the title.
class Shell : public Composite {
public:
    // parent: the owner shell (may be null). style: SWT window styles.
    Shell(Shell* parent, int style);
    ~Shell() override;

    const wchar_t* getKindName() const override;
    Shell* getParentShell() const { return m_parentShell; }
    bool isModal() const;

    // Shows the shell and puts it among the display's open shells.
    void open();
    bool isOpen() const { return m_open; }
    // Closes the shell at once (no checks); widgets keep their state for reading.
    void close();
    // What the close box does: the owner window's close() when there is one (its own checks
    // run there), otherwise close(). Ignored when the style has no CLOSE bit.
    void closeBox();

    application::Window* getOwnerWindow() const { return m_window; }
    void setOwnerWindow(application::Window* window) { m_window = window; }
    // The control of this shell that has or last had the focus.
    Control* getFocusControl() const { return m_focus; }

private:
    friend class Control;
    Shell* m_parentShell = nullptr;
    application::Window* m_window = nullptr;
    Control* m_focus = nullptr;
    bool m_open = false;
};

} // namespace rcp::swt::widgets
