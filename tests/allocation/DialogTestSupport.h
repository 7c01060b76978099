// What the apportioning dialog tests read and do: lists, labels and clicks by name.
#pragma once

#include "orvane/CString.h"

#include <vector>

namespace rcp::application {
class Window;
}
namespace plinthar::listctrl {
class AtlStandardTreeListCtrl;
}
namespace refhost::workbench {
class CWorkbench;
}

namespace allocationtest {

// The nth tree list of the window, depth-first.
plinthar::listctrl::AtlStandardTreeListCtrl& ListOf(const rcp::application::Window& window,
                                                    int nth = 0);
// The list's rows as the text rendering shows them ("| 保护帽 | ... | <分摊> |").
std::vector<CString> Rows(const plinthar::listctrl::AtlStandardTreeListCtrl& list);
// The cell of the row whose `keyColumn` shows `key`, in `column`.
CString Cell(const plinthar::listctrl::AtlStandardTreeListCtrl& list, const CString& keyColumn,
             const CString& key, const CString& column);
// A person's click on the cell of that row and column.
void ClickCell(plinthar::listctrl::AtlStandardTreeListCtrl& list, const CString& keyColumn,
               const CString& key, const CString& column);
// The text of the nth label of the window.
CString LabelText(const rcp::application::Window& window, int nth);
// Message boxes recorded so far, as "caption|text".
std::vector<CString> Boxes();
// A person's click on the window's button of that text.
void Press(const rcp::application::Window& window, const wchar_t* text);
// The host's command: "显示未转换组件" for the active bill editor's project, on which the plug-in
// opens the unconverted-component dialog modally.
void ShowUnConvComponents(refhost::workbench::CWorkbench& workbench);
// The dialog as the plug-in opens it, without the host's event.
void OpenUnConvComponentDialog();

} // namespace allocationtest
