// The workbench: its window and the editors open in it.
#pragma once

#include <memory>
#include <vector>

namespace rcp::Interface {

class IEditorPart;
class IWorkbenchWindow;

class IWorkbench {
public:
    virtual ~IWorkbench();

    // Null while the window is not open.
    virtual IWorkbenchWindow* getActiveWorkbenchWindow() = 0;
    // Every open editor, in the order they were opened.
    virtual std::vector<std::shared_ptr<IEditorPart>> GetOpenEditors() = 0;
};

} // namespace rcp::Interface
