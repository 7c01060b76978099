// The process's running workbench, set while a CWorkbench lives.
#include "vendrel/workbench/PlatformUI.h"

#include "refhost/vendrel/workbench/CWorkbench.h"

namespace rcp::application {

rcp::Interface::IWorkbench* PlatformUI::GetWorkbench() {
    return refhost::workbench::CWorkbench::GetRunning();
}

} // namespace rcp::application
