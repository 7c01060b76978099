// Forwards a list's cell-change notifications to the dialog owning it.
#include "CAtlListCtrlModifyListenerAgent.h"

void CAtlListCtrlModifyListenerAgent::beforeModify(rcp::swt::event::AtlListCtrlEvent& event) {
    if (m_owner) {
        m_owner->beforeModify(event);
    }
}

void CAtlListCtrlModifyListenerAgent::afterModify(rcp::swt::event::AtlListCtrlEvent& event) {
    if (m_owner) {
        m_owner->afterModify(event);
    }
}
