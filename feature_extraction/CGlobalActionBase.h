// A global action that follows the workbench's parts; any such action can build on it.
#pragma once

#include "vendrel/workbench/IInitWorkbenchWindowAction.h"
#include "vendrel/workbench/PartEventAction.h"

#include <memory>

class CGlobalActionBase : public rcp::application::PartEventAction,
                          public rcp::Interface::IInitWorkbenchWindowAction {
public:
    // An empty push-button action, disabled, attaching to every open editor.
    CGlobalActionBase();
    ~CGlobalActionBase() override;

    void init(rcp::Interface::IWorkbenchWindow* window) override;
    void dispose() override;

protected:
    std::shared_ptr<rcp::Interface::IPartListener> m_partListener;
    bool m_trackAllEditors = true;
};
