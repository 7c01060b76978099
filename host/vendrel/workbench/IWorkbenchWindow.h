// The workbench's main window.
#pragma once

namespace rcp::Interface {

class IWorkbenchPage;

class IWorkbenchWindow {
public:
    virtual ~IWorkbenchWindow();

    // Null while the window is not open.
    virtual IWorkbenchPage* getActivePage() = 0;
};

} // namespace rcp::Interface
