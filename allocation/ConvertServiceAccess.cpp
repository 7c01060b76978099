// The conversion service of the plug-in's activator, its context and its allocator.
#include "ConvertServiceAccess.h"

#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "model/IGsToBillConvertService.h"

namespace {

// Looks up the conversion service through the plug-in's activator on each call and caches nothing,
// so both accessors below follow the activator's present state. They go on from the service link
// by link, and the first null ends the walk with a null result.
IGsToBillConvertService* Service() {
    CQxBillGsQuantityInputRCPPlugin* plugin = CQxBillGsQuantityInputRCPPlugin::GetInstance();
    return plugin ? plugin->GetGsToBillConvertService().get() : nullptr;
}

} // namespace

IGsToBillConvertContext* GetActiveConvertContext() {
    IGsToBillConvertService* service = Service();
    return service ? service->GetConvertContext() : nullptr;
}

IUnConvAllocator* GetActiveUnConvAllocator() {
    IGsToBillConvertService* service = Service();
    IConversionEngine* engine = service ? service->GetConversionEngine() : nullptr;
    IComponentConverter* converter = engine ? engine->GetComponentConverter() : nullptr;
    return converter ? converter->GetUnConvAllocator() : nullptr;
}
