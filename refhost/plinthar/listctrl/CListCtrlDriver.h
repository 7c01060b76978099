// What a person does to a tree list: clicks, double clicks, ticks, typing into cells, drags.
#pragma once

#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"

#include <vector>

namespace plinthar::listctrl {

// Used by scripted drivers and the terminal driver. A row of -1 is the empty space below the
// rows; columns are indices into the list's style.
class CListCtrlDriver {
public:
    // A click: selects the row (Ctrl toggles it, Shift extends from the last clicked row, in
    // multiple selection). On an action cell, or an editable tick cell, the row becomes the
    // only selected one and the cell action or the tick (before and after change) follows.
    // On empty space the selection is cleared.
    static void Click(AtlStandardTreeListCtrl& list, int row, int column = 0);
    static void ControlClick(AtlStandardTreeListCtrl& list, int row, int column = 0);
    static void ShiftClick(AtlStandardTreeListCtrl& list, int row, int column = 0);
    // Selects the row (clears the selection on empty space), then notifies the double click.
    static void DoubleClick(AtlStandardTreeListCtrl& list, int row, int column = 0);
    // Types a text into an editable plain cell. False when the cell takes no typing, the
    // control style's edit flag refuses the text, or a listener refused the change.
    static bool EditCell(AtlStandardTreeListCtrl& list, int row, int column, const CString& text);
    // Clicks the row's expand box. False for a row without children.
    static bool ToggleExpand(AtlStandardTreeListCtrl& list, int row);
    // Presses on a row (selecting it unless it is selected) and drags it out of the list;
    // where it is dropped is the interaction driver's choice. False for no row.
    static bool Drag(AtlStandardTreeListCtrl& list, int row);

    // Selects the rows at once, as a Shift-click or Ctrl-clicks that end there would, with one
    // notification: `anchor` is where a later Shift-click extends from, `current` becomes the
    // current row and comes into view. No rows clears the selection.
    static void SelectRows(AtlStandardTreeListCtrl& list, const std::vector<int>& rows, int anchor,
                           int current);

    // Scrolling: the first row in view (from 0) and how many rows the list's height shows.
    static int TopRow(const AtlStandardTreeListCtrl& list);
    static int RowsInView(const AtlStandardTreeListCtrl& list);
    // Scrolls so that `top` is the first row in view, as far as the rows go.
    static void ScrollTo(AtlStandardTreeListCtrl& list, int top);
    // Counts the loads of the list's rows (SetRootItems, SetDatas, DeleteAllItems).
    static unsigned Generation(const AtlStandardTreeListCtrl& list);
    // Drags a column's header edge: the column takes that width (at least kMinColumnWidth).
    static constexpr int kMinColumnWidth = 16;
    static bool SetColumnWidth(AtlStandardTreeListCtrl& list, int column, int width);

    // The index of the first column of that name in the list's style, -1 when none.
    static int FindColumn(const AtlStandardTreeListCtrl& list, const CString& name);
    // The first display row whose cell in that column shows the text, -1 when none.
    static int FindRow(const AtlStandardTreeListCtrl& list, const CString& columnName,
                       const CString& text);
};

} // namespace plinthar::listctrl
