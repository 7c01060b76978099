// Forwards a list's before- and after-change notifications of a cell to the dialog owning it.
#pragma once

#include "vendrel/swt/event/AtlListCtrlListener.h"

// The owner is not owned; with a null owner the notifications go nowhere and every change is
// allowed.
class CAtlListCtrlModifyListenerAgent : public rcp::swt::event::AtlListCtrlModifyListener {
public:
    explicit CAtlListCtrlModifyListenerAgent(
        rcp::swt::event::AtlListCtrlModifyListener* owner = nullptr)
        : m_owner(owner) {}

    void SetOwner(rcp::swt::event::AtlListCtrlModifyListener* owner) { m_owner = owner; }
    void beforeModify(rcp::swt::event::AtlListCtrlEvent& event) override;
    void afterModify(rcp::swt::event::AtlListCtrlEvent& event) override;

private:
    rcp::swt::event::AtlListCtrlModifyListener* m_owner;
};
