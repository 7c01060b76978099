// What `select`, `scroll` and `column` do to a list, in the shell and in a dialog alike: rows
// named one by one, as ranges (`1-20000`, `编码=A..编码=B`) or `all`, so a selection of any size
// fits one short line; the first row in view; a column's width.
#pragma once

#include "CommandTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthar::listctrl {
class AtlStandardTreeListCtrl;
}

namespace refhost::qxhost {

// What joins the two ends of a range of rows.
inline constexpr std::string_view kRangeMark = "..";

// The display index a ROW word names; throws a CCommandError when it names none.
using RowResolver = std::function<int(const std::string&)>;

// `select [--toggle] ROW|FROM..TO|N-M|all ...`: selects the rows at once (the last one named
// becomes the current row and comes into view); with --toggle each row named is Ctrl-clicked
// in turn. Returns the selection as SelectionText writes it.
std::string SelectListRows(plinthar::listctrl::AtlStandardTreeListCtrl& list, const Words& args,
                           const RowResolver& resolve);
// The selected rows as numbers from 1, runs of three or more as ranges ("2 5-900"); "none".
std::string SelectionText(const plinthar::listctrl::AtlStandardTreeListCtrl& list);

// `scroll N|+N|-N|ROW|end`: the first row in view (a number from 1, rows up or down, the row
// named, or the last page). Returns "rows A-B of C in view".
std::string ScrollList(plinthar::listctrl::AtlStandardTreeListCtrl& list, const Words& args,
                       const RowResolver& resolve);
std::string RowsInViewText(const plinthar::listctrl::AtlStandardTreeListCtrl& list);

// `column COLUMN WIDTH`: a header edge dragged. Returns "column TITLE: WIDTH px".
std::string WidenColumn(plinthar::listctrl::AtlStandardTreeListCtrl& list, const Words& args);

} // namespace refhost::qxhost
