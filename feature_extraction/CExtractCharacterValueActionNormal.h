// The menu action of feature value extraction; it forwards its run to the active bill editor.
#pragma once

#include "CGlobalActionBase.h"
#include "vendrel/workbench/IActionObserver.h"

namespace rcp::Interface {
class IEditorCommand;
} // namespace rcp::Interface

class CExtractCharacterValueActionNormal : public CGlobalActionBase,
                                           public rcp::Interface::IActionObserver {
public:
    CExtractCharacterValueActionNormal();
    ~CExtractCharacterValueActionNormal() override;

    // Sends command 32788 to the command target; nothing without one.
    void run() override;
    // Takes the command target from the activated part and follows its availability.
    void partActivated(rcp::Interface::IWorkbenchPart* part) override;
    // Stops following the target; the target and the enabled state stay.
    void partDeactivated(rcp::Interface::IWorkbenchPart* part) override;
    // Drops the target when the part it came from closes, so it is never used afterwards.
    void partClosed(rcp::Interface::IWorkbenchPart* part) override;
    void dispose() override;
    // Enabled exactly while the target reports the command as available.
    void update() override;

private:
    void DropTarget();

    rcp::Interface::IEditorCommand* m_commandTarget = nullptr;
    // The parts the target was found through: the activated part, the part that stood for it
    // and the part holding the target. Compared only, never called.
    rcp::Interface::IWorkbenchPart* m_activatedPart = nullptr;
    rcp::Interface::IWorkbenchPart* m_resolvedPart = nullptr;
    rcp::Interface::IWorkbenchPart* m_targetPart = nullptr;
    bool m_observing = false;
};
