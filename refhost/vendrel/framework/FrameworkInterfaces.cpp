// Out-of-line destructors of the bundle framework's interfaces, so their type lives here.
#include "vendrel/framework/IBundleActivator.h"
#include "vendrel/framework/IBundleContext.h"
#include "vendrel/framework/IObject.h"

namespace sof::framework {

IObject::~IObject() = default;
IBundleContext::~IBundleContext() = default;
IBundleActivator::~IBundleActivator() = default;

} // namespace sof::framework
