// The estimate link of open bill projects (opened, saved with its bill, undone entries taken
// back) and the resource-input settings events.
#include "CProjectListener.h"

#include "CEntryMarks.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "SharedKeys.h"
#include "UndoneIds.h"
#include "model/CPrjInfoToolkit.h"
#include "model/IBillProject.h"
#include "model/NodeLists.h"
#include "orvane/CFileToolkit.h"
#include "orvane/DataConvert.h"
#include "vendrel/services/IMainModuleService.h"
#include "vendrel/services/IProjectIdMgrService.h"
#include "vendrel/workbench/IBillEditorPart.h"
#include "vendrel/workbench/IEditorInput.h"
#include "vendrel/workbench/IEditorPart.h"
#include "vendrel/workbench/IMainModule.h"
#include "vendrel/workbench/IResourceInputSettings.h"
#include "vendrel/workbench/IWorkbench.h"
#include "vendrel/workbench/IWorkbenchPage.h"
#include "vendrel/workbench/IWorkbenchWindow.h"
#include "vendrel/workbench/PlatformUI.h"

#include <stdexcept>

using bill::toolkit::CPrjInfoToolkit;
using orvane::commkit::CFileToolkit;
using orvane::commkit::DataConvert;
using ZjQdProjectLib::IBillProject;

