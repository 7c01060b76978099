// The texts and codes several parts of the plug-in share: keys, services, events, disciplines.
#pragma once

// Factory keys; the manifest names the same ones.
inline constexpr wchar_t kActivatorKey[] = L"rcp::core::app::QxBillGsQuantityInput";
inline constexpr wchar_t kExtractCharacterValueActionKey[] =
    L"vendrel.rcp.actions.qd.ExtractCharacterValue";
inline constexpr wchar_t kAzGsPanelKey[] = L"ResourceInputPanels.CAzGsQuantityInputPanel";
inline constexpr wchar_t kCcAzGsPanelKey[] = L"ResourceInputPanels.CCcAzGsQuantityInputPanel";
inline constexpr wchar_t kJxGsPanelKey[] = L"ResourceInputPanels.CJxGsQuantityInputPanel";
inline constexpr wchar_t kCcJxGsPanelKey[] = L"ResourceInputPanels.CCcJxGsQuantityInputPanel";
inline constexpr wchar_t kJzGsPanelKey[] = L"ResourceInputPanels.CJzGsQuantityInputPanel";
inline constexpr wchar_t kCcJzGsPanelKey[] = L"ResourceInputPanels.CCcJzGsQuantityInputPanel";
inline constexpr wchar_t kTxGsPanelKey[] = L"ResourceInputPanels.CTxGsQuantityInputPanel";

// Host services by name.
inline constexpr wchar_t kSoftwareListenerServiceName[] = L"QD_软件监听服务";
inline constexpr wchar_t kMainModuleServiceName[] = L"QD_主程序模块服务";
inline constexpr wchar_t kGsToBillConvertServiceName[] = L"quxeno.osgi.igstobillconvertservice";
inline constexpr wchar_t kProjectIdMgrServiceName[] = L"ProjectIdMgrService";
inline constexpr wchar_t kResourceInputServiceName[] = L"QxResourceInputService";

// Bill project files by bill specification type: 1 and 0.
inline constexpr wchar_t kBillSpecType1Extension[] = L".kqd9";
inline constexpr wchar_t kBillSpecType0Extension[] = L".tqd9";

// Marks kept on estimate entries: entered or not, and how often.
inline constexpr wchar_t kConvertedMarkAttribute[] = L"是否已转换";
inline constexpr wchar_t kEntryCountAttribute[] = L"录入次数";

// Apportioning records kept on component sub-items.
inline constexpr wchar_t kUnConvComponentIdKey[] = L"未转换组件唯一标识符";
inline constexpr wchar_t kAllocatedBaseCountKey[] = L"已分摊基数";
inline constexpr wchar_t kAllocationCompleteKey[] = L"已分摊完成";
inline constexpr wchar_t kAllocatedComponentSetKey[] = L"已分摊组件集合";
inline constexpr wchar_t kAllocatedConfirmSetKey[] = L"已分摊确认集合";
inline constexpr wchar_t kSourceEstimateComponentGuidKey[] = L"来源概算组件GUID";
// The component category whose apportioning counts pits instead of bases.
inline constexpr wchar_t kProtectiveCapCategory[] = L"保护帽";

// The general configuration entry holding the composite-unit-price tolerance.
inline constexpr wchar_t kPriceToleranceEntryName[] = L"综合单价价差";
// The folder of the configuration files inside the assistant-data directory.
inline constexpr wchar_t kConfigFolder[] = L"概算转清单配置\\";

// Software events the host broadcasts.
inline constexpr wchar_t kEventAfterOpenProject[] = L"打开工程后";
inline constexpr wchar_t kEventBeforeSaveProject[] = L"保存工程前";
inline constexpr wchar_t kEventBeforeCloseProject[] = L"关闭工程前";
inline constexpr wchar_t kEventResourceInputUndone[] = L"资源录入撤销";
inline constexpr wchar_t kEventExtractCharacterValue[] = L"项目特征值套取";
inline constexpr wchar_t kEventShowUnConvComponents[] = L"显示未转换组件";
inline constexpr wchar_t kEventBuildingSettings[] = L"建筑资源录入前更改界面设置";
inline constexpr wchar_t kEventInstallationSettings[] = L"安装资源录入前更改界面设置";
inline constexpr wchar_t kEventLineSettings[] = L"线路资源录入前更改界面设置";
inline constexpr wchar_t kEventResidueBuildingSettings[] = L"余物清理建筑资源录入前更改界面设置";
inline constexpr wchar_t kEventResidueInstallationSettings[] =
    L"余物清理安装资源录入前更改界面设置";
inline constexpr wchar_t kEventResidueLineSettings[] = L"余物清理线路资源录入前更改界面设置";
// Entries of a settings event's map.
inline constexpr wchar_t kEventMapProject[] = L"工程对象";
inline constexpr wchar_t kEventMapController[] = L"控制器";

// Capability queries.
inline constexpr wchar_t kQueryGsToBillSupport[] = L"检测概算转清单模块支持";
inline constexpr wchar_t kQueryOstrelGsToBillSupport[] = L"检测Ostrel概算转清单模块支持";

// The undo title of apportioning.
inline constexpr wchar_t kUndoTitleEnterUnConvComponents[] = L"录入未转换组件";

// The caption of the plug-in's information and warning boxes.
inline constexpr wchar_t kHintCaption[] = L"提示";

// The project information attribute naming the bill specification.
inline constexpr wchar_t kBillSpecificationAttribute[] = L"清单规范";

// A bill project of the construction-drawing budget plug-in has this attribute "是".
inline constexpr wchar_t kBudgetPluginProjectAttribute[] = L"施工图预算插件工程";
inline constexpr wchar_t kYes[] = L"是";

// Discipline kind codes (bit values of the host's node registry).
inline constexpr int kKindLine = 1; // line stringing, also the telecom panel
inline constexpr int kKindResidueBuilding = 2;
inline constexpr int kKindResidueInstallation = 4;
inline constexpr int kKindResidueLine = 8;
inline constexpr int kKindBuilding = 64;
inline constexpr int kKindInstallation = 256;
