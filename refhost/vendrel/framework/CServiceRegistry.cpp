// Services by name for one bundle context, with lookup counts.
#include "refhost/vendrel/framework/CServiceRegistry.h"

#include "vendrel/framework/IObject.h"

namespace refhost {

// Keeps shared pointers to services in one map and the lookup counts in another, so unregistering
// a service leaves its counts alone and a name that was never registered can still have a count.
void CServiceRegistry::RegisterService(const CString& name,
                                       std::shared_ptr<sof::framework::IObject> service) {
    m_services[name] = std::move(service);
}

bool CServiceRegistry::UnregisterService(const CString& name) {
    return m_services.erase(name) > 0;
}

std::shared_ptr<sof::framework::IObject> CServiceRegistry::Lookup(const CString& name) {
    // operator[] starts an unseen name at 0, so its first lookup leaves 1.
    ++m_lookups[name];
    ++m_totalLookups;
    const auto it = m_services.find(name);
    return it == m_services.end() ? nullptr : it->second;
}

int CServiceRegistry::GetLookupCount(const CString& name) const {
    const auto it = m_lookups.find(name);
    return it == m_lookups.end() ? 0 : it->second;
}

} // namespace refhost
