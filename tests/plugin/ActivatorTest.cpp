// The activator as the host runs it: loaded through the bundle loader from the testing library.
#include "CGsBillProjectManager.h"
#include "CProjectListener.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "PluginTestSupport.h"
#include "orvane/CommandBase.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "vendrel/framework/IObject.h"
#include "vendrel/framework/WorkbenchPlugin.h"
#include "vendrel/services/IMainModuleService.h"
#include "vendrel/services/IProjectIdMgrService.h"
#include "vendrel/services/IResourceInputService.h"
#include "vendrel/services/ISoftwareListenerService.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Bill_Rcp::Service_Rcp::ISoftwareListener;
using sof::framework::IObject;

// Small services of the tests' own, registered under the names the activator asks for.
class CListenerService : public IObject, public Bill_Rcp::Service_Rcp::ISoftwareListenerService {
public:
    // Appends without looking for duplicates, so the list shows both the order and the number of
    // registrations.
    bool AddListener(ISoftwareListener* listener) override {
        listeners.push_back(listener);
        return true;
    }
    bool RemoveListener(ISoftwareListener* listener) override {
        // Only the first match is erased, so a listener added twice would need two removals. An
        // unknown one gives false and leaves the list alone.
        const auto it = std::find(listeners.begin(), listeners.end(), listener);
        if (it == listeners.end()) {
            return false;
        }
        listeners.erase(it);
        return true;
    }
    // Refuses each command without running it; the command is destroyed with the parameter that
    // owns it.
    bool RunUndoableCommand(std::unique_ptr<orvane::commkit::CommandBase>,
                            const CString&) override {
        return false;
    }
    // Pointers are borrowed, not owned. Public so that tests can compare the whole list.
    std::vector<ISoftwareListener*> listeners;
};
// The two bases serve the two sides: the registry is handed the service as an IObject, and the
// activator's accessor gives out the service interface.
class CConvertService : public IObject, public refhost::model::CGsToBillConvertService {};
class CMainModuleService : public IObject, public Bill_Rcp::Service_Rcp::IMainModuleService {};
class CProjectIdService : public IObject, public IProjectIdMgrService {};
class CResourceInputService : public IObject, public IResourceInputService {};
// Has no service interface, so it can sit under a correct name and still be of no use to the
// accessor.
class CNotAService : public IObject {};

constexpr wchar_t kListenerServiceName[] = L"QD_软件监听服务";
// Expected in the workbench plug-in's registry, not in the bundle's own.
constexpr wchar_t kResourceInputName[] = L"QxResourceInputService";

class ActivatorTest : public ::testing::Test {
protected:
    // Loads the bundle anew for each test but does not start it, so that a test can register
    // services first or check the state before startup. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override {
        std::string error;
        bundle = refhost::CBundle::Load(plugintest::TestingLibrary(), &error);
        ASSERT_TRUE(bundle) << error;
        activator = dynamic_cast<CQxBillGsQuantityInputRCPPlugin*>(bundle->GetActivator());
        ASSERT_NE(activator, nullptr);
    }
    // Registry of the bundle's own context. It can be filled and its lookups counted before Start.
    refhost::CServiceRegistry& Registry() { return bundle->GetContext().GetRegistry(); }

    std::unique_ptr<refhost::CBundle> bundle;
    // Belongs to the bundle: after bundle.reset() it must not be dereferenced.
    CQxBillGsQuantityInputRCPPlugin* activator = nullptr;
};

TEST_F(ActivatorTest, StartupRegistersManagerThenListenerAndShutdownLeavesTheServiceEmpty) {
    const auto service = std::make_shared<CListenerService>();
    // Has to come before Start, because startup looks the service up once and does not wait for it
    // to appear.
    Registry().RegisterService(kListenerServiceName, service);
    bundle->Start();
    const std::vector<ISoftwareListener*> registered = {activator->GetBillProjectManager(),
                                                        activator->GetProjectListener()};
    // Comparing whole vectors checks the order and rules out extra or repeated registrations.
    EXPECT_EQ(service->listeners, registered);
    bundle->Stop();
    EXPECT_TRUE(service->listeners.empty());
}

TEST_F(ActivatorTest, StartupWithoutListenerServiceRegistersNothingSilently) {
    bundle->Start();
    EXPECT_EQ(Registry().GetLookupCount(kListenerServiceName), 1);
    EXPECT_EQ(Registry().GetLookupCount(), 1) << "no other service is looked up at startup";
    bundle->Stop();
}

// The bundle is never started here, so both objects must come with the activator itself. The
// repeated calls check that the same objects are handed out, not new ones.
TEST_F(ActivatorTest, ListenersExistBeforeStartupAndStayTheSame) {
    CGsBillProjectManager* manager = activator->GetBillProjectManager();
    CProjectListener* listener = activator->GetProjectListener();
    EXPECT_NE(manager, nullptr);
    EXPECT_NE(listener, nullptr);
    EXPECT_EQ(activator->GetBillProjectManager(), manager);
    EXPECT_EQ(activator->GetProjectListener(), listener);
}

