// Delivery of software events and queries, and the undo histories of the bill projects.
#include "refhost/vendrel/services/CSoftwareListenerService.h"

#include "orvane/CommandBase.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/services/HostReport.h"
#include "vendrel/services/ISoftwareListener.h"

#include <algorithm>

namespace refhost::services {

namespace {
// Delivers events and queries to the registered listeners and keeps one undo history per bill
// project. Both deliveries walk a copy of the list, check each listener again before calling it,
// and turn an exception into a report. Commands, Undo and Redo go through the active project's
// history, so the active project must be set before they are called. Histories are made on demand
// and owned here, while listeners and projects are only borrowed.
constexpr const wchar_t* kListenerFailed = L"软件事件处理失败：";
constexpr const wchar_t* kQueryFailed = L"功能查询失败：";
constexpr const wchar_t* kNameSeparator = L"：";
} // namespace

CSoftwareListenerService::CSoftwareListenerService() = default;
// Placed where CUndoHistory is complete, which the unique_ptr values in the map need for deletion.
CSoftwareListenerService::~CSoftwareListenerService() = default;

bool CSoftwareListenerService::AddListener(Bill_Rcp::Service_Rcp::ISoftwareListener* listener) {
    if (!listener) {
        return false;
    }
    m_listeners.push_back(listener);
    return true;
}

bool CSoftwareListenerService::RemoveListener(Bill_Rcp::Service_Rcp::ISoftwareListener* listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) {
        return false;
    }
    // Erases only the first match, so a listener added twice keeps its second registration.
    m_listeners.erase(it);
    return true;
}

bool CSoftwareListenerService::IsRegistered(
    Bill_Rcp::Service_Rcp::ISoftwareListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

bool CSoftwareListenerService::RaiseEvent(const CString& name, void* data) {
    bool handled = true;
    // A listener may add or remove listeners while it is called, which would invalidate iterators
    // into m_listeners. One added now first hears the next event.
    const auto listeners = m_listeners;
    for (Bill_Rcp::Service_Rcp::ISoftwareListener* listener : listeners) {
        // The copy may hold a pointer whose listener was removed, and perhaps destroyed, by an
        // earlier one; it must not be called.
        if (!IsRegistered(listener)) {
            continue;
        }
        try {
            listener->OnSoftwareEvent(name, data);
        } catch (...) {
            ReportFailure(kListenerFailed + name + kNameSeparator + CurrentExceptionText());
            handled = false;
        }
    }
    return handled;
}

bool CSoftwareListenerService::QueryCapability(const CString& query, void* data) {
    bool supported = false;
    const auto listeners = m_listeners;
    for (Bill_Rcp::Service_Rcp::ISoftwareListener* listener : listeners) {
        if (!IsRegistered(listener)) {
            continue;
        }
        try {
            // The call stands left of || so that it is made even after an earlier yes; the other
            // way round, later listeners would not be asked. A throw leaves the answer as it was.
            supported = listener->IsSupported(query, data) || supported;
        } catch (...) {
            ReportFailure(kQueryFailed + query + kNameSeparator + CurrentExceptionText());
        }
    }
    return supported;
}

bool CSoftwareListenerService::RunUndoableCommand(
    std::unique_ptr<orvane::commkit::CommandBase> command, const CString& title) {
    return GetActiveHistory().Run(std::move(command), title);
}

CUndoHistory& CSoftwareListenerService::GetHistory(ZjQdProjectLib::IBillProject* project) {
    // operator[] adds an empty slot for a new project, filled just below. Null is a valid key: it
    // holds the history used when no project is active.
    std::unique_ptr<CUndoHistory>& history = m_histories[project];
    if (!history) {
        history = std::make_unique<CUndoHistory>();
    }
    return *history;
}

bool CSoftwareListenerService::HasHistory(ZjQdProjectLib::IBillProject* project) const {
    return m_histories.count(project) > 0;
}

void CSoftwareListenerService::DestroyHistory(ZjQdProjectLib::IBillProject* project) {
    const auto it = m_histories.find(project);
    if (it == m_histories.end()) {
        return;
    }
    // Taken out first: a command's destructor may reach the service again.
    std::unique_ptr<CUndoHistory> history = std::move(it->second);
    m_histories.erase(it);
    history.reset();
}

void CSoftwareListenerService::DestroyAllHistories() {
    // Starts from begin() each time, because a command's destructor may change the map and leave a
    // kept iterator invalid.
    while (!m_histories.empty()) {
        DestroyHistory(m_histories.begin()->first);
    }
}

bool CSoftwareListenerService::Undo() {
    return GetActiveHistory().Undo();
}

bool CSoftwareListenerService::Redo() {
    return GetActiveHistory().Redo();
}

} // namespace refhost::services
