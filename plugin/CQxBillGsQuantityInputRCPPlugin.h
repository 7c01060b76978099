// The plug-in's bundle activator: the one way to the host's services, and owner of the listeners.
#pragma once

#include "vendrel/framework/AbstractUIPlugin.h"

#include <memory>

class CGsBillProjectManager;
class CProjectListener;
class IGsToBillConvertService;
class IProjectIdMgrService;
class IResourceInputService;
namespace Bill_Rcp::Service_Rcp {
class IMainModuleService;
class ISoftwareListenerService;
} // namespace Bill_Rcp::Service_Rcp

class CQxBillGsQuantityInputRCPPlugin : public rcp::core::AbstractUIPlugin {
public:
    CQxBillGsQuantityInputRCPPlugin();
    ~CQxBillGsQuantityInputRCPPlugin() override;

    // The activator constructed last among those still alive; null when none is. Callers treat
    // a null instance like an absent service.
    static CQxBillGsQuantityInputRCPPlugin* GetInstance();

    // Registers the bill project manager, then the project listener, with the software-listener
    // service; without that service, silently none.
    void startup(sof::framework::IBundleContext* context) override;
    // Unregisters and deletes both listeners and drops the resource-input, software-listener and
    // conversion services.
    void shutdown(sof::framework::IBundleContext* context) override;

    // Each looks the service up on first use and caches it; an absent service (or one without
    // the interface) gives an empty reference and is looked up again on the next call.
    std::shared_ptr<IResourceInputService> GetResourceInputService();
    std::shared_ptr<Bill_Rcp::Service_Rcp::ISoftwareListenerService> GetSoftwareListenerService();
    std::shared_ptr<IGsToBillConvertService> GetGsToBillConvertService();
    std::shared_ptr<Bill_Rcp::Service_Rcp::IMainModuleService> GetMainModuleService();
    std::shared_ptr<IProjectIdMgrService> GetProjectIdMgrService();

    // Created on first use; never null.
    CGsBillProjectManager* GetBillProjectManager();
    CProjectListener* GetProjectListener();

private:
    // Members are destroyed in reverse order: the project listener, the bill project manager,
    // then the project id, main module, conversion, software-listener and resource-input services.
    std::shared_ptr<IResourceInputService> m_resourceInputService;
    std::shared_ptr<Bill_Rcp::Service_Rcp::ISoftwareListenerService> m_softwareListenerService;
    std::shared_ptr<IGsToBillConvertService> m_gsToBillConvertService;
    std::shared_ptr<Bill_Rcp::Service_Rcp::IMainModuleService> m_mainModuleService;
    std::shared_ptr<IProjectIdMgrService> m_projectIdMgrService;
    std::unique_ptr<CGsBillProjectManager> m_billProjectManager;
    std::unique_ptr<CProjectListener> m_projectListener;
};
