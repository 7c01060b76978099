// Template dialogs: modal, sized by their template.
#include "vendrel/swt/widgets/SWTDialog.h"

#include "vendrel/swt/SWT.h"

namespace rcp::swt::widgets {

// Gives a window a modal dialog shell and takes its initial size from the view where there is one.
SWTDialog::SWTDialog(Shell* parentShell) : rcp::application::Window(parentShell) {
    setShellStyle(SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL);
}

SWTDialog::~SWTDialog() = default;

Point SWTDialog::getInitialSize() {
    Point view = getViewSize();
    // One positive side is enough for the view's size to be used.
    if (view.x > 0 || view.y > 0)
        return view;
    return Window::getInitialSize();
}

} // namespace rcp::swt::widgets
