// The main-module service ("QD_主程序模块服务"): the main module and its editors' modules.
#pragma once

#include "vendrel/framework/IObject.h"
#include "vendrel/services/IMainModuleService.h"
#include "vendrel/workbench/IMainModule.h"

namespace refhost::services {

// An editor's module is the editor itself when it offers one (bill editors do) and is open in
// the running workbench.
class CMainModuleService : public sof::framework::IObject,
                           public Bill_Rcp::Service_Rcp::IMainModuleService,
                           public Bill_Rcp::Service_Rcp::IMainModule {
public:
    Bill_Rcp::Service_Rcp::IMainModule* GetMainModule() override;
    Bill_Rcp::Service_Rcp::IEditorModule*
    GetEditorModule(const std::shared_ptr<rcp::Interface::IEditorPart>& editor) override;
};

} // namespace refhost::services
