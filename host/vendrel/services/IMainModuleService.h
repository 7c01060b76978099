// The host's main-module service ("QD_主程序模块服务").
#pragma once

namespace Bill_Rcp::Service_Rcp {

class IMainModule;

class IMainModuleService {
public:
    virtual ~IMainModuleService();

    // The application's main module, or null (the default: none).
    virtual IMainModule* GetMainModule() { return nullptr; }
};

} // namespace Bill_Rcp::Service_Rcp
