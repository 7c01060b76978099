// The list styles of the apportioning dialogs, read from their configuration file.
#pragma once

#include <memory>

namespace plinthar::listctrl {
class CListCtrlEditConfig;
}

// Loaded from "概算转清单配置\录入未转换组件配置.xml" of the assistant-data directory (or an
// installed sibling plug-in's copy). Null, with the path logged, when the file does not exist.
std::unique_ptr<plinthar::listctrl::CListCtrlEditConfig> LoadAllocationListConfig();
