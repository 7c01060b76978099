// Texts the model itself reads and writes: header flags, marks and the apportioning records.
#pragma once

namespace refhost::model {

inline constexpr const wchar_t* kYes = L"是";
inline constexpr const wchar_t* kHeaderGsToBill = L"概算转清单工程";
inline constexpr const wchar_t* kHeaderOsGsToBill = L"Ostrel概算转清单工程";
// A layer's own quantity, the parent amount of its entries.
inline constexpr const wchar_t* kLayerQuantity = L"工程量";

inline constexpr const wchar_t* kConvertedMark = L"是否已转换";
inline constexpr const wchar_t* kNotEntered = L"未录入";

inline constexpr const wchar_t* kSubItemId = L"未转换组件唯一标识符";
inline constexpr const wchar_t* kAllocatedCount = L"已分摊基数";
inline constexpr const wchar_t* kAllocatedSet = L"已分摊组件集合";
// The amount each identifier moved onto a bill sub-item: "identifier=amount" joined by ";".
inline constexpr const wchar_t* kAllocationDetail = L"分摊明细";
inline constexpr const wchar_t* kProtectiveCap = L"保护帽";

inline constexpr const wchar_t* kBaseCount = L"基数";
inline constexpr const wchar_t* kStringCount = L"串数";
inline constexpr const wchar_t* kPhaseCount = L"相数";
inline constexpr const wchar_t* kGroupCount = L"组数";

// Base count of an unconverted sub-item, of a bill sub-item, and the per-base count.
inline constexpr const wchar_t* kUnconvertedBaseNames[] = {kBaseCount, kStringCount};
inline constexpr const wchar_t* kBillBaseNames[] = {kBaseCount, kPhaseCount, kGroupCount};
inline constexpr const wchar_t* kPerBaseNames[] = {
    L"坑数", L"每基坑数", L"单基量", L"每基根数", L"每基孔数", L"每组坑数", L"每基腿数"};

} // namespace refhost::model
