// The toolkit's own message boxes (a titled box with an icon), served like MessageBoxW.
#pragma once

#include "orvane/CString.h"

namespace rcp::swt::widgets {

class Shell;

// A null parent means the active shell.
class MessageDialog {
public:
    static void openInformation(Shell* parent, const CString& title, const CString& message);
    static void openWarning(Shell* parent, const CString& title, const CString& message);
    static void openError(Shell* parent, const CString& title, const CString& message);
    // Yes / No; true for Yes.
    static bool openQuestion(Shell* parent, const CString& title, const CString& message);
    // OK / Cancel; true for OK.
    static bool openConfirm(Shell* parent, const CString& title, const CString& message);
};

} // namespace rcp::swt::widgets
