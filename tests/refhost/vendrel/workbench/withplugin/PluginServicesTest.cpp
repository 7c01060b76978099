// The plug-in's activator in the reference workbench: every host service through its accessors.
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "model/IGsToBillConvertService.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CMainModuleService.h"
#include "refhost/vendrel/services/CProjectIdMgrService.h"
#include "refhost/vendrel/services/CResourceInputService.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/services/IMainModuleService.h"
#include "vendrel/services/IProjectIdMgrService.h"
#include "vendrel/services/IResourceInputService.h"
#include "vendrel/services/ISoftwareListenerService.h"

#include <gtest/gtest.h>

namespace {

TEST(PluginServicesTest, TheActivatorReachesEveryHostServiceThroughItsAccessors) {
    refhost::workbench::CWorkbench workbench;
    std::string error;
    auto bundle = refhost::CBundle::Load(std::string(QX_TEST_BIN_DIR) +
                                             "/" QX_LIBRARY_PREFIX
                                             "QxBillGsQuantityInputTesting" QX_LIBRARY_SUFFIX,
                                         &error);
    ASSERT_TRUE(bundle) << error;
    auto* activator = dynamic_cast<CQxBillGsQuantityInputRCPPlugin*>(bundle->GetActivator());
    ASSERT_TRUE(activator);
    ASSERT_TRUE(workbench.AddBundle(std::move(bundle)));
    const refhost::services::CHostServices& services = workbench.Services();

    EXPECT_EQ(activator->GetGsToBillConvertService().get(),
              static_cast<IGsToBillConvertService*>(&services.Conversion()));
    EXPECT_EQ(activator->GetSoftwareListenerService().get(),
              static_cast<Bill_Rcp::Service_Rcp::ISoftwareListenerService*>(
                  &services.SoftwareListeners()));
    EXPECT_EQ(activator->GetMainModuleService().get(),
              static_cast<Bill_Rcp::Service_Rcp::IMainModuleService*>(&services.MainModule()));
    EXPECT_EQ(activator->GetProjectIdMgrService().get(),
              static_cast<IProjectIdMgrService*>(&services.ProjectIds()));
    EXPECT_EQ(activator->GetResourceInputService().get(),
              static_cast<IResourceInputService*>(&services.ResourceInput()));

    // Its startup registered its two listeners; they answer the module's query.
    EXPECT_EQ(services.SoftwareListeners().GetListenerCount(), 2u);
    EXPECT_TRUE(services.SoftwareListeners().QueryCapability(L"检测概算转清单模块支持", nullptr));
    workbench.Shutdown();
    EXPECT_EQ(services.SoftwareListeners().GetListenerCount(), 0u);
}

} // namespace