// Without a bundle context (before start) every accessor gives an empty reference.
TEST_F(ActivatorTest, AccessorsOfAnUnstartedActivatorGiveNothing) {
    // With the service registered, a null answer cannot be put down to its absence; the zero
    // lookup count below shows the registry was not even asked.
    Registry().RegisterService(L"QD_主程序模块服务", std::make_shared<CMainModuleService>());
    EXPECT_EQ(activator->GetMainModuleService(), nullptr);
    EXPECT_EQ(activator->GetGsToBillConvertService(), nullptr);
    EXPECT_EQ(Registry().GetLookupCount(), 0);
}

// One row per accessor: the name it looks up, a factory for a service that satisfies it, and a
// call that tells whether it found one. The bool hides the accessors' differing return types, so
// one loop can run them all.
struct CAccessorCase {
    const wchar_t* name;
    std::function<std::shared_ptr<IObject>()> make;
    std::function<bool(CQxBillGsQuantityInputRCPPlugin&)> found;
};

// Accessors that look in the bundle's own context. The resource-input accessor is tested apart, as
// it goes through the workbench plug-in.
const CAccessorCase kOwnContextAccessors[] = {
    {L"QD_软件监听服务", [] { return std::make_shared<CListenerService>(); },
     [](auto& a) { return a.GetSoftwareListenerService() != nullptr; }},
    {L"quxeno.osgi.igstobillconvertservice", [] { return std::make_shared<CConvertService>(); },
     [](auto& a) { return a.GetGsToBillConvertService() != nullptr; }},
    {L"QD_主程序模块服务", [] { return std::make_shared<CMainModuleService>(); },
     [](auto& a) { return a.GetMainModuleService() != nullptr; }},
    {L"ProjectIdMgrService", [] { return std::make_shared<CProjectIdService>(); },
     [](auto& a) { return a.GetProjectIdMgrService() != nullptr; }},
};

// A missing service, or one without the interface, is asked for again on every call; once
// found it is cached.
TEST_F(ActivatorTest, MissingServiceIsAskedForOnEveryCallAndCachedOnceFound) {
    bundle->Start();
    for (const CAccessorCase& c : kOwnContextAccessors) {
        SCOPED_TRACE(CString(c.name).ToUtf8());
        // Counts are taken relative to this, as startup has already looked up the listener service
        // once. That row goes 1, 3, 4, 5, while a name not yet asked for goes 0, 2, 3, 4.
        const int before = Registry().GetLookupCount(c.name);
        EXPECT_FALSE(c.found(*activator));
        EXPECT_FALSE(c.found(*activator));
        EXPECT_EQ(Registry().GetLookupCount(c.name), before + 2);
        // Right name, wrong interface: the lookup is made, but its result must not be cached, or
        // the real service registered next would never be found.
        Registry().RegisterService(c.name, std::make_shared<CNotAService>());
        EXPECT_FALSE(c.found(*activator));
        EXPECT_EQ(Registry().GetLookupCount(c.name), before + 3);
        // Relies on a second registration under the same name taking the place of the first.
        Registry().RegisterService(c.name, c.make());
        EXPECT_TRUE(c.found(*activator));
        EXPECT_TRUE(c.found(*activator));
        // Two successful calls add one lookup, not two: the second is answered from the cache.
        EXPECT_EQ(Registry().GetLookupCount(c.name), before + 4);
    }
    EXPECT_EQ(Registry().GetLookupCount(kResourceInputName), 0);
    bundle->Stop();
}

TEST_F(ActivatorTest, ResourceInputServiceIsNotAskedForWithoutAWorkbenchPlugin) {
    // The first half needs no workbench plug-in to exist, so one left over from another test would
    // spoil it; the ASSERT stops the test in that case.
    ASSERT_EQ(rcp::application::WorkbenchPlugin::getDefault(), nullptr);
    // Put in the bundle's own registry on purpose, to show that the accessor does not fall back to
    // it.
    Registry().RegisterService(kResourceInputName, std::make_shared<CResourceInputService>());
    bundle->Start();
    EXPECT_EQ(activator->GetResourceInputService(), nullptr);
    EXPECT_EQ(Registry().GetLookupCount(kResourceInputName), 0);

    rcp::application::WorkbenchPlugin workbench; // without a context yet
    EXPECT_EQ(activator->GetResourceInputService(), nullptr);
    EXPECT_EQ(Registry().GetLookupCount(kResourceInputName), 0);
    bundle->Stop();
}

