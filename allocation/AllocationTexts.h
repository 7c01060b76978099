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

// Values of the records.
inline constexpr wchar_t kCompleteValue[] = L"1";
inline constexpr wchar_t kConfirmSuffix[] = L"_确认";
inline constexpr wchar_t kWordSeparator = L';';
// The key of a bill component in the divide command's maps: category then name.
inline constexpr wchar_t kBillComponentKeyFormat[] = L"%s%s";
