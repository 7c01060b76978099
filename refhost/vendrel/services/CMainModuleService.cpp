// The main module: finds the module of an open editor.
#include "refhost/vendrel/services/CMainModuleService.h"

#include "vendrel/workbench/IEditorPart.h"
#include "vendrel/workbench/IWorkbench.h"
#include "vendrel/workbench/PlatformUI.h"

namespace refhost::services {

// Acts as service and main module in one object, so the pointer returned here is the service
// itself and lives no longer than it does.
Bill_Rcp::Service_Rcp::IMainModule* CMainModuleService::GetMainModule() {
    return this;
}

Bill_Rcp::Service_Rcp::IEditorModule*
CMainModuleService::GetEditorModule(const std::shared_ptr<rcp::Interface::IEditorPart>& editor) {
    rcp::Interface::IWorkbench* workbench = rcp::application::PlatformUI::GetWorkbench();
    if (!editor || !workbench) {
        return nullptr;
    }
    // Matches by identity: an editor that is already closed yields null even if the caller still
    // holds it.
    for (const auto& open : workbench->GetOpenEditors()) {
        if (open == editor) {
            // Null when the editor does not implement IEditorModule.
            return dynamic_cast<Bill_Rcp::Service_Rcp::IEditorModule*>(editor.get());
        }
    }
    return nullptr;
}

} // namespace refhost::services
