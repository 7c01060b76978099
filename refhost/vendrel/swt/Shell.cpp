// Shells: open state, modality and the close box.
#include "vendrel/swt/widgets/Shell.h"

#include "vendrel/swt/SWT.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Display.h"

namespace rcp::swt::widgets {

// Tracks whether a top-level window is open and reports each change to the default Display. open()
// and close() always set visibility but notify the Display only when m_open flips; closeBox()
// needs the CLOSE style and prefers the owning window's close().
Shell::Shell(Shell* parent, int style) : Composite(nullptr, style), m_parentShell(parent) {
    setVisible(false);
}

Shell::~Shell() {
    if (m_open)
        Display::getDefault()->shellClosed(this);
    if (Display::getDefault()->getMainShell() == this)
        Display::getDefault()->setMainShell(nullptr);
}

const wchar_t* Shell::getKindName() const {
    return L"Window";
}

bool Shell::isModal() const {
    return (getStyle() & (SWT::PRIMARY_MODAL | SWT::APPLICATION_MODAL)) != 0;
}

void Shell::open() {
    createWidget();
    setVisible(true);
    if (m_open)
        return;
    // Set before the display is told, so a nested open() from there returns early without a second
    // notification.
    m_open = true;
    Display::getDefault()->shellOpened(this);
}

void Shell::close() {
    setVisible(false);
    if (!m_open)
        return;
    m_open = false;
    Display::getDefault()->shellClosed(this);
}

void Shell::closeBox() {
    if (!(getStyle() & SWT::CLOSE))
        return;
    if (m_window)
        m_window->close();
    else
        close();
}

} // namespace rcp::swt::widgets
