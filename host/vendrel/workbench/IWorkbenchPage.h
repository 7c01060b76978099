// The page of the workbench window that holds the open editors.
#pragma once

#include <memory>
#include <vector>

namespace rcp::Interface {

class IEditorPart;
class IPartService;

class IWorkbenchPage {
public:
    virtual ~IWorkbenchPage();

    // Empty when no editor is open.
    virtual std::shared_ptr<IEditorPart> getActiveEditor() = 0;
    // In the order they were opened.
    virtual std::vector<std::shared_ptr<IEditorPart>> getEditors() = 0;
    // Opened, activated, deactivated and closed editors. Never null.
    virtual IPartService* getPartService() = 0;
};

} // namespace rcp::Interface
