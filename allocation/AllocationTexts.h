// Texts of the apportioning feature: quantity names, list columns, messages and file names.
#pragma once

// Quantities read from sub-item parameters.
inline constexpr wchar_t kBaseCountParam[] = L"基数";
inline constexpr wchar_t kStringCountParam[] = L"串数";
inline constexpr wchar_t kPhaseCountParam[] = L"相数";
inline constexpr wchar_t kGroupCountParam[] = L"组数";
inline constexpr wchar_t kPitCountParam[] = L"坑数";
inline constexpr wchar_t kPitsPerBaseParam[] = L"每基坑数";
inline constexpr wchar_t kPerBaseQuantityParam[] = L"单基量";
inline constexpr wchar_t kPolesPerBaseParam[] = L"每基根数";
inline constexpr wchar_t kHolesPerBaseParam[] = L"每基孔数";
inline constexpr wchar_t kPitsPerGroupParam[] = L"每组坑数";
inline constexpr wchar_t kLegsPerBaseParam[] = L"每基腿数";

// Base count of an unconverted sub-item, of a bill sub-item; the per-base count; and the
// per-base column of the set-allocation list, which never reads "坑数".
inline constexpr const wchar_t* kUnConvBaseNames[] = {kBaseCountParam, kStringCountParam};
inline constexpr const wchar_t* kBillBaseNames[] = {kBaseCountParam, kPhaseCountParam,
                                                    kGroupCountParam};
inline constexpr const wchar_t* kPerBaseNames[] = {
    kPitCountParam,     kPitsPerBaseParam,  kPerBaseQuantityParam, kPolesPerBaseParam,
    kHolesPerBaseParam, kPitsPerGroupParam, kLegsPerBaseParam};
inline constexpr const wchar_t* kPerBaseColumnNames[] = {kPitsPerBaseParam,  kPerBaseQuantityParam,
                                                         kPolesPerBaseParam, kHolesPerBaseParam,
                                                         kPitsPerGroupParam, kLegsPerBaseParam};

// Values of the records and of the tick column.
inline constexpr wchar_t kCompleteValue[] = L"1";
inline constexpr wchar_t kTickedValue[] = L"1";
inline constexpr wchar_t kUntickedValue[] = L"0";
inline constexpr wchar_t kConfirmSuffix[] = L"_确认";
inline constexpr wchar_t kWordSeparator = L';';
// The key of a bill component in the divide command's maps: category then name.
inline constexpr wchar_t kBillComponentKeyFormat[] = L"%s%s";

// Messages of apportioning.
inline constexpr wchar_t kHintCaption[] = L"提示";
inline constexpr wchar_t kEnterComponentCaption[] = L"录入组件";
inline constexpr wchar_t kAlreadyCompleteMessage[] = L"组件已分摊完毕。";
inline constexpr wchar_t kNoBillComponentMessage[] =
    L"无符合条件的清单组件可分摊，剩余未分摊的基数请自行录入。";
inline constexpr wchar_t kCapTickRefusedMessage[] =
    L"保护帽剩余坑数小于当前清单组件的每基坑数，无法继续勾选分摊！";
inline constexpr wchar_t kAllBillComponentsUsedMessage[] =
    L"清单组件已全部分摊完毕，剩余未分摊的基数请自行录入。";

// The remaining label: prefix immediately followed by the number.
inline constexpr wchar_t kRemainingBasesPrefix[] = L"剩余分摊基数 :";
inline constexpr wchar_t kRemainingPitsPrefix[] = L"剩余分摊坑数 :";
inline constexpr wchar_t kRemainingFormat[] = L"%s%d";

// Sort keys: level in two characters, count in three, blanks made zeros.
inline constexpr wchar_t kSortKeyFormat[] = L"%2s%3s";
inline constexpr wchar_t kDefaultSortLevel[] = L"00";

// The sort configuration: file, table element and the attributes of groups and entries.
inline constexpr wchar_t kSortConfigFile[] = L"录入未转换组件排序配置.xml";
inline constexpr wchar_t kSortTableElement[] = L"清单组件显示排序";
inline constexpr wchar_t kSortGroupStandardAttr[] = L"BillStandard";
inline constexpr wchar_t kSortGroupTypeAttr[] = L"GSType";
inline constexpr wchar_t kSortEntryNameAttr[] = L"Name";
inline constexpr wchar_t kSortEntryLevelAttr[] = L"Level";
// The header attribute naming the bill project's specification.
inline constexpr wchar_t kBillStandardAttribute[] = L"清单规范";
