// The services of the reference host, made once and registered by name in bundle contexts.
#pragma once

#include <memory>

namespace refhost {
class CServiceRegistry;
}
namespace refhost::model {
class CGsToBillConvertService;
}

namespace refhost::services {

class CSoftwareListenerService;
class CMainModuleService;
class CProjectIdMgrService;
class CResourceInputService;

class CHostServices {
public:
    CHostServices();
    ~CHostServices();
    CHostServices(const CHostServices&) = delete;
    CHostServices& operator=(const CHostServices&) = delete;

    // Registers all five under their names ("quxeno.osgi.igstobillconvertservice",
    // "QD_软件监听服务", "QD_主程序模块服务", "ProjectIdMgrService", "QxResourceInputService").
    void RegisterInto(refhost::CServiceRegistry& registry) const;

    CSoftwareListenerService& SoftwareListeners() const { return *m_listeners; }
    CMainModuleService& MainModule() const { return *m_mainModule; }
    CProjectIdMgrService& ProjectIds() const { return *m_projectIds; }
    CResourceInputService& ResourceInput() const { return *m_resourceInput; }
    refhost::model::CGsToBillConvertService& Conversion() const;

private:
    class CConvertServiceObject;
    std::shared_ptr<CConvertServiceObject> m_conversion;
    std::shared_ptr<CSoftwareListenerService> m_listeners;
    std::shared_ptr<CMainModuleService> m_mainModule;
    std::shared_ptr<CProjectIdMgrService> m_projectIds;
    std::shared_ptr<CResourceInputService> m_resourceInput;
};

} // namespace refhost::services
