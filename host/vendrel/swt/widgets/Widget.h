// Root of every widget: style, window handle, control id and selection listeners.
#pragma once

#include "vendrel/swt/WinApi.h"

#include <vector>

namespace rcp::swt::event {
class SelectionListener;
struct SelectionEvent;
} // namespace rcp::swt::event

namespace rcp::swt::widgets {

// Widgets are owned by whoever creates them (std::unique_ptr / std::shared_ptr); parents keep
// plain pointers to their children, and destroying a parent detaches the children left alive.
class Widget {
public:
    explicit Widget(int style);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    int getStyle() const { return m_style; }
    // A process-wide handle, unique among living widgets, taken at construction.
    HWND getHandle() const { return m_handle; }
    // The control id (dialog templates, pane buttons); 0 when none.
    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    void* getData() const { return m_data; }
    void setData(void* data) { m_data = data; }

    // A short kind word for scripts and the text rendering ("Button", "CheckBox", ...).
    virtual const wchar_t* getKindName() const;

    // Listeners are not owned; adding one twice makes it hear each event twice.
    void addSelectionListener(event::SelectionListener* listener);
    void removeSelectionListener(event::SelectionListener* listener);
    // Delivers to each listener in order, over a copy of the list taken before delivery (a
    // listener removed meanwhile is skipped).
    void notifySelection(event::SelectionEvent& event);

protected:
    void addStyle(int bits) { m_style |= bits; }

private:
    int m_style = 0;
    HWND m_handle = 0;
    int m_id = 0;
    void* m_data = nullptr;
    std::vector<event::SelectionListener*> m_selectionListeners;
};

} // namespace rcp::swt::widgets
