// The way to the running workbench.
#pragma once

namespace rcp::Interface {
class IWorkbench;
}

namespace rcp::application {

class PlatformUI {
public:
    // Null when no workbench runs.
    static rcp::Interface::IWorkbench* GetWorkbench();
};

} // namespace rcp::application
