// Forwards a list's notifications (cell actions, selection, clicks) to the page that owns it.
#pragma once

#include "vendrel/swt/event/AtlListCtrlListener.h"

// The owner is not owned; with a null owner the notifications go nowhere.
class CAtlListCtrlListenerAgent : public rcp::swt::event::AtlListCtrlListener {
public:
    explicit CAtlListCtrlListenerAgent(rcp::swt::event::AtlListCtrlListener* owner = nullptr)
        : m_owner(owner) {}

    void SetOwner(rcp::swt::event::AtlListCtrlListener* owner) { m_owner = owner; }
    void handleListEvent(rcp::swt::event::AtlListCtrlEvent& event) override;

private:
    rcp::swt::event::AtlListCtrlListener* m_owner;
};
