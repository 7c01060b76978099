// The object a bundle's manifest names as its activator: started and stopped by the host.
#pragma once

#include "vendrel/framework/IObject.h"

namespace sof::framework {

class IBundleContext;

class IBundleActivator : public IObject {
public:
    ~IBundleActivator() override;

    // The context is the host's and outlives the span from start to stop.
    virtual void start(IBundleContext* context) = 0;
    virtual void stop(IBundleContext* context) = 0;
};

} // namespace sof::framework