namespace {

constexpr wchar_t kLinkedEstimateAttribute[] = L"概算工程";
constexpr wchar_t kLinkedFilePathAttribute[] = L"DataFileRelativePath";
constexpr wchar_t kEstimateNotSaved[] = L"概算工程保存失败：";

// The tab item each settings event may add to the controller's text, and the discipline whose
// nodes decide it.
struct CSettingsEvent {
    const wchar_t* eventName;
    // Carries its own leading bar, so it can be appended directly to the controller's text.
    const wchar_t* tabItem;
    int kind;
};
constexpr CSettingsEvent kSettingsEvents[] = {
    {kEventBuildingSettings, L"|建筑概算工程量", kKindBuilding},
    {kEventInstallationSettings, L"|安装概算工程量", kKindInstallation},
    {kEventLineSettings, L"|线路概算工程量", kKindLine},
    {kEventResidueBuildingSettings, L"|余物清理建筑概算工程量", kKindResidueBuilding},
    {kEventResidueInstallationSettings, L"|余物清理安装概算工程量", kKindResidueInstallation},
    {kEventResidueLineSettings, L"|余物清理线路概算工程量", kKindResidueLine},
};

// The result points into the constant table and stays valid for the whole run; null means the name
// is not a settings event, which OnSoftwareEvent uses as its first test.
const CSettingsEvent* FindSettingsEvent(const CString& name) {
    for (const CSettingsEvent& event : kSettingsEvents) {
        if (DataConvert::StringEqual(name, event.eventName)) {
            return &event;
        }
    }
    return nullptr;
}

bool IsGsToBillProject(IBillProject* project) {
    return CPrjInfoToolkit::CheckIsGsToBillProject(project) ||
           CPrjInfoToolkit::BillProjectIsOsGSTOBILL(project);
}

// A missing key and a stored null look the same to the caller. Using find keeps the host's map
// unchanged.
void* FindInMap(const ResControler::ResourceInputEventMap& map, const wchar_t* name) {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

} // namespace

CProjectListener::CProjectListener() = default;

CProjectListener::~CProjectListener() {
    m_controllers.clear();
    m_estimates.clear();
}

void CProjectListener::OnSoftwareEvent(const CString& name, void* data) {
    // Settings events go first because their data is an event map, not a bill project, and must
    // not reach the cast below.
    if (FindSettingsEvent(name)) {
        ApplyInputSettings(data, name);
        return;
    }
    // Meaningful only for the open, save and close events; the undone event reads the same data
    // again as text.
    auto* project = static_cast<IBillProject*>(data);
    if (DataConvert::StringEqual(name, kEventAfterOpenProject)) {
        if (IsGsToBillProject(project)) {
            LoadEstimateProject(project);
        }
        return;
    }
    if (DataConvert::StringEqual(name, kEventBeforeSaveProject)) {
        // Needs no check of the project kind: a bill without a linked estimate is simply not found
        // and nothing is saved.
        SaveEstimateProject(project);
        return;
    }
    if (DataConvert::StringEqual(name, kEventResourceInputUndone)) {
        TakeBackEntries(static_cast<const wchar_t*>(data));
        return;
    }
    if (DataConvert::StringEqual(name, kEventBeforeCloseProject)) {
        // The host destroys the project's controller with the project: never call it again.
        m_controllers.erase(project);
        // Still reads the project, so the host must send this event while the object is alive.
        if (IsGsToBillProject(project)) {
            CloseEstimateProject(project);
        }
    }
}

bool CProjectListener::IsSupported(const CString& query, void*) {
    return DataConvert::StringEqual(query, kQueryGsToBillSupport);
}

bool CProjectListener::LoadEstimateProject(IBillProject* bill) {
    if (!bill) {
        return false;
    }
    ZjQdProjectLib::IBillLinkedFileList* files = bill->GetLinkedFileList();
    CString path = CFileToolkit::GetFileDirectory(bill->GetFilePath());
    // Positions count from 1, and the walk runs backwards, so the last flagged file wins: with
    // files 1 and 3 of three flagged, 3 is taken. A missing list starts at 0 and skips the loop.
    for (int position = files ? files->GetCount() : 0; position >= 1; --position) {
        ZjQdProjectLib::IBillLinkedFile* file = files->GetItem(position);
        if (!file || !DataConvert::Text2Bool(file->GetAttribute(kLinkedEstimateAttribute))) {
            continue;
        }
        // The relative path is joined to the bill's directory as it stands; no separator is
        // inserted here.
        path += file->GetAttribute(kLinkedFilePathAttribute);
        break;
    }
    if (!CFileToolkit::FileExist(path) || IsLinkedToAnother(path, bill)) {
        return false;
    }
    // Owned from the start, so each early return below also destroys the half-opened project.
    std::unique_ptr<IBillProject> estimate(BILLAPI_NewBillProject());
    if (!estimate) {
        return false;
    }
    estimate->SetOpenOption(0);
    if (!estimate->OpenProjectFile(path, L"", 0, 1)) {
        return false;
    }
    // Stored only after a successful open, so every entry holds a usable, non-null estimate, which
    // the loops over m_estimates rely on. Loading again for the same bill destroys the estimate it
    // held before.
    m_estimates[bill] = std::move(estimate);
    return true;
}

bool CProjectListener::IsLinkedToAnother(const CString& path, IBillProject* bill) const {
    for (const auto& [holder, estimate] : m_estimates) {
        // The bill's own entry is passed over, so reopening its own file does not count as a
        // conflict. Files are compared through SameFile rather than by path text.
        if (holder != bill && CFileToolkit::SameFile(estimate->GetFilePath(), path)) {
            return true;
        }
    }
    return false;
}

// Erasing destroys the estimate without a SaveProject call; saving belongs to the before-save
// event. A bill without a link is a no-op.
void CProjectListener::CloseEstimateProject(IBillProject* bill) {
    m_estimates.erase(bill);
}

void CProjectListener::SaveEstimateProject(IBillProject* bill) {
    IBillProject* estimate = GetEstimateProject(bill);
    if (estimate && !estimate->SaveProject(L"")) {
        // The exception leaves OnSoftwareEvent uncaught and so reaches the host. The estimate
        // stays linked, so a later save tries again.
        throw std::runtime_error((kEstimateNotSaved + estimate->GetLastError()).ToUtf8());
    }
}

// The event carries only ids and no project, so the target is found through the active editor.
// Without a linked estimate there, or without ids, nothing is taken back.
void CProjectListener::TakeBackEntries(const wchar_t* ids) {
    IBillProject* estimate = GetActiveEstimateProject();
    if (estimate && ids) {
        CEntryMarks::TakeBack(*estimate, SplitUndoneIds(ids));
    }
}

IBillProject* CProjectListener::GetEstimateProject(IBillProject* bill) const {
    // Uses find, since indexing would add an empty entry for each bill merely asked about.
    const auto it = m_estimates.find(bill);
    return it == m_estimates.end() ? nullptr : it->second.get();
}

// Compares addresses only and never dereferences the argument. The map is keyed by bill, so
// finding an estimate takes a scan.
bool CProjectListener::IsOpenEstimate(const IBillProject* estimate) const {
    if (!estimate) {
        return false;
    }
    for (const auto& [bill, open] : m_estimates) {
        if (open.get() == estimate) {
            return true;
        }
    }
    return false;
}

IBillProject* CProjectListener::GetActiveEstimateProject() {
    rcp::Interface::IWorkbench* workbench = rcp::application::PlatformUI::GetWorkbench();
    if (!workbench) {
        return nullptr;
    }
    rcp::Interface::IWorkbenchWindow* window = workbench->getActiveWorkbenchWindow();
    rcp::Interface::IWorkbenchPage* page = window ? window->getActivePage() : nullptr;
    // This shared pointer keeps the editor alive while the plain billEditor pointer below is in
    // use.
    const std::shared_ptr<rcp::Interface::IEditorPart> editor =
        page ? page->getActiveEditor() : nullptr;
    // Casting null yields null, so having no editor open and having another kind of editor active
    // end the same way.
    auto* billEditor = dynamic_cast<rcp::Interface::IBillEditorPart*>(editor.get());
    if (!billEditor) {
        return nullptr;
    }
    return GetEstimateProject(billEditor->GetBillProject());
}

// The event name must be one FindSettingsEvent knows, because the table entry is used below
// without a null check; OnSoftwareEvent ensures this.
void CProjectListener::ApplyInputSettings(void* eventMap, const CString& eventName) {
    if (!eventMap) {
        return;
    }
    const auto& map = *static_cast<const ResControler::ResourceInputEventMap*>(eventMap);
    auto* project = static_cast<IBillProject*>(FindInMap(map, kEventMapProject));
    // Narrower than the test for loading an estimate, which accepts either of two project kinds.
    if (!project || !CPrjInfoToolkit::BillProjectIsOsGSTOBILL(project)) {
        return;
    }
    // Indexing creates an empty slot on a project's first event, which is filled at once. The
    // closing event removes the slot with its controllers.
    std::unique_ptr<ControllerMap>& controllers = m_controllers[project];
    if (!controllers) {
        controllers = std::make_unique<ControllerMap>();
    }
    auto found = controllers->find(eventName);
    if (found == controllers->end()) {
        auto* fromEvent = static_cast<ResControler::IResourceInputSettingsController*>(
            FindInMap(map, kEventMapController));
        // The controller from the first event of a name is kept, and later events of that name use
        // it rather than the one in their own map.
        found = controllers->emplace(eventName, fromEvent).first;
    }
    ResControler::IResourceInputSettingsController* controller = found->second;
    if (!controller) {
        return;
    }
    CString text = controller->GetSettingsText();
    const CSettingsEvent* event = FindSettingsEvent(eventName);
    ZjQdProjectLib::IItemLayerNodeList* nodes =
        project->GetNodeRegistry()->GetDisciplineNodes(event->kind);
    // With two building nodes, a text T becomes T|建筑概算工程量; with none, T is written back unchanged.
    if (nodes && nodes->GetCount() > 0) {
        text += event->tabItem;
    }
    controller->SetSettingsText(text);

    // The new text is already set by now; a missing plug-in, service or module only skips the
    // refresh.
    CQxBillGsQuantityInputRCPPlugin* plugin = CQxBillGsQuantityInputRCPPlugin::GetInstance();
    const auto service = plugin ? plugin->GetMainModuleService() : nullptr;
    if (!service) {
        return;
    }
    Bill_Rcp::Service_Rcp::IMainModule* mainModule = service->GetMainModule();
    if (!mainModule) {
        return;
    }
    Bill_Rcp::Service_Rcp::IEditorModule* module =
        mainModule->GetEditorModule(FindOpenEditor(project->GetProjectIdentifier()));
    if (module) {
        module->Refresh(true);
    }
}

std::shared_ptr<rcp::Interface::IEditorPart>
CProjectListener::FindOpenEditor(const CString& identifier) {
    CQxBillGsQuantityInputRCPPlugin* plugin = CQxBillGsQuantityInputRCPPlugin::GetInstance();
    const auto service = plugin ? plugin->GetProjectIdMgrService() : nullptr;
    rcp::Interface::IWorkbench* workbench = rcp::application::PlatformUI::GetWorkbench();
    if (!service || !workbench) {
        return nullptr;
    }
    // Editors know their project by a numeric id, so the identifier is translated first. The first
    // match in opening order is returned, and null editors or inputs are passed over.
    const int projectId = service->GetProjectId(identifier);
    for (const auto& editor : workbench->GetOpenEditors()) {
        rcp::Interface::IEditorInput* input = editor ? editor->GetEditorInput() : nullptr;
        if (input && input->GetProjectId() == projectId) {
            return editor;
        }
    }
    return nullptr;
}
