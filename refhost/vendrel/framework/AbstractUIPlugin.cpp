// The activator base: keeps the bundle context between start and stop.
#include "vendrel/framework/AbstractUIPlugin.h"

namespace rcp::core {

// Brackets the plugin's active time: starting stores the context and then calls the startup hook,
// stopping calls the shutdown hook and then clears it. The hooks here do nothing, and the object
// getters return null.
AbstractUIPlugin::AbstractUIPlugin() = default;
AbstractUIPlugin::~AbstractUIPlugin() = default;

void AbstractUIPlugin::start(sof::framework::IBundleContext* context) {
    // Set before the hook so that startup code can already use the member.
    m_context = context;
    startup(context);
}

void AbstractUIPlugin::stop(sof::framework::IBundleContext* context) {
    shutdown(context);
    m_context = nullptr;
}

void AbstractUIPlugin::startup(sof::framework::IBundleContext*) {}
void AbstractUIPlugin::shutdown(sof::framework::IBundleContext*) {}

sof::framework::IObject* AbstractUIPlugin::createDisplayObject() {
    return nullptr;
}
sof::framework::IObject* AbstractUIPlugin::createAndRunWorkbenchObject() {
    return nullptr;
}
sof::framework::IObject* AbstractUIPlugin::GetWorkbenchObject() {
    return nullptr;
}
sof::framework::IObject* AbstractUIPlugin::getPluginRegistryObject() {
    return nullptr;
}

} // namespace rcp::core
