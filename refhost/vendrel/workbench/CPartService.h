// A part service: the listeners of one page or one multi-page editor, and its active part.
#pragma once

#include "vendrel/workbench/IPartService.h"

#include <memory>
#include <vector>

namespace refhost::workbench {

// Listeners are held weakly and told in registration order, over a copy taken when the
// notification starts. A listener that throws is reported; the next still hears the event.
class CPartService : public rcp::Interface::IPartService {
public:
    void addPartListener(const std::shared_ptr<rcp::Interface::IPartListener>& listener) override;
    void
    removePartListener(const std::shared_ptr<rcp::Interface::IPartListener>& listener) override;
    rcp::Interface::IWorkbenchPart* getActivePart() override { return m_active; }

    // The owner's side: each notification also keeps the active part current.
    void FirePartOpened(rcp::Interface::IWorkbenchPart* part);
    void FirePartActivated(rcp::Interface::IWorkbenchPart* part);
    void FirePartDeactivated(rcp::Interface::IWorkbenchPart* part);
    void FirePartClosed(rcp::Interface::IWorkbenchPart* part);
    // Sets the active part without telling anyone (before the part was opened).
    void SetActivePart(rcp::Interface::IWorkbenchPart* part) { m_active = part; }

private:
    using Notify = void (*)(rcp::Interface::IPartListener&, rcp::Interface::IWorkbenchPart*);
    void Fire(Notify notify, rcp::Interface::IWorkbenchPart* part);

    std::vector<std::weak_ptr<rcp::Interface::IPartListener>> m_listeners;
    rcp::Interface::IWorkbenchPart* m_active = nullptr;
};

} // namespace refhost::workbench
