// The workbench's own plug-in; its bundle context holds the workbench's services.
#pragma once

#include "vendrel/framework/AbstractUIPlugin.h"

namespace rcp::application {

class WorkbenchPlugin : public rcp::core::AbstractUIPlugin {
public:
    // The plug-in constructed last becomes the default until it is destroyed.
    WorkbenchPlugin();
    ~WorkbenchPlugin() override;

    // Null when the host runs without a workbench plug-in.
    static WorkbenchPlugin* getDefault();
};

} // namespace rcp::application
