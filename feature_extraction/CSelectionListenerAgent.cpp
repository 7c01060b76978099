// The click agent of the plug-in's dialogs.
#include "CSelectionListenerAgent.h"

// Passes the event object itself on to the owner, which has to stay alive while a widget can
// report here.
void CSelectionListenerAgent::widgetSelected(rcp::swt::event::SelectionEvent& event) {
    if (m_owner != nullptr) {
        m_owner->widgetSelected(event);
    }
}

void CSelectionListenerAgent::widgetDefaultSelected(rcp::swt::event::SelectionEvent& event) {
    if (m_owner != nullptr) {
        m_owner->widgetDefaultSelected(event);
    }
}
