// The workbench's state as lines of text, for qxhost's screen and for tests.
#pragma once

#include "orvane/CString.h"

#include <vector>

namespace refhost::workbench {

class CWorkbench;

// One line per open editor ("* " marks the active one, " [已修改]" a dirty one), then for the
// active editor: the located node, the area's client editor and tabs ("[" "]" around the shown
// tab), the menu entries of its action set (" (不可用)" when disabled), and the undo and redo
// titles of its project.
std::vector<CString> DescribeWorkbench(const CWorkbench& workbench);

} // namespace refhost::workbench
