// The host's main-module service ("QD_主程序模块服务").
#pragma once

namespace Bill_Rcp::Service_Rcp {

class IMainModuleService {
public:
    virtual ~IMainModuleService();
};

} // namespace Bill_Rcp::Service_Rcp
