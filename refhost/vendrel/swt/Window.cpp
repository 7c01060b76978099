// Windows: creation of shell and contents, modal opening through the driver, closing.
#include "vendrel/swt/Window.h"

#include "refhost/vendrel/swt/DisplayInternals.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Shell.h"

namespace rcp::application {

// Manages a window's shell from creation to closing. open() creates the shell if needed, shows it
// and, for a modal style, runs the window through RunModal() before returning; close() keeps the
// shell, so a later open() shows the same contents again.
Window::Window(swt::widgets::Shell* parentShell)
    : m_parentShell(parentShell), m_shellStyle(swt::SWT::SHELL_TRIM) {}

Window::~Window() {
    if (m_shell) {
        // Detached before closing, so the shell no longer points to a window that is being
        // destroyed.
        m_shell->setOwnerWindow(nullptr);
        m_shell->close();
    }
}

bool Window::create() {
    if (m_shell)
        return false;
    m_shell = std::make_unique<swt::widgets::Shell>(m_parentShell, m_shellStyle);
    m_shell->setOwnerWindow(this);
    m_shell->createWidget();
    configureShell(m_shell.get());
    createContents(m_shell.get());
    // Asked for after the contents exist, so the initial size can depend on them.
    swt::Point size = getInitialSize();
    m_shell->setSize(size.x, size.y);
    return true;
}

int Window::open() {
    if (!m_shell)
        create();
    if (m_shell->isOpen())
        return m_returnCode; // already open (and, if modal, already being operated)
    m_shell->open();
    if (m_shell->isModal())
        swt::refhost::RunModal(*this);
    // Read only after RunModal() returns, so a code set during the modal run reaches the caller.
    return m_returnCode;
}

bool Window::close() {
    if (m_shell)
        m_shell->close();
    return true;
}

bool Window::isOpen() const {
    return m_shell && m_shell->isOpen();
}

void Window::configureShell(swt::widgets::Shell*) {}

swt::widgets::Control* Window::createContents(swt::widgets::Composite* parent) {
    return parent;
}

swt::Point Window::getInitialSize() {
    return {600, 400};
}

} // namespace rcp::application
