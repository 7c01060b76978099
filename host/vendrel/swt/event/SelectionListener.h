// Selection notifications: button clicks, tab changes and tab-container button clicks.
#pragma once

namespace rcp::swt::widgets {
class Widget;
} // namespace rcp::swt::widgets

namespace rcp::swt::event {

struct SelectionEvent {
    int type = 0;                      // SWT::Selection or SWT::DefaultSelection
    widgets::Widget* widget = nullptr; // the notifying widget (button, tab folder, container)
    widgets::Widget* item = nullptr;   // the selected tab item, or the clicked pane button
    int id = 0;                        // the clicked control's id, or the pane button's id
    int index = -1;                    // the selected tab index, when a tab was selected
    bool checked = false;              // check state after the click (check buttons)
};

// Listeners are not owned by the widgets they are added to; remove them before destroying them.
class SelectionListener {
public:
    virtual ~SelectionListener();
    virtual void widgetSelected(SelectionEvent& event) = 0;
    virtual void widgetDefaultSelected(SelectionEvent& event);
};

} // namespace rcp::swt::event
