// Texts of the estimate quantity panels: attribute names, captions, messages and file names.
#pragma once

// The panel.
inline constexpr wchar_t kEstimateTabCaption[] = L"概算工程量";
inline constexpr wchar_t kBudgetTabCaption[] = L"预算工程量";
inline constexpr wchar_t kHeaderTitlePrefix[] = L"未录入工程量：";
inline constexpr wchar_t kHeaderTitleSuffix[] = L"条";
// The count shown when the host has no statistics.
inline constexpr wchar_t kHeaderCountNone[] = L"0";
inline constexpr wchar_t kHideEnteredButtonText[] = L"隐藏已录入工程量 ";

// Entering quantities.
inline constexpr wchar_t kEntryDocumentRoot[] = L"GsWastage";
inline constexpr wchar_t kEstimateEntryTitle[] = L"录入概算工程量";
inline constexpr wchar_t kBudgetEntryTitle[] = L"录入预算工程量";
inline constexpr wchar_t kLumpSumNotSupported[] = L"一笔性费用不支持录入！";
inline constexpr wchar_t kEntryLogAction[] = L"点击录入概算工程消耗量";
inline constexpr wchar_t kLogResourceType[] = L"资源类型";
inline constexpr wchar_t kLogResourceCode[] = L"资源编码";
inline constexpr wchar_t kLogResourceName[] = L"资源名称";
inline constexpr wchar_t kLogResourceUnit[] = L"资源单位";

// Drag and drop.
inline constexpr wchar_t kDragFormatName[] = L"QX_DRAG_RESOURCEINPUT";

// The conversion configuration file and its list style (its root element is the one of every
// list configuration, kListConfigRoot).
inline constexpr wchar_t kConversionConfigFile[] = L"概算转清单配置.xml";
inline constexpr wchar_t kQuantityListStyle[] = L"概算工程量录入";

// Resource types with their own handling.
inline constexpr int kResTypeRation = 0;
inline constexpr int kResTypeMaterial = 1;
inline constexpr int kResTypeEquipment = 5;
inline constexpr int kResTypeLumpSum = 16;
inline constexpr int kResTypeChapterNote = 17;
inline constexpr int kResTypeItemNote = 18;

// Project kind of an estimate holding budget quantities.
inline constexpr int kBudgetProjectKind = 4;
