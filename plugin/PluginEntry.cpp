// The library's entry: createObject and the nine factories, registered while the library loads.
// Both live in this one file so that neither the linker nor the order of static initialisation
// can drop or reorder a registration.
#include "CAzGsQuantityInputPart.h"
#include "CCcAzGsQuantityInputPart.h"
#include "CCcJxGsQuantityInputPart.h"
#include "CCcJzGsQuantityInputPart.h"
#include "CExtractCharacterValueActionNormal.h"
#include "CJxGsQuantityInputPart.h"
#include "CJzGsQuantityInputPart.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "CTxGsQuantityInputPart.h"
#include "SharedKeys.h"
#include "vendrel/framework/ObjectCreator.h"

namespace {

using sof::framework::BaseFactory;
using sof::framework::IObject;
using Creator = sof::framework::ObjectCreator<IObject, sof::framework::NullCreator>;

template <class T> std::unique_ptr<BaseFactory<IObject>> MakeFactory() {
    return std::make_unique<sof::framework::Factory<IObject, T>>();
}

struct CRegistration {
    const wchar_t* key;
    std::unique_ptr<BaseFactory<IObject>> (*makeFactory)();
};

// In registration order.
constexpr CRegistration kRegistrations[] = {
    {kAzGsPanelKey, &MakeFactory<CAzGsQuantityInputPart>},
    {kCcAzGsPanelKey, &MakeFactory<CCcAzGsQuantityInputPart>},
    {kActivatorKey, &MakeFactory<CQxBillGsQuantityInputRCPPlugin>},
    {kExtractCharacterValueActionKey, &MakeFactory<CExtractCharacterValueActionNormal>},
    {kJxGsPanelKey, &MakeFactory<CJxGsQuantityInputPart>},
    {kCcJxGsPanelKey, &MakeFactory<CCcJxGsQuantityInputPart>},
    {kJzGsPanelKey, &MakeFactory<CJzGsQuantityInputPart>},
    {kCcJzGsPanelKey, &MakeFactory<CCcJzGsQuantityInputPart>},
    {kTxGsPanelKey, &MakeFactory<CTxGsQuantityInputPart>},
};

const bool g_registered = [] {
    for (const CRegistration& registration : kRegistrations) {
        auto factory = registration.makeFactory();
        Creator::addFactory(registration.key, std::move(factory));
    }
    return true;
}();

} // namespace

extern "C" __attribute__((visibility("default"))) IObject* createObject(const wchar_t* key) {
    Creator creator;
    return creator.createObject(key);
}
