// The host's action bases: plain actions and actions that hear part events.
#include "vendrel/workbench/Action.h"
#include "vendrel/workbench/IInitWorkbenchWindowAction.h"
#include "vendrel/workbench/IPartListener.h"
#include "vendrel/workbench/PartEventAction.h"

namespace rcp::Interface {

// Gives plain actions a text, a style and an empty run, and gives part-event actions a listener
// that hands opened, activated, deactivated and closed events back to the action. The action
// shares ownership of its listener, while the listener holds only a reference to the action, so
// the two form no ownership cycle.
IAction::~IAction() = default;
IPartListener::~IPartListener() = default;
IInitWorkbenchWindowAction::~IInitWorkbenchWindowAction() = default;

} // namespace rcp::Interface

namespace rcp::application {

namespace {

class PartEventForwarder : public rcp::Interface::IPartListener {
public:
    explicit PartEventForwarder(PartEventAction& action) : m_action(action) {}
    void partOpened(rcp::Interface::IWorkbenchPart* part) override { m_action.partOpened(part); }
    void partActivated(rcp::Interface::IWorkbenchPart* part) override {
        m_action.partActivated(part);
    }
    void partDeactivated(rcp::Interface::IWorkbenchPart* part) override {
        m_action.partDeactivated(part);
    }
    void partClosed(rcp::Interface::IWorkbenchPart* part) override { m_action.partClosed(part); }

private:
    // Does not extend the action's life: whoever keeps the shared listener must stop delivering
    // events before the action is destroyed.
    PartEventAction& m_action;
};

} // namespace

Action::Action(const CString& text, int style) : m_text(text), m_style(style) {}
Action::~Action() = default;
void Action::run() {}

PartEventAction::PartEventAction(const CString& text, int style) : Action(text, style) {}
PartEventAction::~PartEventAction() = default;

void PartEventAction::init(rcp::Interface::IWorkbenchWindow* window) {
    m_window = window;
}
void PartEventAction::dispose() {
    // Only the window is dropped; a listener already handed out stays the same object.
    m_window = nullptr;
}

std::shared_ptr<rcp::Interface::IPartListener> PartEventAction::getPartListener() {
    // Created on the first request and reused, so a caller can register and later remove the
    // listener by the same pointer.
    if (!m_partListener) {
        m_partListener = std::make_shared<PartEventForwarder>(*this);
    }
    return m_partListener;
}

void PartEventAction::partOpened(rcp::Interface::IWorkbenchPart*) {}
void PartEventAction::partActivated(rcp::Interface::IWorkbenchPart*) {}
void PartEventAction::partDeactivated(rcp::Interface::IWorkbenchPart*) {}
void PartEventAction::partClosed(rcp::Interface::IWorkbenchPart*) {}

} // namespace rcp::application
