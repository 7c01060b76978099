// Selections, scrolling and column widths of a list, as commands.
#include "ListGestures.h"

#include "CHostSession.h"
#include "ListText.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/CListColumnDefine.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"

#include <algorithm>

namespace refhost::qxhost {

namespace {

using plinthar::listctrl::AtlStandardTreeListCtrl;
using plinthar::listctrl::CListCtrlDriver;

struct CNamedRows {
    std::vector<int> rows;
    int anchor = -1;  // where a later Shift-click extends from
    int current = -1; // the row named last
};

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AddRange(CNamedRows& named, int from, int to) {
    for (int row = std::min(from, to); row <= std::max(from, to); ++row) {
        named.rows.push_back(row);
    }
    named.anchor = from;
    named.current = to;
}

// One word: `all`, N-M, FROM..TO or a ROW.
void AddWord(CNamedRows& named, const AtlStandardTreeListCtrl& list, const std::string& word,
             const RowResolver& resolve) {
    if (word == "all") {
        if (list.GetItemCount() > 0) {
            AddRange(named, 0, list.GetItemCount() - 1);
            named.current = named.anchor = 0;
        }
        return;
    }
    if (const auto dash = word.find('-'); dash != std::string::npos &&
                                          IsDigits(std::string_view(word).substr(0, dash)) &&
                                          IsDigits(std::string_view(word).substr(dash + 1))) {
        AddRange(named, resolve(word.substr(0, dash)), resolve(word.substr(dash + 1)));
        return;
    }
    if (const auto mark = word.find(kRangeMark); mark != std::string::npos) {
        try {
            const int row = resolve(word);
            AddRange(named, row, row);
            return;
        } catch (const CCommandError&) {
            // not one row's text: a range
        }
        AddRange(named, resolve(word.substr(0, mark)),
                 resolve(word.substr(mark + kRangeMark.size())));
        return;
    }
    const int row = resolve(word);
    AddRange(named, row, row);
}

} // namespace

std::string SelectListRows(AtlStandardTreeListCtrl& list, const Words& args,
                           const RowResolver& resolve) {
    const bool toggle = !args.empty() && args.front() == "--toggle";
    CNamedRows named;
    for (std::size_t i = toggle ? 1 : 0; i < args.size(); ++i) {
        AddWord(named, list, args[i], resolve);
    }
    if (named.rows.empty() && !toggle) {
        throw CCommandError("the list has no rows to select");
    }
    if (toggle) {
        for (const int row : named.rows) {
            CListCtrlDriver::ControlClick(list, row);
        }
    } else {
        std::sort(named.rows.begin(), named.rows.end());
        named.rows.erase(std::unique(named.rows.begin(), named.rows.end()), named.rows.end());
        CListCtrlDriver::SelectRows(list, named.rows, named.anchor, named.current);
    }
    return SelectionText(list);
}

std::string SelectionText(const AtlStandardTreeListCtrl& list) {
    const std::vector<int> rows = list.GetSelectedItems();
    std::string text;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1) {
            ++end;
        }
        text += text.empty() ? "" : " ";
        if (end - i >= 3) {
            text += std::to_string(rows[i] + 1) + "-" + std::to_string(rows[end - 1] + 1);
        } else {
            for (std::size_t k = i; k < end; ++k) {
                text += (k == i ? "" : " ") + std::to_string(rows[k] + 1);
            }
        }
        i = end;
    }
    return text.empty() ? "none" : text;
}

std::string ScrollList(AtlStandardTreeListCtrl& list, const Words& args,
                       const RowResolver& resolve) {
    const std::string& where = args.at(0);
    const int top = CListCtrlDriver::TopRow(list);
    if (where == "end") {
        CListCtrlDriver::ScrollTo(list, list.GetItemCount());
    } else if ((where.starts_with('+') || where.starts_with('-')) && IsDigits(where.substr(1))) {
        const long by = ParseNumber(where.substr(1));
        if (by < 0) {
            throw CCommandError("cannot scroll by " + where);
        }
        const int rows = static_cast<int>(std::min<long>(by, list.GetItemCount()));
        CListCtrlDriver::ScrollTo(list, where.starts_with('+') ? top + rows : top - rows);
    } else if (list.GetItemCount() > 0) {
        CListCtrlDriver::ScrollTo(list, resolve(where));
    }
    return RowsInViewText(list);
}

std::string RowsInViewText(const AtlStandardTreeListCtrl& list) {
    const int count = list.GetItemCount();
    if (count == 0) {
        return "no rows in view";
    }
    const int top = CListCtrlDriver::TopRow(list);
    const int last = std::min(count, top + CListCtrlDriver::RowsInView(list));
    return "rows " + std::to_string(top + 1) + "-" + std::to_string(last) + " of " +
           std::to_string(count) + " in view";
}

std::string WidenColumn(AtlStandardTreeListCtrl& list, const Words& args) {
    const int column = ResolveColumn(list, args.at(0));
    const long width = ParseNumber(args.at(1));
    if (width < 0 || width > 4000) {
        throw CCommandError("a column width is a number of pixels up to 4000, not " + args[1]);
    }
    CListCtrlDriver::SetColumnWidth(list, column, static_cast<int>(width));
    const auto* define = list.GetStyleDefine().GetColumn(column);
    return "column " + Utf8(define->title.IsEmpty() ? define->name : define->title) + ": " +
           std::to_string(define->width) + " px";
}

} // namespace refhost::qxhost
