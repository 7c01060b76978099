// An action that hears part events through a listener it hands out.
#pragma once

#include "vendrel/workbench/Action.h"
#include "vendrel/workbench/IWorkbenchParts.h"

#include <memory>

namespace rcp::Interface {
class IPartListener;
}

namespace rcp::application {

class PartEventAction : public Action {
public:
    PartEventAction(const CString& text, int style);
    ~PartEventAction() override;

    // Keeps the window (not owned) until dispose.
    virtual void init(rcp::Interface::IWorkbenchWindow* window);
    virtual void dispose();
    rcp::Interface::IWorkbenchWindow* GetWorkWindow() const { return m_window; }

    // One listener per action that forwards each part event to the action's own operation;
    // it must not be used after the action is destroyed.
    std::shared_ptr<rcp::Interface::IPartListener> getPartListener();

    // Part events; they do nothing here.
    virtual void partOpened(rcp::Interface::IWorkbenchPart* part);
    virtual void partActivated(rcp::Interface::IWorkbenchPart* part);
    virtual void partDeactivated(rcp::Interface::IWorkbenchPart* part);
    virtual void partClosed(rcp::Interface::IWorkbenchPart* part);

private:
    rcp::Interface::IWorkbenchWindow* m_window = nullptr;
    std::shared_ptr<rcp::Interface::IPartListener> m_partListener;
};

} // namespace rcp::application
