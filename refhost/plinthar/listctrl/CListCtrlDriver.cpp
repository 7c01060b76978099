// CListCtrlDriver: forwards a person's actions to the list.
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"

namespace plinthar::listctrl {

// Passes a person's gestures on to the list control and keeps no state of its own. The three
// single clicks differ only in the modifier they send. FindColumn and FindRow turn names and shown
// text into the indices that the gesture methods take.
void CListCtrlDriver::Click(AtlStandardTreeListCtrl& list, int row, int column) {
    list.UserClick(row, column, AtlStandardTreeListCtrl::kNoModifier);
}

void CListCtrlDriver::ControlClick(AtlStandardTreeListCtrl& list, int row, int column) {
    list.UserClick(row, column, AtlStandardTreeListCtrl::kControlKey);
}

void CListCtrlDriver::ShiftClick(AtlStandardTreeListCtrl& list, int row, int column) {
    list.UserClick(row, column, AtlStandardTreeListCtrl::kShiftKey);
}

void CListCtrlDriver::DoubleClick(AtlStandardTreeListCtrl& list, int row, int column) {
    list.UserDoubleClick(row, column);
}

bool CListCtrlDriver::EditCell(AtlStandardTreeListCtrl& list, int row, int column,
                               const CString& text) {
    return list.UserEditCell(row, column, text);
}

bool CListCtrlDriver::ToggleExpand(AtlStandardTreeListCtrl& list, int row) {
    // Asks for the opposite of the row's present state.
    return list.Expand(row, !list.IsExpanded(row));
}

bool CListCtrlDriver::Drag(AtlStandardTreeListCtrl& list, int row) {
    return list.UserDrag(row);
}

int CListCtrlDriver::FindColumn(const AtlStandardTreeListCtrl& list, const CString& name) {
    return list.GetStyleDefine().FindColumn(name);
}

int CListCtrlDriver::FindRow(const AtlStandardTreeListCtrl& list, const CString& columnName,
                             const CString& text) {
    const int column = FindColumn(list, columnName);
    // Without this column no cell is read. The -1 needs a check before it is passed to a click,
    // where it would mean the empty space below the rows.
    if (column < 0) {
        return -1;
    }
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemText(row, column) == text) {
            return row;
        }
    }
    return -1;
}

} // namespace plinthar::listctrl
