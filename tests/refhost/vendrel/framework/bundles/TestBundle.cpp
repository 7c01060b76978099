// A small bundle for the loader's tests: an activator that logs what the host does with it.
#include "orvane/CString.h"
#include "vendrel/framework/AbstractUIPlugin.h"
#include "vendrel/framework/IBundleContext.h"
#include "vendrel/framework/Logger.h"
#include "vendrel/framework/ObjectCreator.h"

namespace {

using sof::framework::IObject;
using Creator = sof::framework::ObjectCreator<IObject, sof::framework::NullCreator>;

// Provides a loadable bundle whose activator logs its startup, shutdown and destruction. Loading
// the library registers two factories, and the exported createObject makes objects from them by
// key. The host is expected to fetch the activator that way and then drive it, which leaves a
// trail under the logger name "TestBundle".
sof::framework::Logger& Log() {
    return sof::framework::LoggerFactory::getLogger(L"TestBundle");
}

class CTestActivator : public rcp::core::AbstractUIPlugin {
public:
    ~CTestActivator() override { Log().log(1, L"destroyed"); }
    void startup(sof::framework::IBundleContext* context) override {
        const bool found = context && context->GetService(L"TestService") != nullptr;
        Log().log(1, found ? L"startup, TestService found" : L"startup, no TestService");
    }
    void shutdown(sof::framework::IBundleContext*) override { Log().log(1, L"shutdown"); }
};

class CPlainObject : public IObject {};

// The initializer runs while the library is being loaded, so both factories are in place before
// createObject can be called from outside.
const bool g_registered = [] {
    Creator::addFactory(L"test.Activator",
                        std::make_unique<sof::framework::Factory<IObject, CTestActivator>>());
    Creator::addFactory(L"test.Plain",
                        std::make_unique<sof::framework::Factory<IObject, CPlainObject>>());
    return true;
}();

} // namespace

extern "C" __attribute__((visibility("default"))) IObject* createObject(const wchar_t* key) {
    // A fresh creator is enough, since the factories were added through the class and not through
    // an object.
    Creator creator;
    return creator.createObject(key);
}
