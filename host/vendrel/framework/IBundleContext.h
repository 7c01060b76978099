// A bundle's view of the host: the services registered for it, looked up by name.
#pragma once

#include <memory>

class CString;

namespace sof::framework {

class IObject;

class IBundleContext {
public:
    virtual ~IBundleContext();

    // The service registered under exactly this name, or an empty reference. The caller casts
    // it to the interface it expects (std::dynamic_pointer_cast); an empty cast means the
    // service does not offer that interface.
    virtual std::shared_ptr<IObject> GetService(const CString& name) = 0;
};

} // namespace sof::framework
