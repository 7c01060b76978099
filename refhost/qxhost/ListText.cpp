// Lists as aligned text tables and rows found by number or by a cell's text.
#include "ListText.h"

#include "CHostSession.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/CListColumnDefine.h"
#include "plinthar/listctrl/CListStyleDefine.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace refhost::qxhost {

namespace {

using plinthar::listctrl::AtlStandardTreeListCtrl;
using plinthar::listctrl::CListCtrlDriver;

// Turns a tree list control into aligned text or JSON, and turns the words of a command back into
// row and column indexes. ListTable and ListJson walk the control cell by cell and take their
// headings from the same helper. Output numbers rows from 1 while the control counts from 0;
// ResolveRow and ResolveColumn undo that shift, so a printed number can be typed back. ParseNumber
// decides for both whether a word is a position or a text. Nothing is cached, so a row number
// holds only until the list changes.
std::string Colour(COLORREF colour) {
    char text[8];
    // A COLORREF keeps red in its lowest byte, so 0x000080FF comes out as #FF8000. The seven
    // characters and the terminator fill the buffer exactly.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(colour & 0xFF),
                  static_cast<unsigned>((colour >> 8) & 0xFF),
                  static_cast<unsigned>((colour >> 16) & 0xFF));
    return text;
}

std::string ColumnTitle(const AtlStandardTreeListCtrl& list, int column) {
    const auto* define = list.GetStyleDefine().GetColumn(column);
    if (!define) {
        return {};
    }
    // An empty title falls back to the column's name, so a heading is blank only when the column
    // has no definition or both texts are empty.
    return Utf8(define->title.IsEmpty() ? define->name : define->title);
}

} // namespace

int ResolveRow(const AtlStandardTreeListCtrl& list, const std::string& row) {
    // A word of up to nine digits is a position and never reaches the COLUMN=TEXT search. In a
    // list of 5 rows "5" gives index 4, while "0" and "6" throw.
    if (const long number = ParseNumber(row); number >= 0) {
        if (number < 1 || number > list.GetItemCount()) {
            throw CCommandError("no row " + row + " (the list has " +
                                std::to_string(list.GetItemCount()) + " rows)");
        }
        return static_cast<int>(number) - 1;
    }
    // Only the first '=' splits the word, so the text may contain more of them: A=b=c looks for
    // "b=c" in column A. A leading '=' is refused because it leaves no column, but an empty text
    // after it is passed on to the search.
    const auto equals = row.find('=');
    if (equals == std::string::npos || equals == 0) {
        throw CCommandError("\"" + row + "\" names no row: give a number or COLUMN=TEXT");
    }
    const std::string column = row.substr(0, equals);
    const int index = CListCtrlDriver::FindRow(list, Wide(column), Wide(row.substr(equals + 1)));
    if (index < 0) {
        // The second lookup changes only the message: it tells an unknown column from a text that
        // no row shows.
        if (CListCtrlDriver::FindColumn(list, Wide(column)) < 0) {
            throw CCommandError("the list has no column " + column);
        }
        throw CCommandError("no row shows " + row);
    }
    return index;
}

int ResolveColumn(const AtlStandardTreeListCtrl& list, const std::string& column) {
    // A number is never tried as a name. One that is out of range drops to the throw at the end,
    // so a column titled "7" in a list of three cannot be reached by that title.
    if (const long number = ParseNumber(column); number >= 0) {
        if (number >= 1 && number <= list.GetColumnCount()) {
            return static_cast<int>(number) - 1;
        }
    } else {
        for (int i = 0; i < list.GetColumnCount(); ++i) {
            const auto* define = list.GetStyleDefine().GetColumn(i);
            // Either text must match exactly, and the leftmost column wins when two share it.
            if (define && (define->name == Wide(column) || define->title == Wide(column))) {
                return i;
            }
        }
    }
    throw CCommandError("the list has no column " + column);
}

int TickColumn(const AtlStandardTreeListCtrl& list, int row) {
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        if (list.GetCellKind(row, column) == plinthar::listctrl::kCellKindCheck) {
            return column;
        }
    }
    return -1;
}

