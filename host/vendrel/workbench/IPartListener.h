// Receives the life of the workbench's parts: opened, activated, deactivated, closed.
#pragma once

#include "vendrel/workbench/IWorkbenchParts.h"

namespace rcp::Interface {

class IPartListener {
public:
    virtual ~IPartListener();

    virtual void partOpened(IWorkbenchPart* part) = 0;
    virtual void partActivated(IWorkbenchPart* part) = 0;
    virtual void partDeactivated(IWorkbenchPart* part) = 0;
    virtual void partClosed(IWorkbenchPart* part) = 0;
};

} // namespace rcp::Interface
