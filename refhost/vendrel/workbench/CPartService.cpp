// Part events to their listeners.
#include "refhost/vendrel/workbench/CPartService.h"

#include "orvane/CString.h"
#include "refhost/vendrel/services/HostReport.h"
#include "vendrel/workbench/IPartListener.h"

#include <algorithm>

namespace refhost::workbench {

namespace {
constexpr const wchar_t* kPartListenerFailed = L"部件事件处理失败：";
}

// A listener already present keeps its place and is not added twice. Expired entries lock to null
// and so cannot match the non-null argument.
void CPartService::addPartListener(const std::shared_ptr<rcp::Interface::IPartListener>& listener) {
    if (!listener) {
        return;
    }
    for (const auto& known : m_listeners) {
        if (known.lock() == listener) {
            return;
        }
    }
    m_listeners.push_back(listener);
}

// Expired entries are swept out here as well, since adding and firing leave them in the list.
void CPartService::removePartListener(
    const std::shared_ptr<rcp::Interface::IPartListener>& listener) {
    std::erase_if(m_listeners, [&](const auto& known) {
        const auto held = known.lock();
        return !held || held == listener;
    });
}

// The locked pointer keeps a listener alive for the length of its call. The copy is not compared
// with m_listeners again, so a listener removed during a round can still hear that event.
void CPartService::Fire(Notify notify, rcp::Interface::IWorkbenchPart* part) {
    const auto listeners = m_listeners;
    for (const auto& weak : listeners) {
        const auto listener = weak.lock();
        if (!listener) {
            continue;
        }
        try {
            notify(*listener, part);
        } catch (...) {
            services::ReportFailure(kPartListenerFailed + services::CurrentExceptionText());
        }
    }
}

void CPartService::FirePartOpened(rcp::Interface::IWorkbenchPart* part) {
    Fire([](rcp::Interface::IPartListener& l,
            rcp::Interface::IWorkbenchPart* p) { l.partOpened(p); },
         part);
}

void CPartService::FirePartActivated(rcp::Interface::IWorkbenchPart* part) {
    // Set before the listeners run, so getActivePart inside partActivated already returns this
    // part.
    m_active = part;
    Fire([](rcp::Interface::IPartListener& l,
            rcp::Interface::IWorkbenchPart* p) { l.partActivated(p); },
         part);
}

// The active part is left as it is; it changes on the next activation, on SetActivePart, or when
// that part closes.
void CPartService::FirePartDeactivated(rcp::Interface::IWorkbenchPart* part) {
    Fire([](rcp::Interface::IPartListener& l,
            rcp::Interface::IWorkbenchPart* p) { l.partDeactivated(p); },
         part);
}

void CPartService::FirePartClosed(rcp::Interface::IWorkbenchPart* part) {
    // Cleared before the listeners hear of the closing, so they do not get the closed part from
    // getActivePart. Closing another part leaves the active one alone.
    if (m_active == part) {
        m_active = nullptr;
    }
    Fire([](rcp::Interface::IPartListener& l,
            rcp::Interface::IWorkbenchPart* p) { l.partClosed(p); },
         part);
}

} // namespace refhost::workbench
