// Texts of the apportioning feature: quantity names, list columns, messages and file names.
#pragma once

#include "SharedKeys.h"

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

// "已分摊完成" and a ticked cell are "1"; an unticked cell and a missing count show "0".
inline constexpr wchar_t kTextOne[] = L"1";
inline constexpr wchar_t kTextZero[] = L"0";
inline constexpr wchar_t kConfirmSuffix[] = L"_确认";
inline constexpr wchar_t kWordSeparator = L';';

// Messages of apportioning.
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

// The list configuration of both dialogs and its styles.
inline constexpr wchar_t kListConfigFile[] = L"录入未转换组件配置.xml";
inline constexpr wchar_t kListConfigRoot[] = L"GSToBillConfig";
inline constexpr wchar_t kFileMissingSuffix[] = L"文件不存在！";
inline constexpr wchar_t kUnConvListStyleFormat[] = L"概算%s";
inline constexpr wchar_t kMaterialListStyle[] = L"概算组件装材";
inline constexpr wchar_t kBillListStyleFormat[] = L"清单%s";

// Columns of the set-allocation list; the count columns are named as their parameters.
inline constexpr wchar_t kColumnComponentType[] = L"组件类型";
inline constexpr wchar_t kColumnBillName[] = L"清单名称";
inline constexpr wchar_t kColumnAllocate[] = L"分摊";
inline constexpr wchar_t kColumnSortKey[] = L"排序";

// Columns of the unconverted-component list; "操作" shows "分摊", the tick column's name.
inline constexpr wchar_t kColumnCategory[] = L"组件分类";
inline constexpr wchar_t kColumnSegment[] = L"特征段";
inline constexpr wchar_t kColumnComponentName[] = L"组件名称";
inline constexpr wchar_t kColumnOperation[] = L"操作";
inline constexpr wchar_t kSegmentFormat[] = L"特征%d";

// Columns of the installed-material list.
inline constexpr wchar_t kColumnMaterialCode[] = L"编码";
inline constexpr wchar_t kColumnMaterialName[] = L"名称";
inline constexpr wchar_t kColumnMaterialUnit[] = L"单位";
inline constexpr wchar_t kColumnMaterialQuantity[] = L"数量";

// The set-allocation dialog.
inline constexpr wchar_t kInputLayerTitle[] = L"勾选清单组件完成分摊";
inline constexpr wchar_t kInputLayerSubTitle[] = L"“剩余分摊基数”为0，则视为分摊完毕。";
inline constexpr wchar_t kInputLayerShellText[] = L"设置分摊量";
inline constexpr wchar_t kNameLabelFormat[] = L"组件名称 : %s";
inline constexpr wchar_t kCloseButtonText[] = L"关闭";

// The unconverted-component dialog.
inline constexpr wchar_t kUnConvLayerTitle[] = L"录入未能自动转入清单的组件";
inline constexpr wchar_t kUnConvLayerSubTitle[] =
    L"未转换组件在保证单基量不变的前提下采用分摊的方式录入到清单组件中。";
inline constexpr wchar_t kOkButtonText[] = L"确定";
inline constexpr wchar_t kCancelButtonText[] = L"取消";
inline constexpr wchar_t kParamPaneTitle[] = L"组件参数";
inline constexpr wchar_t kMaterialPaneTitle[] = L"装材列表";
inline constexpr wchar_t kFoundationProtectionCategory[] = L"基础防护";
inline constexpr wchar_t kFoundationProtectionHint[] =
    L"基础防护在概算中是汇总量，暂不支持分摊，请自行将量填入对应的基础组件中。";
inline constexpr wchar_t kTowerSignCategory[] = L"杆塔标志牌";
inline constexpr wchar_t kTowerSignHint[] =
    L"清单无杆塔标志牌组件，需将概算工程统计出的清单、定额、主材录入到分部分项工程中。";
