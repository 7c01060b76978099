// Makes the active bill editor show components changed behind its back.
#include "RefreshBillEditor.h"

#include "vendrel/workbench/IBillEditorPart.h"
#include "vendrel/workbench/IEditorPart.h"
#include "vendrel/workbench/IEditorPartActive.h"
#include "vendrel/workbench/IViewCreatorEditorPart.h"
#include "vendrel/workbench/IWorkbench.h"
#include "vendrel/workbench/IWorkbenchPage.h"
#include "vendrel/workbench/IWorkbenchWindow.h"
#include "vendrel/workbench/PlatformUI.h"

using namespace rcp::Interface;

// Walks from the workbench to the active editor and returns without effect when a link is missing
// or the editor is not a bill editor. Otherwise it sets the active page's index to the value it
// already has, then deactivates and reactivates the part created in that page, if there is one.
// The shared pointer keeps the editor alive while the raw pointers derived from it are in use.
void RefreshBillEditor() {
    IWorkbench* workbench = rcp::application::PlatformUI::GetWorkbench();
    IWorkbenchWindow* window = workbench ? workbench->getActiveWorkbenchWindow() : nullptr;
    IWorkbenchPage* page = window ? window->getActivePage() : nullptr;
    const std::shared_ptr<IEditorPart> editor = page ? page->getActiveEditor() : nullptr;
    auto* billEditor = dynamic_cast<IBillEditorPart*>(editor.get());
    if (!billEditor) {
        return;
    }
    billEditor->SetActiveIndex(billEditor->GetActiveIndex());
    auto* creator = dynamic_cast<IViewCreatorEditorPart*>(billEditor->GetActivePagePart());
    auto* active =
        creator ? dynamic_cast<IEditorPartActive*>(creator->GetCreatedEditorPart()) : nullptr;
    if (!active) {
        return;
    }
    active->Deactivate();
    active->Activate();
}
