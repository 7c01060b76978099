// Forwards a list's notifications to the page that owns it.
#include "CAtlListCtrlListenerAgent.h"

void CAtlListCtrlListenerAgent::handleListEvent(rcp::swt::event::AtlListCtrlEvent& event) {
    if (m_owner) {
        m_owner->handleListEvent(event);
    }
}
