// A modal dialog whose contents usually come from a dialog template (AutoUICreate).
#pragma once

#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/AutoUICreate.h"

namespace rcp::swt::widgets {

// Style DIALOG_TRIM | PRIMARY_MODAL. Subclasses override createContents and call createView
// there; the dialog's size is then the template's size.
class SWTDialog : public rcp::application::Window, public AutoUICreate {
public:
    explicit SWTDialog(Shell* parentShell);
    ~SWTDialog() override;

protected:
    Point getInitialSize() override;
};

} // namespace rcp::swt::widgets
