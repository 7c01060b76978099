// Base of a plug-in's activator: keeps the bundle context and offers startup/shutdown hooks.
#pragma once

#include "vendrel/framework/IBundleActivator.h"

namespace rcp::core {

class AbstractUIPlugin : public sof::framework::IBundleActivator {
public:
    AbstractUIPlugin();
    ~AbstractUIPlugin() override;

    // Keeps the context, then calls startup.
    void start(sof::framework::IBundleContext* context) override;
    // Calls shutdown, then forgets the context: the host destroys it after the stop.
    void stop(sof::framework::IBundleContext* context) override;

    virtual void startup(sof::framework::IBundleContext* context);
    virtual void shutdown(sof::framework::IBundleContext* context);

    // The workbench's own hooks; a plug-in's activator has none of these objects (null).
    virtual sof::framework::IObject* createDisplayObject();
    virtual sof::framework::IObject* createAndRunWorkbenchObject();
    virtual sof::framework::IObject* GetWorkbenchObject();
    virtual sof::framework::IObject* getPluginRegistryObject();

    // The context between start and stop, else null. Not owned.
    sof::framework::IBundleContext* GetBundleContext() const { return m_context; }

private:
    sof::framework::IBundleContext* m_context = nullptr;
};

} // namespace rcp::core
