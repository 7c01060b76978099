// Where the bill editors and the resource-input area sit in the main window's client area.
#pragma once

namespace refhost::workbench::layout {

inline constexpr int kMainWidth = 1024;
inline constexpr int kMainHeight = 768;
// The active bill editor above, the resource-input area below.
inline constexpr int kEditorHeight = 468;
inline constexpr int kAreaTop = kEditorHeight;
inline constexpr int kAreaHeight = kMainHeight - kEditorHeight;
// The smallest main window a viewport gives, and the share of its height the area takes (the
// area never less than kAreaHeight).
inline constexpr int kMinMainWidth = 640;
inline constexpr int kMinMainHeight = 420;
inline constexpr int kAreaPercent = 45;
// One line of the bill view's tree.
inline constexpr int kTreeRowHeight = 18;
inline constexpr int kTreeIndent = 16;
inline constexpr int kTreeMargin = 4;

} // namespace refhost::workbench::layout