TEST_F(ActivatorTest, ResourceInputServiceComesFromTheWorkbenchPluginsContext) {
    rcp::application::WorkbenchPlugin workbench;
    refhost::CBundleContext workbenchContext;
    workbench.start(&workbenchContext);
    bundle->Start();
    // A miss, which costs the first lookup and is not cached, so the service registered afterwards
    // can still be found.
    EXPECT_EQ(activator->GetResourceInputService(), nullptr);
    EXPECT_EQ(workbenchContext.GetRegistry().GetLookupCount(kResourceInputName), 1);
    const auto service = std::make_shared<CResourceInputService>();
    workbenchContext.GetRegistry().RegisterService(kResourceInputName, service);
    // The accessor returns the interface, so the test's object is cast to that same base before
    // the addresses are compared.
    EXPECT_EQ(activator->GetResourceInputService().get(),
              static_cast<IResourceInputService*>(service.get()));
    activator->GetResourceInputService();
    // Three calls, two lookups: the miss, the hit, and then an answer from the cache.
    EXPECT_EQ(workbenchContext.GetRegistry().GetLookupCount(kResourceInputName), 2);
    EXPECT_EQ(Registry().GetLookupCount(kResourceInputName), 0);
    bundle->Stop();
    // The context is declared after the plug-in and so is destroyed before it; stopping here comes
    // while both still exist.
    workbench.stop(&workbenchContext);
}

// Shutdown drops the resource-input, listener and conversion references; the main-module and
// project-id references go with the activator.
TEST_F(ActivatorTest, ShutdownReleasesThreeServicesAndDestructionTheOtherTwo) {
    rcp::application::WorkbenchPlugin workbench;
    refhost::CBundleContext workbenchContext;
    workbench.start(&workbenchContext);
    const auto resourceInput = std::make_shared<CResourceInputService>();
    const auto listener = std::make_shared<CListenerService>();
    const auto convert = std::make_shared<CConvertService>();
    const auto mainModule = std::make_shared<CMainModuleService>();
    const auto projectId = std::make_shared<CProjectIdService>();
    workbenchContext.GetRegistry().RegisterService(kResourceInputName, resourceInput);
    Registry().RegisterService(kListenerServiceName, listener);
    Registry().RegisterService(L"quxeno.osgi.igstobillconvertservice", convert);
    Registry().RegisterService(L"QD_主程序模块服务", mainModule);
    Registry().RegisterService(L"ProjectIdMgrService", projectId);
    bundle->Start();
    // These calls fill the caches. The listener service needs none, as startup fetches it. The
    // returned references die at the end of each statement and do not add to the counts below.
    activator->GetResourceInputService();
    activator->GetGsToBillConvertService();
    activator->GetMainModuleService();
    activator->GetProjectIdMgrService();
    // Each is held by its registry, by this test and by the activator's cache.
    for (const long count : {resourceInput.use_count(), listener.use_count(), convert.use_count(),
                             mainModule.use_count(), projectId.use_count()}) {
        EXPECT_EQ(count, 3);
    }
    bundle->Stop();
    // Two owners remain, the registry and this test, so the activator has let go.
    EXPECT_EQ(resourceInput.use_count(), 2);
    EXPECT_EQ(listener.use_count(), 2);
    EXPECT_EQ(convert.use_count(), 2);
    EXPECT_EQ(mainModule.use_count(), 3);
    EXPECT_EQ(projectId.use_count(), 3);
    // Destroys the activator and the bundle's registry together, taking these counts from 3 to 1,
    // the test's own reference.
    bundle.reset();
    EXPECT_EQ(mainModule.use_count(), 1);
    EXPECT_EQ(projectId.use_count(), 1);
    workbench.stop(&workbenchContext);
}

// Construction order is activator, second, third. Removing second from the middle changes nothing;
// removing third then falls back past the dead second to activator; with the bundle gone no
// instance is left and the answer is null.
TEST_F(ActivatorTest, InstanceIsTheLastConstructedActivatorStillAlive) {
    EXPECT_EQ(CQxBillGsQuantityInputRCPPlugin::GetInstance(), activator);
    auto second = bundle->CreateObject(L"rcp::core::app::QxBillGsQuantityInput");
    auto third = bundle->CreateObject(L"rcp::core::app::QxBillGsQuantityInput");
    EXPECT_EQ(CQxBillGsQuantityInputRCPPlugin::GetInstance(), third.get());
    second.reset();
    EXPECT_EQ(CQxBillGsQuantityInputRCPPlugin::GetInstance(), third.get());
    third.reset();
    EXPECT_EQ(CQxBillGsQuantityInputRCPPlugin::GetInstance(), activator);
    bundle.reset();
    EXPECT_EQ(CQxBillGsQuantityInputRCPPlugin::GetInstance(), nullptr);
}

// Both listeners are built directly, without a bundle, as the answer depends on the query text
// alone.
TEST(ListenerQueryTest, ManagerAnswersBothQueriesAndProjectListenerOnlyTheFirst) {
    struct Case {
        const wchar_t* query;
        bool manager;
        bool listener;
    };
    // The match is exact: a trailing space or an empty query is refused by both. The Ostrel query
    // is the one that tells the two apart.
    const Case cases[] = {
        {L"检测概算转清单模块支持", true, true},
        {L"检测Ostrel概算转清单模块支持", true, false},
        {L"检测概算转清单模块支持 ", false, false},
        {L"", false, false},
    };
    CGsBillProjectManager manager;
    CProjectListener listener;
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.query).ToUtf8());
        EXPECT_EQ(manager.IsSupported(c.query, nullptr), c.manager);
        EXPECT_EQ(listener.IsSupported(c.query, nullptr), c.listener);
    }
}

} // namespace
