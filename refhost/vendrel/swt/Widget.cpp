// Widget root and the window-handle registry.
#include "vendrel/swt/widgets/Widget.h"

#include "refhost/vendrel/swt/DisplayInternals.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/event/SelectionListener.h"

#include <algorithm>
#include <unordered_map>

namespace rcp::swt {

namespace refhost {
namespace {
// Gives each widget a handle for its lifetime and delivers selection events to its listeners. The
// Widget constructor enters the object in one process-wide map and the destructor removes it, so a
// lookup yields a registered widget or null. Handles count up from 1, which leaves 0 free to mean
// no widget.
struct HandleRegistry {
    HWND next = 1; // handles are never reused, so a stale handle finds nothing
    std::unordered_map<HWND, widgets::Widget*> widgets;
};
HandleRegistry& Registry() {
    // Built on first use, so it is ready even for a widget constructed during static
    // initialisation.
    static HandleRegistry registry;
    return registry;
}
} // namespace

HWND RegisterWidget(widgets::Widget* widget) {
    HandleRegistry& registry = Registry();
    HWND handle = registry.next++;
    registry.widgets[handle] = widget;
    return handle;
}

void UnregisterWidget(HWND handle) {
    Registry().widgets.erase(handle);
}

widgets::Widget* FindWidgetByHandle(HWND handle) {
    auto& map = Registry().widgets;
    auto it = map.find(handle);
    return it == map.end() ? nullptr : it->second;
}
} // namespace refhost

namespace widgets {

Widget::Widget(int style) : m_style(style), m_handle(refhost::RegisterWidget(this)) {}

Widget::~Widget() {
    refhost::UnregisterWidget(m_handle);
}

const wchar_t* Widget::getKindName() const {
    return L"Widget";
}

void Widget::addSelectionListener(event::SelectionListener* listener) {
    if (listener)
        m_selectionListeners.push_back(listener);
}

// Removes one entry per call: a listener added twice is still called once per event after a single
// removal.
void Widget::removeSelectionListener(event::SelectionListener* listener) {
    auto it = std::find(m_selectionListeners.begin(), m_selectionListeners.end(), listener);
    if (it != m_selectionListeners.end())
        m_selectionListeners.erase(it);
}

// Fills in the widget and type only where the caller left them blank, so an event can be sent on
// with its original source.
void Widget::notifySelection(event::SelectionEvent& event) {
    if (!event.widget)
        event.widget = this;
    if (event.type == 0)
        event.type = SWT::Selection;
    // A listener may add or remove listeners while it runs, so the loop walks a copy. One added
    // now waits for the next event; one removed before its turn is caught by the check against the
    // live list.
    const std::vector<event::SelectionListener*> snapshot = m_selectionListeners;
    for (event::SelectionListener* listener : snapshot) {
        bool stillThere = std::find(m_selectionListeners.begin(), m_selectionListeners.end(),
                                    listener) != m_selectionListeners.end();
        if (!stillThere)
            continue;
        if (event.type == SWT::DefaultSelection)
            listener->widgetDefaultSelected(event);
        else
            listener->widgetSelected(event);
    }
}

} // namespace widgets
} // namespace rcp::swt
