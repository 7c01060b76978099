// Reaching the host's active editor.
#include "ActiveEditor.h"

#include "vendrel/workbench/IEditorPart.h"
#include "vendrel/workbench/IWorkbench.h"
#include "vendrel/workbench/IWorkbenchPage.h"
#include "vendrel/workbench/IWorkbenchWindow.h"
#include "vendrel/workbench/PlatformUI.h"

// Each pointer is tested before the next call goes through it, so a missing workbench, window or
// page ends the walk with an empty pointer. The page's answer is passed on untested, so callers
// must test the result too.
std::shared_ptr<rcp::Interface::IEditorPart> GetHostActiveEditor() {
    rcp::Interface::IWorkbench* workbench = rcp::application::PlatformUI::GetWorkbench();
    if (workbench == nullptr) {
        return nullptr;
    }
    rcp::Interface::IWorkbenchWindow* window = workbench->getActiveWorkbenchWindow();
    if (window == nullptr) {
        return nullptr;
    }
    rcp::Interface::IWorkbenchPage* page = window->getActivePage();
    if (page == nullptr) {
        return nullptr;
    }
    return page->getActiveEditor();
}
