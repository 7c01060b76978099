// The list styles of the apportioning dialogs, read from their configuration file.
#include "AllocationListConfig.h"

#include "AllocationTexts.h"
#include "ResolveConfigPath.h"
#include "SharedKeys.h"
#include "model/CPluginToolkit.h"
#include "orvane/CBLog.h"
#include "orvane/CFileToolkit.h"
#include "plinthar/listctrl/CListCtrlEditConfig.h"

// Puts the path together, lets ResolveConfigPath settle it and tests the result before any object
// is made, so callers must check for null. Otherwise the caller owns the configuration, which is
// constructed with its root name before LoadConfigFile reads the file.
std::unique_ptr<plinthar::listctrl::CListCtrlEditConfig> LoadAllocationListConfig() {
    const CString path = ResolveConfigPath(bill::toolkit::CConfigToolkit::GetSysAssistDir() +
                                           kConfigFolder + kListConfigFile);
    if (!orvane::commkit::CFileToolkit::FileExist(path)) {
        orvane::commkit::CBLog::WriteLog(0, path + kFileMissingSuffix);
        return nullptr;
    }
    auto config = std::make_unique<plinthar::listctrl::CListCtrlEditConfig>(kListConfigRoot);
    config->LoadConfigFile(path);
    return config;
}
