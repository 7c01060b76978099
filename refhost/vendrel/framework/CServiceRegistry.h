// Services by name for one bundle context; counts the lookups so tests can see who asked.
#pragma once

#include "orvane/CString.h"

#include <map>
#include <memory>

namespace sof::framework {
class IObject;
}

namespace refhost {

class CServiceRegistry {
public:
    // Replaces a service registered under the same name.
    void RegisterService(const CString& name, std::shared_ptr<sof::framework::IObject> service);
    // False when nothing is registered under the name.
    bool UnregisterService(const CString& name);

    // Counts the lookup, found or not.
    std::shared_ptr<sof::framework::IObject> Lookup(const CString& name);

    int GetLookupCount(const CString& name) const;
    int GetLookupCount() const { return m_totalLookups; }

private:
    std::map<CString, std::shared_ptr<sof::framework::IObject>> m_services;
    std::map<CString, int> m_lookups;
    int m_totalLookups = 0;
};

} // namespace refhost
