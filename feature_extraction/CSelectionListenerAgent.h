// Forwards the clicks a widget reports to the dialog that owns the agent.
#pragma once

#include "vendrel/swt/event/SelectionListener.h"

// The owner is not owned; with a null owner the notifications go nowhere.
class CSelectionListenerAgent : public rcp::swt::event::SelectionListener {
public:
    explicit CSelectionListenerAgent(rcp::swt::event::SelectionListener* owner = nullptr)
        : m_owner(owner) {}

    void SetOwner(rcp::swt::event::SelectionListener* owner) { m_owner = owner; }
    void widgetSelected(rcp::swt::event::SelectionEvent& event) override;
    void widgetDefaultSelected(rcp::swt::event::SelectionEvent& event) override;

private:
    rcp::swt::event::SelectionListener* m_owner;
};
