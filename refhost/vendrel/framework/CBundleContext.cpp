// The host's bundle context over its own service registry.
#include "refhost/vendrel/framework/CBundleContext.h"

#include "vendrel/framework/IObject.h"

namespace refhost {

std::shared_ptr<sof::framework::IObject> CBundleContext::GetService(const CString& name) {
    return m_registry.Lookup(name);
}

} // namespace refhost
