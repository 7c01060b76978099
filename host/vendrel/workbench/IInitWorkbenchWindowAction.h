// A global action the workbench initialises with its window before any editor opens.
#pragma once

#include "vendrel/workbench/IWorkbenchParts.h"

namespace rcp::Interface {

class IInitWorkbenchWindowAction {
public:
    virtual ~IInitWorkbenchWindowAction();

    virtual void init(IWorkbenchWindow* window) = 0;
    virtual void dispose() = 0;
};

} // namespace rcp::Interface
