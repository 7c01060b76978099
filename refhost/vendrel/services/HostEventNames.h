// Names of the software events and services the host raises and registers.
#pragma once

namespace refhost::services {

// Wide-string keys for the events and services; as inline constants they are one object shared by
// all files that include them, and since the text is the key, both sides of a lookup need the same
// spelling.
inline constexpr const wchar_t* kEventProjectOpened = L"打开工程后";
// The suffix 前 means before, so this name and the next mark the moment ahead of the action.
inline constexpr const wchar_t* kEventBeforeSave = L"保存工程前";
inline constexpr const wchar_t* kEventBeforeClose = L"关闭工程前";
inline constexpr const wchar_t* kEventEntryUndone = L"资源录入撤销";
inline constexpr const wchar_t* kEventShowUnconverted = L"显示未转换组件";
inline constexpr const wchar_t* kEventExtractFeatures = L"项目特征值套取";

inline constexpr const wchar_t* kConvertServiceName = L"quxeno.osgi.igstobillconvertservice";
inline constexpr const wchar_t* kSoftwareListenerServiceName = L"QD_软件监听服务";
inline constexpr const wchar_t* kMainModuleServiceName = L"QD_主程序模块服务";
inline constexpr const wchar_t* kProjectIdMgrServiceName = L"ProjectIdMgrService";
inline constexpr const wchar_t* kResourceInputServiceName = L"QxResourceInputService";

} // namespace refhost::services
