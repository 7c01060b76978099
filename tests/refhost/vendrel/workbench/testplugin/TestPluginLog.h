// What the workbench's test plug-in writes to the host log, one line per call it received.
#pragma once

namespace testplugin {

// Lines go to the host logger of this name; tests read them with refhost::GetLogRecords.
inline constexpr const wchar_t* kLoggerName = L"WorkbenchTestPlugin";

// Factory keys of the plug-in's manifest.
inline constexpr const wchar_t* kActivatorKey = L"test.workbench.Activator";
inline constexpr const wchar_t* kPanelKey = L"test.workbench.Panel";
inline constexpr const wchar_t* kActionKey = L"test.workbench.Action";

// Capability query the plug-in's listener answers true.
inline constexpr const wchar_t* kSupportedQuery = L"检测测试模块支持";
// The settings item the listener adds on the building settings event.
inline constexpr const wchar_t* kBuildingItem = L"|建筑概算工程量";

} // namespace testplugin
