// Row names by a cell's text, from an index of each list's texts.
#include "CRowNames.h"

#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/CListColumnDefine.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/ListGestures.h"

namespace refhost::qxhost::web {

using plinthar::listctrl::AtlStandardTreeListCtrl;
using plinthar::listctrl::CListCtrlDriver;

const CRowNames::CSeen* CRowNames::Seen(const AtlStandardTreeListCtrl& list, CIndex& index,
                                        int column, const std::wstring& text) {
    const auto column_ = static_cast<std::size_t>(column);
    if (!index.filled[column_]) {
        CColumnTexts& texts = index.columns[column_];
        for (int row = 0; row < list.GetItemCount(); ++row) {
            CSeen& seen = texts[list.GetItemText(row, column).str()];
            if (seen.count++ == 0) {
                seen.first = row;
            }
        }
        index.filled[column_] = true;
    }
    const auto at = index.columns[column_].find(text);
    return at == index.columns[column_].end() ? nullptr : &at->second;
}

std::string CRowNames::Name(const AtlStandardTreeListCtrl& list, int row) {
    CIndex& index = m_lists[&list];
    const unsigned generation = CListCtrlDriver::Generation(list);
    const auto columns = static_cast<std::size_t>(list.GetColumnCount());
    if (index.generation != generation || index.rows != list.GetItemCount() ||
        index.columns.size() != columns) {
        index = {generation, list.GetItemCount(), std::vector<CColumnTexts>(columns),
                 std::vector<bool>(columns, false)};
    }
    for (const bool unique : {true, false}) {
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            const auto* define = list.GetStyleDefine().GetColumn(column);
            if (list.GetCellKind(row, column) != plinthar::listctrl::kCellKindPlain ||
                define->name.IsEmpty() ||
                CListCtrlDriver::FindColumn(list, define->name) != column) {
                continue;
            }
            const CString text = list.GetItemText(row, column);
            const std::string name = Utf8(define->name) + "=" + Utf8(text);
            if (text.IsEmpty() || name.find(kRangeMark) != std::string::npos) {
                continue;
            }
            const CSeen* seen = Seen(list, index, column, text.str());
            if (!seen) {
                // A text changed since the rows were indexed: index them again.
                index.filled.assign(columns, false);
                index.columns.assign(columns, {});
                seen = Seen(list, index, column, text.str());
            }
            if (seen && seen->first == row && (!unique || seen->count == 1)) {
                return name;
            }
        }
    }
    return std::to_string(row + 1);
}

} // namespace refhost::qxhost::web
