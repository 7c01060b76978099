// The host's bundle context: each one has its own service registry.
#pragma once

#include "refhost/vendrel/framework/CServiceRegistry.h"
#include "vendrel/framework/IBundleContext.h"

namespace refhost {

class CBundleContext : public sof::framework::IBundleContext {
public:
    std::shared_ptr<sof::framework::IObject> GetService(const CString& name) override;

    CServiceRegistry& GetRegistry() { return m_registry; }
    const CServiceRegistry& GetRegistry() const { return m_registry; }

private:
    CServiceRegistry m_registry;
};

} // namespace refhost
