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

    // Attaches the part listener to the editors of the window's active page.
    void init(rcp::Interface::IWorkbenchWindow* window) override;
    // Detaches from them again and releases the listener.
    void dispose() override;
    // Attaches to an editor opened after init.
    void partOpened(rcp::Interface::IWorkbenchPart* part) override;

protected:
    std::shared_ptr<rcp::Interface::IPartListener> PartListener();

private:
    // Adds (or removes) the listener on a multi-page editor's part service and on the inner
    // part services of its view-creating pages; other parts are ignored.
    void Track(rcp::Interface::IWorkbenchPart* part, bool attach);
    // Every editor of the active page, or its active editor only.
    void TrackPageEditors(bool attach);

    std::shared_ptr<rcp::Interface::IPartListener> m_partListener;
    bool m_trackAllEditors = true;
};
