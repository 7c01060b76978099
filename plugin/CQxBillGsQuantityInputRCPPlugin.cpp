// The activator: service caches, the two listeners, and the instance of the process.
#include "CQxBillGsQuantityInputRCPPlugin.h"

#include "CGsBillProjectManager.h"
#include "CProjectListener.h"
#include "SharedKeys.h"
#include "model/IGsToBillConvertService.h"
#include "orvane/CString.h"
#include "vendrel/framework/IBundleContext.h"
#include "vendrel/framework/WorkbenchPlugin.h"
#include "vendrel/services/IMainModuleService.h"
#include "vendrel/services/IProjectIdMgrService.h"
#include "vendrel/services/IResourceInputService.h"
#include "vendrel/services/ISoftwareListenerService.h"

#include <algorithm>
#include <vector>

namespace {

// Activators alive, in construction order: the last is the instance, so destroying a second
// one gives the first back.
std::vector<CQxBillGsQuantityInputRCPPlugin*>& LiveActivators() {
    // Built on first call, so an activator constructed during static initialisation still finds a
    // ready list.
    static std::vector<CQxBillGsQuantityInputRCPPlugin*> activators;
    return activators;
}

// Only a successful lookup sticks: a service that is absent or of another type leaves the cache
// null, and the next call asks the context again. The cache is the caller's member, passed by
// reference, and shares ownership of the service.
template <class Service>
std::shared_ptr<Service> LookUp(std::shared_ptr<Service>& cache,
                                sof::framework::IBundleContext* context, const wchar_t* name) {
    if (cache) {
        return cache;
    }
    if (!context) {
        return nullptr;
    }
    cache = std::dynamic_pointer_cast<Service>(context->GetService(name));
    return cache;
}

} // namespace

CQxBillGsQuantityInputRCPPlugin::CQxBillGsQuantityInputRCPPlugin() {
    LiveActivators().push_back(this);
}

CQxBillGsQuantityInputRCPPlugin::~CQxBillGsQuantityInputRCPPlugin() {
    auto& activators = LiveActivators();
    // Removes the activator wherever it stands. With A and B alive, destroying A leaves B as the
    // instance, while destroying B makes it A again.
    activators.erase(std::remove(activators.begin(), activators.end(), this), activators.end());
}

CQxBillGsQuantityInputRCPPlugin* CQxBillGsQuantityInputRCPPlugin::GetInstance() {
    const auto& activators = LiveActivators();
    return activators.empty() ? nullptr : activators.back();
}

void CQxBillGsQuantityInputRCPPlugin::startup(sof::framework::IBundleContext*) {
    const auto service = GetSoftwareListenerService();
    if (!service) {
        return;
    }
    // The getters create the listeners on demand. The service receives plain pointers while
    // ownership stays here, so shutdown has to withdraw them before the objects go.
    service->AddListener(GetBillProjectManager());
    service->AddListener(GetProjectListener());
}

void CQxBillGsQuantityInputRCPPlugin::shutdown(sof::framework::IBundleContext*) {
    if (const auto service = GetSoftwareListenerService()) {
        // Tests the members directly, since the getters would create a listener just to remove it.
        if (m_billProjectManager) {
            service->RemoveListener(m_billProjectManager.get());
        }
        if (m_projectListener) {
            service->RemoveListener(m_projectListener.get());
        }
    }
    m_resourceInputService.reset();
    m_softwareListenerService.reset();
    m_gsToBillConvertService.reset();
    // Must follow the removal above, or the service would be left holding pointers to destroyed
    // listeners.
    m_billProjectManager.reset();
    // Destroys the estimate projects the listener still holds open, so pointers obtained from it
    // end here.
    m_projectListener.reset();
}

std::shared_ptr<IResourceInputService> CQxBillGsQuantityInputRCPPlugin::GetResourceInputService() {
    // This service is looked up in the workbench plug-in's context, unlike the others, which use
    // the activator's own. Without a workbench plug-in the context is null and only an already
    // cached service is returned.
    const auto* workbench = rcp::application::WorkbenchPlugin::getDefault();
    return LookUp(m_resourceInputService, workbench ? workbench->GetBundleContext() : nullptr,
                  kResourceInputServiceName);
}

std::shared_ptr<Bill_Rcp::Service_Rcp::ISoftwareListenerService>
CQxBillGsQuantityInputRCPPlugin::GetSoftwareListenerService() {
    return LookUp(m_softwareListenerService, GetBundleContext(), kSoftwareListenerServiceName);
}

std::shared_ptr<IGsToBillConvertService>
CQxBillGsQuantityInputRCPPlugin::GetGsToBillConvertService() {
    return LookUp(m_gsToBillConvertService, GetBundleContext(), kGsToBillConvertServiceName);
}

std::shared_ptr<Bill_Rcp::Service_Rcp::IMainModuleService>
CQxBillGsQuantityInputRCPPlugin::GetMainModuleService() {
    return LookUp(m_mainModuleService, GetBundleContext(), kMainModuleServiceName);
}

std::shared_ptr<IProjectIdMgrService> CQxBillGsQuantityInputRCPPlugin::GetProjectIdMgrService() {
    return LookUp(m_projectIdMgrService, GetBundleContext(), kProjectIdMgrServiceName);
}

// Created on first use and owned by the activator: callers must not delete the pointer or keep it
// past shutdown. A call after shutdown builds a new manager without the earlier sub-listeners.
CGsBillProjectManager* CQxBillGsQuantityInputRCPPlugin::GetBillProjectManager() {
    if (!m_billProjectManager) {
        m_billProjectManager = std::make_unique<CGsBillProjectManager>();
    }
    return m_billProjectManager.get();
}

// Follows the same lazy scheme, so repeated calls share one listener and its map of open
// estimates.
CProjectListener* CQxBillGsQuantityInputRCPPlugin::GetProjectListener() {
    if (!m_projectListener) {
        m_projectListener = std::make_unique<CProjectListener>();
    }
    return m_projectListener.get();
}
