// A window with a shell: create builds the contents, open shows it (blocking when modal).
#pragma once

#include "vendrel/swt/Geometry.h"

#include <memory>

namespace rcp::swt::widgets {
class Composite;
class Control;
class Shell;
} // namespace rcp::swt::widgets

namespace rcp::application {

class Window {
public:
    static constexpr int OK = 0;
    static constexpr int CANCEL = 1;

    // parentShell: the owner (may be null). The default style is SWT::SHELL_TRIM.
    explicit Window(swt::widgets::Shell* parentShell);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes the shell (configureShell), the contents (createContents) and sizes the shell to
    // getInitialSize. Once only; returns false when it was already created.
    virtual bool create();
    // Creates if needed and shows the shell. With PRIMARY_MODAL or APPLICATION_MODAL in the
    // style it returns only when the window has closed: the display's interaction driver
    // operates the window meanwhile, and a window the driver leaves open is closed as by its
    // close box (and, if that refuses, closed anyway and reported by the driver).
    virtual int open();
    // Closes the shell; dialogs override it to run their closing checks first. Returns whether
    // the window is closed afterwards.
    virtual bool close();

    swt::widgets::Shell* getShell() const { return m_shell.get(); }
    swt::widgets::Shell* getParentShell() const { return m_parentShell; }
    void setShellStyle(int style) { m_shellStyle = style; }
    int getShellStyle() const { return m_shellStyle; }
    int getReturnCode() const { return m_returnCode; }
    void setReturnCode(int code) { m_returnCode = code; }
    bool isOpen() const;

protected:
    virtual void configureShell(swt::widgets::Shell* shell);
    // Builds the window's contents on the shell; returns the contents' root control.
    virtual swt::widgets::Control* createContents(swt::widgets::Composite* parent);
    // The shell's client size: 600 x 400 unless overridden.
    virtual swt::Point getInitialSize();

private:
    swt::widgets::Shell* m_parentShell = nullptr;
    std::unique_ptr<swt::widgets::Shell> m_shell;
    int m_shellStyle;
    int m_returnCode = OK;
};

} // namespace rcp::application
