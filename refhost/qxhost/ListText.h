// Lists as text and rows named by scripts: tables with numbered, indented rows, and rows given
// as a number (from 1) or as COLUMN=TEXT.
#pragma once

#include "CommandTable.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace plinthar::listctrl {
class AtlStandardTreeListCtrl;
}

namespace refhost::qxhost {

// The display index of a row; throws a CCommandError when it names none.
int ResolveRow(const plinthar::listctrl::AtlStandardTreeListCtrl& list, const std::string& row);
// The column index of a number (from 1), a column name or a header title; throws when none.
int ResolveColumn(const plinthar::listctrl::AtlStandardTreeListCtrl& list,
                  const std::string& column);
// The first tick-box column of the row, -1 when none.
int TickColumn(const plinthar::listctrl::AtlStandardTreeListCtrl& list, int row);
std::string JoinWords(const Words& words);
// The number a word of digits stands for; -1 for any other word or one too large.
long ParseNumber(const std::string& word);
// The same for an entry id, which may have up to 18 digits.
std::int64_t ParseId(const std::string& word);

// Columns a caller adds after the list's own: a title and the text of each display row.
struct CExtraColumn {
    std::string title;
    std::vector<std::string> cells;
};

// One line for the header, then one per display row: "*" for selected, the number, the cells
// (the first indented by depth), then image and colours where set.
std::vector<std::string> ListTable(plinthar::listctrl::AtlStandardTreeListCtrl& list,
                                   const std::vector<CExtraColumn>& extra = {});

// The same table for scripts: "columns" (titles, the extra ones last) and "rows", each with its
// number, depth, selection and cells keyed by column title.
nlohmann::json ListJson(plinthar::listctrl::AtlStandardTreeListCtrl& list,
                        const std::vector<CExtraColumn>& extra = {});

// Terminal columns a text takes (CJK characters take two).
std::size_t DisplayWidth(const std::string& utf8);
std::string PadRight(const std::string& utf8, std::size_t width);

} // namespace refhost::qxhost
