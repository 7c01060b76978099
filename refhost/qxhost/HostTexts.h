// Texts of the project files and the quantity list that qxhost reads by name.
#pragma once

namespace refhost::qxhost {

// Attributes the plug-in keeps on estimate rows.
inline constexpr wchar_t kConvertedMark[] = L"是否已转换";
inline constexpr wchar_t kEntryCount[] = L"录入次数";
inline constexpr wchar_t kNotEntered[] = L"未录入";
// The extended attribute feature extraction leaves on the bill items it filled.
inline constexpr wchar_t kExtractionMark[] = L"项目特征值套取标记";
// The quantity of a resource record.
inline constexpr wchar_t kQuantityRecord[] = L"l";
// The quantity list's code column.
inline constexpr wchar_t kCodeColumn[] = L"编码";

} // namespace refhost::qxhost