std::int64_t ParseId(const std::string& word) {
    if (word.empty() || word.size() > 18 ||
        word.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoll(word);
}

long ParseNumber(const std::string& word) {
    return word.size() > 9 ? -1 : static_cast<long>(ParseId(word));
}

std::string JoinWords(const Words& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

std::size_t DisplayWidth(const std::string& utf8) {
    std::size_t width = 0;
    const CString text = Wide(utf8);
    for (const wchar_t c : text.view()) {
        // These ranges take two terminal columns, and everything else counts as one, combining
        // marks included. "A中" measures 1 + 2 = 3.
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6);
        width += wide ? 2 : 1;
    }
    return width;
}

std::string PadRight(const std::string& utf8, std::size_t width) {
    const std::size_t used = DisplayWidth(utf8);
    // A text as wide as the column or wider is returned whole, never cut. The test also keeps the
    // unsigned subtraction from wrapping round.
    return used >= width ? utf8 : utf8 + std::string(width - used, ' ');
}

nlohmann::json ListJson(AtlStandardTreeListCtrl& list, const std::vector<CExtraColumn>& extra) {
    std::vector<std::string> titles;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        titles.push_back(ColumnTitle(list, column));
    }
    for (const CExtraColumn& column : extra) {
        titles.push_back(column.title);
    }
    nlohmann::json rows = nlohmann::json::array();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        nlohmann::json cells = nlohmann::json::object();
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            // Cells are keyed by title, so when two columns share a title the later one replaces
            // the earlier here, extra columns included. The "columns" array still names both.
            cells[titles[static_cast<std::size_t>(column)]] = Utf8(list.GetItemText(row, column));
        }
        for (const CExtraColumn& column : extra) {
            const auto index = static_cast<std::size_t>(row);
            // An extra column may hold fewer cells than the list has rows; the remaining rows read
            // as empty.
            cells[column.title] = index < column.cells.size() ? column.cells[index] : "";
        }
        rows.push_back({{"number", row + 1},
                        {"depth", list.GetItemDepth(row)},
                        {"selected", list.IsItemSelected(row)},
                        {"cells", std::move(cells)}});
    }
    return {{"columns", titles}, {"rows", std::move(rows)}};
}

std::vector<std::string> ListTable(AtlStandardTreeListCtrl& list,
                                   const std::vector<CExtraColumn>& extra) {
    const int columns = list.GetColumnCount();
    const int rows = list.GetItemCount();
    // Slot 0 is the header and display row r sits in slot r + 1. The notes vector uses the same
    // layout, and its slot 0 stays empty.
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rows) + 1);
    cells[0].push_back("#");
    for (int column = 0; column < columns; ++column) {
        cells[0].push_back(ColumnTitle(list, column));
    }
    for (const CExtraColumn& column : extra) {
        cells[0].push_back(column.title);
    }
    std::vector<std::string> notes(static_cast<std::size_t>(rows) + 1);
    for (int row = 0; row < rows; ++row) {
        auto& line = cells[static_cast<std::size_t>(row) + 1];
        line.push_back((list.IsItemSelected(row) ? "*" : " ") + std::to_string(row + 1));
        for (int column = 0; column < columns; ++column) {
            std::string text = Utf8(list.GetItemText(row, column));
            if (column == 0) {
                // The indent, two spaces per level, is added before the widths are measured, so
                // deep rows widen the first column instead of breaking the alignment.
                text =
                    std::string(2 * static_cast<std::size_t>(list.GetItemDepth(row)), ' ') + text;
            }
            line.push_back(text);
        }
        for (const CExtraColumn& column : extra) {
            const auto index = static_cast<std::size_t>(row);
            line.push_back(index < column.cells.size() ? column.cells[index] : std::string());
        }
        std::string& note = notes[static_cast<std::size_t>(row) + 1];
        for (int column = 0; column < columns; ++column) {
            if (const int image = list.GetCellImage(row, column); image >= 0) {
                note += " image " + std::to_string(image);
                break;
            }
        }
        for (int column = 0; column < columns; ++column) {
            // Both colours start at the list's defaults, so one that GetCellColors leaves
            // untouched compares equal below and is not noted. The search ends at the first cell
            // that differs in either colour.
            COLORREF background = list.GetDefaultBackground();
            COLORREF text = list.GetDefaultTextColor();
            if (!list.GetCellColors(row, column, background, text)) {
                continue;
            }
            if (text != list.GetDefaultTextColor()) {
                note += " text " + Colour(text);
            }
            if (background != list.GetDefaultBackground()) {
                note += " background " + Colour(background);
            }
            if (text != list.GetDefaultTextColor() || background != list.GetDefaultBackground()) {
                break;
            }
        }
    }
    // Each line holds as many cells as the header: the number, the list's columns and the extra
    // ones. The header's size is therefore enough for the index below.
    std::vector<std::size_t> widths(cells[0].size(), 0);
    for (const auto& line : cells) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            widths[i] = std::max(widths[i], DisplayWidth(line[i]));
        }
    }
    std::vector<std::string> table;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        std::string text;
        for (std::size_t i = 0; i < cells[r].size(); ++i) {
            text += (i == 0 ? "" : " | ") +
                    (i + 1 == cells[r].size() ? cells[r][i] : PadRight(cells[r][i], widths[i]));
        }
        // The last cell is not padded, but an empty one still leaves the space of its separator
        // behind.
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        if (!notes[r].empty()) {
            // Each part of a note begins with a space, and substr(1) drops the first: " image 3
            // text #FF0000" becomes "[image 3 text #FF0000]".
            text += "  [" + notes[r].substr(1) + "]";
        }
        table.push_back(text);
    }
    return table;
}

} // namespace refhost::qxhost
