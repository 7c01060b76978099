// The second software-event listener: keeps each bill project's estimate project open, saves
// it with its bill, takes undone entries back on it, and answers the resource-input area's
// per-discipline settings events.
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

    // On "保存工程前" saves the estimate linked to the bill project being saved and throws
    // std::runtime_error naming the estimate file and the reason when that fails, so the host
    // does not save the bill either.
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

    // Opens the linked estimate of the bill project; false (and no link) when it cannot, or
    // when another open bill project already links that file: its marks tell what went into
    // one bill only.
    bool LoadEstimateProject(ZjQdProjectLib::IBillProject* bill);
    bool IsLinkedToAnother(const CString& path, ZjQdProjectLib::IBillProject* bill) const;
    void SaveEstimateProject(ZjQdProjectLib::IBillProject* bill);
    // Takes the entries of an undone step back on the estimate of the active editor's project,
    // the one whose history was undone.
    void TakeBackEntries(const wchar_t* ids);
    void CloseEstimateProject(ZjQdProjectLib::IBillProject* bill);
    void ApplyInputSettings(void* eventMap, const CString& eventName);
    // The open editor whose input carries the project's id; empty when none does.
    std::shared_ptr<rcp::Interface::IEditorPart> FindOpenEditor(const CString& identifier);

    // Bill project (the host's) -> settings event name -> controller (the host's). By object:
    // a copy of an open project has the same identifier but controllers of its own.
    std::unordered_map<ZjQdProjectLib::IBillProject*, std::unique_ptr<ControllerMap>> m_controllers;
    // Bill project (the host's) -> its estimate project (ours).
    std::unordered_map<ZjQdProjectLib::IBillProject*, std::unique_ptr<ZjQdProjectLib::IBillProject>>
        m_estimates;
};
