// The second software-event listener: keeps each bill project's estimate project open and
// answers the resource-input area's per-discipline settings events.
#pragma once

#include "orvane/CString.h"
#include "vendrel/services/ISoftwareListener.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace ZjQdProjectLib {
class IBillProject;
}
namespace ResControler {
class IResourceInputSettingsController;
}
namespace rcp::Interface {
class IEditorPart;
}

class CProjectListener final : public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    CProjectListener();
    // Forgets the controllers, then destroys every estimate project still open.
    ~CProjectListener();
    CProjectListener(const CProjectListener&) = delete;
    CProjectListener& operator=(const CProjectListener&) = delete;

    void OnSoftwareEvent(const CString& name, void* data) override;
    // True for the estimate-to-bill query only (not the Ostrel edition's).
    bool IsSupported(const CString& query, void* data) override;

    // The estimate project of the active bill editor's project, or null. Stays the listener's.
    ZjQdProjectLib::IBillProject* GetActiveEstimateProject();
    // The estimate linked to a bill project, or null.
    ZjQdProjectLib::IBillProject* GetEstimateProject(ZjQdProjectLib::IBillProject* bill) const;
    // Whether the object is an estimate project this listener holds open.
    bool IsOpenEstimate(const ZjQdProjectLib::IBillProject* estimate) const;

private:
    using ControllerMap = std::map<CString, ResControler::IResourceInputSettingsController*>;

    // Opens the linked estimate of the bill project; false (and no link) when it cannot.
    bool LoadEstimateProject(ZjQdProjectLib::IBillProject* bill);
    void CloseEstimateProject(ZjQdProjectLib::IBillProject* bill);
    void ApplyInputSettings(void* eventMap, const CString& eventName);
    // The open editor whose input carries the project's id; empty when none does.
    std::shared_ptr<rcp::Interface::IEditorPart> FindOpenEditor(const CString& identifier);

    // Bill project identifier -> settings event name -> controller (the host's).
    std::unordered_map<CString, std::unique_ptr<ControllerMap>> m_controllers;
    // Bill project (the host's) -> its estimate project (ours).
    std::unordered_map<ZjQdProjectLib::IBillProject*, std::unique_ptr<ZjQdProjectLib::IBillProject>>
        m_estimates;
};
