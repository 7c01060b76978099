// Notifications of the list controls: mouse, cell actions, selection and cell modification.
#pragma once

#include "orvane/CString.h"

namespace rcp::swt::widgets {
class Control;
} // namespace rcp::swt::widgets

namespace rcp::swt::event {

struct AtlListCtrlEvent {
    int type = 0;                       // SWT::AtlListCtrlMouseDoubleClick, ...CellAction, ...
    widgets::Control* widget = nullptr; // the list
    int row = -1;                       // display row, -1 for empty space
    int column = -1;                    // column index, -1 when not on a cell
    CString text;                       // modify: the new text ("1"/"0" for a tick cell)
    bool doit = true;                   // before a modification: clear to refuse the change
};

class AtlListCtrlListener {
public:
    virtual ~AtlListCtrlListener();
    virtual void handleListEvent(AtlListCtrlEvent& event) = 0;
};

class AtlListCtrlModifyListener {
public:
    virtual ~AtlListCtrlModifyListener();
    // Before a cell takes a new value; clearing event.doit keeps the old value and suppresses
    // the after-change notification.
    virtual void beforeModify(AtlListCtrlEvent& event) = 0;
    virtual void afterModify(AtlListCtrlEvent& event) = 0;
};

} // namespace rcp::swt::event
