// Making and registering the host's services.
#include "refhost/vendrel/services/CHostServices.h"

#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/vendrel/framework/CServiceRegistry.h"
#include "refhost/vendrel/services/CMainModuleService.h"
#include "refhost/vendrel/services/CProjectIdMgrService.h"
#include "refhost/vendrel/services/CResourceInputService.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/HostEventNames.h"

namespace refhost::services {

// The model's conversion service is no bundle object; this makes it one.
class CHostServices::CConvertServiceObject : public sof::framework::IObject,
                                             public refhost::model::CGsToBillConvertService {};

// Creates the five host services once and publishes those same objects by name in whichever
// registry it is given. The typed accessors refer to the same instances, so the host works on the
// objects it registered. RegisterInto and UnregisterFrom must list the same names, because a
// service missing from the second would stay registered.
CHostServices::CHostServices()
    : m_conversion(std::make_shared<CConvertServiceObject>()),
      m_listeners(std::make_shared<CSoftwareListenerService>()),
      m_mainModule(std::make_shared<CMainModuleService>()),
      m_projectIds(std::make_shared<CProjectIdMgrService>()),
      m_resourceInput(std::make_shared<CResourceInputService>()) {}

// Drops only this object's shares; a service that someone else still holds by shared_ptr lives on.
CHostServices::~CHostServices() = default;

void CHostServices::RegisterInto(refhost::CServiceRegistry& registry) const {
    registry.RegisterService(kConvertServiceName, m_conversion);
    registry.RegisterService(kSoftwareListenerServiceName, m_listeners);
    registry.RegisterService(kMainModuleServiceName, m_mainModule);
    registry.RegisterService(kProjectIdMgrServiceName, m_projectIds);
    registry.RegisterService(kResourceInputServiceName, m_resourceInput);
}

// Defined here and not in the header because the conversion to the base class needs the complete
// CConvertServiceObject.
refhost::model::CGsToBillConvertService& CHostServices::Conversion() const {
    return *m_conversion;
}

} // namespace refhost::services
