// The workbench plug-in and the process-wide pointer to the current one.
#include "vendrel/framework/WorkbenchPlugin.h"

namespace rcp::application {

namespace {
WorkbenchPlugin* g_default = nullptr;
}

WorkbenchPlugin::WorkbenchPlugin() {
    g_default = this;
}

WorkbenchPlugin::~WorkbenchPlugin() {
    if (g_default == this) {
        g_default = nullptr;
    }
}

WorkbenchPlugin* WorkbenchPlugin::getDefault() {
    return g_default;
}

} // namespace rcp::application
