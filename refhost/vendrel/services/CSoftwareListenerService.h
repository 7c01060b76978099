// The software-listener service ("QD_软件监听服务"): events, capability queries, undo histories.
#pragma once

#include "vendrel/framework/IObject.h"
#include "vendrel/services/ISoftwareListenerService.h"

#include <map>
#include <memory>
#include <vector>

namespace ZjQdProjectLib {
class IBillProject;
}

namespace refhost::services {

class CUndoHistory;

// Listeners hear everything in registration order, over a copy of the list taken when the
// delivery starts (a listener removed meanwhile is skipped). A listener that throws is
// reported and the next one still hears the event. Commands go into the undo history of the
// active bill project (the workbench says which); without one, into a history of their own.
class CSoftwareListenerService : public sof::framework::IObject,
                                 public Bill_Rcp::Service_Rcp::ISoftwareListenerService {
public:
    CSoftwareListenerService();
    ~CSoftwareListenerService() override;

    // A listener added twice hears everything twice; removing it once leaves one registration.
    bool AddListener(Bill_Rcp::Service_Rcp::ISoftwareListener* listener) override;
    bool RemoveListener(Bill_Rcp::Service_Rcp::ISoftwareListener* listener) override;
    bool RunUndoableCommand(std::unique_ptr<orvane::commkit::CommandBase> command,
                            const CString& title) override;

    // The host's side: raise an event (false when a listener threw: that is how a listener
    // tells the host that what the event announces must not happen, e.g. a save), put a query
    // (true when any listener answered true; every listener is asked).
    bool RaiseEvent(const CString& name, void* data);
    bool QueryCapability(const CString& query, void* data);
    std::size_t GetListenerCount() const { return m_listeners.size(); }

    // The project whose history RunUndoableCommand, Undo and Redo use (not owned; may be null).
    void SetActiveProject(ZjQdProjectLib::IBillProject* project) { m_activeProject = project; }
    ZjQdProjectLib::IBillProject* GetActiveProject() const { return m_activeProject; }
    // The project's history, made on first use.
    CUndoHistory& GetHistory(ZjQdProjectLib::IBillProject* project);
    CUndoHistory& GetActiveHistory() { return GetHistory(m_activeProject); }
    bool HasHistory(ZjQdProjectLib::IBillProject* project) const;
    // Destroys the project's history and its commands (the project is closing).
    void DestroyHistory(ZjQdProjectLib::IBillProject* project);
    // Destroys every history: commands may be a plug-in's, so they go before its library.
    void DestroyAllHistories();
    bool Undo();
    bool Redo();

private:
    bool IsRegistered(Bill_Rcp::Service_Rcp::ISoftwareListener* listener) const;

    std::vector<Bill_Rcp::Service_Rcp::ISoftwareListener*> m_listeners;
    std::map<ZjQdProjectLib::IBillProject*, std::unique_ptr<CUndoHistory>> m_histories;
    ZjQdProjectLib::IBillProject* m_activeProject = nullptr;
};

} // namespace refhost::services
