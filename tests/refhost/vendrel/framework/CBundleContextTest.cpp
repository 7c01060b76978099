// Bundle contexts: each with its own registry, counting every lookup.
#include "refhost/vendrel/framework/CBundleContext.h"

#include "vendrel/framework/AbstractUIPlugin.h"
#include "vendrel/framework/IObject.h"
#include "vendrel/framework/WorkbenchPlugin.h"

#include <gtest/gtest.h>

namespace {

// Checks service lookup through bundle contexts and how plugins receive and lose their context.
// Services are registered in a context's own registry and fetched through the context, and the
// registry counts the lookups. A plugin gets its context in start, which calls startup, and gives
// it up in stop, which calls shutdown. The tests observe that order from inside the two callbacks.
class CService : public sof::framework::IObject {};

TEST(CBundleContextTest, ContextsHaveTheirOwnServicesAndCountLookups) {
    refhost::CBundleContext first;
    refhost::CBundleContext second;
    const auto service = std::make_shared<CService>();
    first.GetRegistry().RegisterService(L"S", service);
    EXPECT_EQ(first.GetService(L"S"), service);
    EXPECT_EQ(second.GetService(L"S"), nullptr);
    EXPECT_EQ(first.GetService(L"s"), nullptr) << "names compare exactly";
    // Misses count as well: one hit for "S" and one miss for "s" make a total of 2. The lookup in
    // the second context is counted there and does not show up here.
    EXPECT_EQ(first.GetRegistry().GetLookupCount(L"S"), 1);
    EXPECT_EQ(first.GetRegistry().GetLookupCount(L"s"), 1);
    EXPECT_EQ(first.GetRegistry().GetLookupCount(), 2);
    EXPECT_EQ(second.GetRegistry().GetLookupCount(L"S"), 1);
    EXPECT_TRUE(first.GetRegistry().UnregisterService(L"S"));
    EXPECT_FALSE(first.GetRegistry().UnregisterService(L"S"));
    EXPECT_EQ(first.GetService(L"S"), nullptr);
}

TEST(CBundleContextTest, RegisteringAgainReplacesTheService) {
    refhost::CBundleContext context;
    const auto older = std::make_shared<CService>();
    const auto newer = std::make_shared<CService>();
    context.GetRegistry().RegisterService(L"S", older);
    context.GetRegistry().RegisterService(L"S", newer);
    EXPECT_EQ(context.GetService(L"S"), newer);
    // Only the test's own pointer is left, so the registry let go of the replaced service.
    EXPECT_EQ(older.use_count(), 1);
}

class CRecordingPlugin : public rcp::core::AbstractUIPlugin {
public:
    void startup(sof::framework::IBundleContext* context) override {
        // The comparison is made during the call, so the recorded text shows whether the plugin
        // already held its context when startup ran.
        calls.push_back(context == GetBundleContext() ? L"startup with context" : L"startup");
    }
    void shutdown(sof::framework::IBundleContext* context) override {
        // Reads "with context" only if stop clears the stored context after this callback and not
        // before it.
        calls.push_back(context == GetBundleContext() ? L"shutdown with context" : L"shutdown");
    }
    std::vector<std::wstring> calls;
};

TEST(AbstractUIPluginTest, StartKeepsTheContextBeforeStartupAndStopForgetsItAfterShutdown) {
    refhost::CBundleContext context;
    CRecordingPlugin plugin;
    EXPECT_EQ(plugin.GetBundleContext(), nullptr);
    plugin.start(&context);
    EXPECT_EQ(plugin.GetBundleContext(), &context);
    plugin.stop(&context);
    EXPECT_EQ(plugin.GetBundleContext(), nullptr);
    const std::vector<std::wstring> expected = {L"startup with context", L"shutdown with context"};
    EXPECT_EQ(plugin.calls, expected);
}

TEST(WorkbenchPluginTest, DefaultIsTheLivePluginOrNull) {
    EXPECT_EQ(rcp::application::WorkbenchPlugin::getDefault(), nullptr);
    {
        rcp::application::WorkbenchPlugin workbench;
        EXPECT_EQ(rcp::application::WorkbenchPlugin::getDefault(), &workbench);
        // Being the default does not depend on start: the plugin is found from its construction
        // on, still without a context.
        EXPECT_EQ(workbench.GetBundleContext(), nullptr);
        refhost::CBundleContext context;
        workbench.start(&context);
        EXPECT_EQ(rcp::application::WorkbenchPlugin::getDefault()->GetBundleContext(), &context);
        workbench.stop(&context);
    }
    // The destructor has to withdraw the plugin, or getDefault would return a dangling pointer.
    EXPECT_EQ(rcp::application::WorkbenchPlugin::getDefault(), nullptr);
}

} // namespace
