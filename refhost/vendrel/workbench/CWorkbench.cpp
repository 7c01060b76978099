// The workbench: opening, activating, saving and closing bill editors, the global actions and
// the shutdown order.
#include "refhost/vendrel/workbench/CWorkbench.h"

#include "model/CPrjInfoToolkit.h"
#include "model/IBillProject.h"
#include "orvane/CBLog.h"
#include "orvane/CFileToolkit.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/model/COpenFileRegistry.h"
#include "refhost/model/CPairCommit.h"
#include "refhost/model/LinkedEstimatePath.h"
#include "refhost/vendrel/framework/CBundleContext.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CProjectIdMgrService.h"
#include "refhost/vendrel/services/CResourceInputService.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/HostEventNames.h"
#include "refhost/vendrel/services/HostReport.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CBillView.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CSettingsController.h"
#include "refhost/vendrel/workbench/CWorkbenchWindow.h"
#include "refhost/vendrel/workbench/MainWindowLayout.h"
#include "vendrel/framework/WorkbenchPlugin.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/WinApi.h"
#include "vendrel/swt/widgets/Display.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/workbench/IInitWorkbenchWindowAction.h"
#include "vendrel/workbench/IPartListener.h"
#include "vendrel/workbench/PartEventAction.h"

#include <algorithm>

namespace refhost::workbench {

namespace {

// Not owned. The constructor sets it as its last step, and the destructor clears it only while it
// still points at the workbench being destroyed.
CWorkbench* g_running = nullptr;

constexpr const wchar_t* kMainTitle = L"清单计价";
using layout::kMainHeight;
using layout::kMainWidth;
constexpr const wchar_t* kOpenCaption = L"打开工程";
constexpr const wchar_t* kSaveCaption = L"保存工程";
constexpr const wchar_t* kAlreadyOpen = L"工程已在编辑器中打开：";
constexpr const wchar_t* kSaveFailed = L"工程保存失败：";
constexpr const wchar_t* kActionNotCreated = L"全局操作无法创建：";
constexpr const wchar_t* kBundleFailed = L"插件启动失败：";
constexpr const wchar_t* kActionFailed = L"全局操作失败：";
constexpr const wchar_t* kBundleStopFailed = L"插件停止失败：";

constexpr const wchar_t* kNoEstimateLinked = L"no linked file is marked 概算工程";
// The next three pieces join into one reason around two paths: estimate file "X" is linked to the
// open bill project "Y".
constexpr const wchar_t* kEstimateHeldBefore = L"estimate file \"";
constexpr const wchar_t* kEstimateHeldBy = L"\" is linked to the open bill project \"";
constexpr const wchar_t* kQuote = L"\"";
// Log text only, joined as: estimate of "P" not linked: reason, where P is the bill project's
// path.
constexpr const wchar_t* kEstimateNotLinked = L"estimate of \"";
constexpr const wchar_t* kEstimateNotLinkedReason = L"\" not linked: ";
constexpr int kHostLogType = 0;
constexpr wchar_t kMenuSeparator = L'/';

// In front of the user and in the host log, which outlives the box.
void ShowError(const wchar_t* caption, const CString& text) {
    // Logged before the box is shown, because MessageBoxW returns only when the user has closed
    // it.
    orvane::commkit::CBLog::WriteLog(kHostLogType, text);
    MessageBoxW(0, text.GetString(), caption, MB_OK | MB_ICONERROR);
}

// Either of the two toolkit checks is enough. The answer decides whether a missing estimate link
// is worth recording and whether an open editor's link blocks another project's.
bool IsGsToBillProject(ZjQdProjectLib::IBillProject* project) {
    return bill::toolkit::CPrjInfoToolkit::CheckIsGsToBillProject(project) ||
           bill::toolkit::CPrjInfoToolkit::BillProjectIsOsGSTOBILL(project);
}

// The estimate project a bill project links to (the host reads it only when first needed),
// found as the plug-in finds it: the last linked file marked "概算工程". Like the plug-in's link,
// it is refused while another open estimate-to-bill project links that file.
struct CLinkedEstimate {
    CEstimateLink link;
    CString error; // why there is none, for an estimate-to-bill project
};

// The checks run from cheap to costly: a linked path must exist in the project, no other open
// editor may hold it, and the file must be on disk. Exactly one half of the result is meaningful:
// a link made from the path, or an empty link with the reason.
CLinkedEstimate FindLinkedEstimate(refhost::model::CBillProject& project,
                                   const std::vector<CBillEditor*>& editors) {
    const CString linked = refhost::model::LinkedEstimatePath(project);
    if (linked.IsEmpty()) {
        return {CEstimateLink(), kNoEstimateLinked};
    }
    // The canonical form is used from here on, for the comparison, the existence check and the
    // link itself.
    const CString path = refhost::model::CanonicalFilePath(linked);
    for (CBillEditor* other : editors) {
        const CString held = other->LinkedEstimatePath();
        // An editor without a link is passed over before its project is looked at. One that links
        // the same file but is not an estimate-to-bill project does not block it.
        if (!held.IsEmpty() && IsGsToBillProject(other->GetBillProject()) &&
            orvane::commkit::CFileToolkit::SameFile(held, path)) {
            return {CEstimateLink(), kEstimateHeldBefore + held + kEstimateHeldBy +
                                         other->Project().GetFilePath() + kQuote};
        }
    }
    if (!orvane::commkit::CFileToolkit::FileExist(path)) {
        // This open is attempted only to get the model's own wording for the absent file. The
        // temporary project is dropped on return.
        refhost::model::CBillProject missing;
        missing.OpenProjectFile(path, CString(), 0, 0);
        return {CEstimateLink(), missing.GetLastError()};
    }
    return {CEstimateLink(path), CString()};
}

} // namespace

IBillViewDropRegistrar::~IBillViewDropRegistrar() = default;

// The plugin is declared after the context it was started with, so it is destroyed before it.
struct CWorkbench::CWorkbenchPluginHolder {
    refhost::CBundleContext context;
    rcp::application::WorkbenchPlugin plugin;
};

// One global action made from a manifest entry. The object owns everything: action, init and
// partAction are casts of that same object, null when it lacks the type (a kept entry has a
// non-null action), and they dangle once object is reset. The listener is held so that Shutdown
// can remove the very one that was added.
struct CWorkbench::CGlobalAction {
    CString id;
    std::unique_ptr<sof::framework::IObject> object;
    rcp::Interface::IAction* action = nullptr;
    rcp::Interface::IInitWorkbenchWindowAction* init = nullptr;
    rcp::application::PartEventAction* partAction = nullptr;
    std::shared_ptr<rcp::Interface::IPartListener> listener;
};

// The order matters: the area needs the main shell as its parent, and the services are registered
// in the plugin's context before the plugin starts. GetRunning does not give this workbench until
// all of that is done.
CWorkbench::CWorkbench()
    : m_services(std::make_unique<services::CHostServices>()),
      m_window(std::make_unique<CWorkbenchWindow>(*this)),
      m_mainShell(std::make_unique<rcp::swt::widgets::Shell>(nullptr, rcp::swt::SWT::SHELL_TRIM)) {
    m_mainShell->createWidget();
    m_mainShell->setText(kMainTitle);
    m_mainShell->setSize(kMainWidth, kMainHeight);
    m_area = std::make_unique<CResourceInputArea>(*this, m_mainShell.get());
    m_services->ResourceInput().RegisterArea(CResourceInputArea::kAreaKey, m_area.get());
    m_workbenchPlugin = std::make_unique<CWorkbenchPluginHolder>();
    m_services->RegisterInto(m_workbenchPlugin->context.GetRegistry());
    m_workbenchPlugin->plugin.start(&m_workbenchPlugin->context);
    g_running = this;
}

// Takes things down against the order of construction. Shutdown returns at once when it ran
// before. The area is unregistered before it is deleted, so the service holds no pointer to a dead
// area, and it goes before the shell that is its parent.
CWorkbench::~CWorkbench() {
    Shutdown();
    m_workbenchPlugin->plugin.stop(&m_workbenchPlugin->context);
    m_services->ResourceInput().UnregisterArea(CResourceInputArea::kAreaKey);
    m_area.reset();
    auto* display = rcp::swt::widgets::Display::getDefault();
    // The display must not keep a pointer to the shell about to be deleted; a main shell set by
    // someone else is left alone.
    if (display->getMainShell() == m_mainShell.get()) {
        display->setMainShell(nullptr);
    }
    m_mainShell.reset();
    if (g_running == this) {
        g_running = nullptr;
    }
}

void CWorkbench::SetMainSize(int width, int height) {
    width = std::max(layout::kMinMainWidth, width);
    height = std::max(layout::kMinMainHeight, height);
    if (m_mainShell->getSize().x == width && m_mainShell->getSize().y == height) {
        return;
    }
    m_mainShell->setSize(width, height);
    for (const auto& editor : m_editors) {
        LayOutEditor(*editor);
    }
    const int area = std::max(layout::kAreaHeight, height * layout::kAreaPercent / 100);
    m_area->SetBounds({0, height - area, width, area});
}

void CWorkbench::LayOutEditor(CBillEditor& editor) {
    const rcp::swt::Point size = m_mainShell->getSize();
    if (size.x == kMainWidth && size.y == kMainHeight) {
        return; // as made
    }
    const int area = std::max(layout::kAreaHeight, size.y * layout::kAreaPercent / 100);
    editor.GetControl()->setBounds(0, 0, size.x, size.y - area);
    editor.GetBillView().GetControl()->setBounds(0, 0, size.x, size.y - area);
    editor.GetBillView().Refresh();
}

CWorkbench* CWorkbench::GetRunning() {
    return g_running;
}

rcp::Interface::IWorkbenchWindow* CWorkbench::getActiveWorkbenchWindow() {
    // Null before OpenWindow and again after Shutdown, though the window object itself lives as
    // long as the workbench.
    return m_windowOpen ? m_window.get() : nullptr;
}

std::vector<std::shared_ptr<rcp::Interface::IEditorPart>> CWorkbench::GetOpenEditors() {
    // The copies share ownership, so a caller that keeps one keeps the editor object alive even
    // after CloseEditor has removed it.
    return {m_editors.begin(), m_editors.end()};
}

// A snapshot of plain pointers; each is good only until its editor is closed.
std::vector<CBillEditor*> CWorkbench::GetBillEditors() const {
    std::vector<CBillEditor*> editors;
    for (const auto& editor : m_editors) {
        editors.push_back(editor.get());
    }
    return editors;
}

// Takes ownership in every case: a bundle that is refused or fails to start is destroyed with the
// parameter on return.
bool CWorkbench::AddBundle(std::unique_ptr<refhost::CBundle> bundle) {
    if (!bundle || m_shutDown) {
        return false;
    }
    // Must come before Start, so that the activator can already find the services in its context.
    m_services->RegisterInto(bundle->GetContext().GetRegistry());
    try {
        bundle->Start();
    } catch (...) {
        services::ReportFailure(kBundleFailed + services::CurrentExceptionText());
        return false;
    }
    // Only started bundles get here, so Shutdown stops no bundle whose start threw.
    m_bundles.push_back(std::move(bundle));
    if (m_windowOpen) {
        // A bundle added later gets its actions at once.
        m_windowOpen = false;
        // The flag was lowered to get past OpenWindow's guard. The second pass skips actions
        // already made, by their id, so only new ones are created and initialised.
        OpenWindow();
    }
    return true;
}

bool CWorkbench::LoadBundle(const std::string& library, std::string* error) {
    auto bundle = refhost::CBundle::Load(library, error);
    if (!bundle) {
        return false;
    }
    if (!AddBundle(std::move(bundle))) {
        if (error) {
            *error = "cannot start bundle " + library;
        }
        return false;
    }
    return true;
}

// Bundles are asked in the order they were added, so when two can make the same key the earlier
// one wins.
std::unique_ptr<sof::framework::IObject> CWorkbench::CreateObject(const CString& key) const {
    for (const auto& bundle : m_bundles) {
        if (auto object = bundle->CreateObject(key)) {
            return object;
        }
    }
    return nullptr;
}

void CWorkbench::OpenWindow() {
    if (m_windowOpen || m_shutDown) {
        return;
    }
    // Set before any action is made, so an action's init already gets the window from
    // getActiveWorkbenchWindow, and a nested call returns at the guard above.
    m_windowOpen = true;
    rcp::swt::widgets::Display::getDefault()->setMainShell(m_mainShell.get());
    if (!m_mainShell->isOpen()) {
        m_mainShell->open();
    }
    for (const auto& bundle : m_bundles) {
        for (const refhost::CManifestActionSet& set : bundle->GetManifest().actionSets) {
            for (const refhost::CManifestAction& entry : set.actions) {
                // The first entry with an id wins, across action sets, bundles and repeated
                // passes. This keeps ids unique in m_actions, which GetMenuItems relies on to
                // match an entry with its action.
                const bool known = std::any_of(m_actions.begin(), m_actions.end(),
                                               [&](const auto& a) { return a->id == entry.id; });
                if (known) {
                    continue;
                }
                auto action = std::make_unique<CGlobalAction>();
                action->id = entry.id;
                action->object = bundle->CreateObject(entry.className);
                action->action = dynamic_cast<rcp::Interface::IAction*>(action->object.get());
                // An object that is null or no IAction is reported and dropped. The menu entry is
                // still listed by GetMenuItems, with a null action unless another entry made that
                // id.
                if (!action->action) {
                    services::ReportFailure(kActionNotCreated + entry.className);
                    continue;
                }
                action->init =
                    dynamic_cast<rcp::Interface::IInitWorkbenchWindowAction*>(action->object.get());
                action->partAction =
                    dynamic_cast<rcp::application::PartEventAction*>(action->object.get());
                // The listener is added before init runs, and before any editor opens through
                // OpenBillProject, which opens the window first.
                if (action->partAction) {
                    action->listener = action->partAction->getPartListener();
                    m_window->Page().PartService().addPartListener(action->listener);
                }
                try {
                    // An object that offers both interfaces is initialised through
                    // IInitWorkbenchWindowAction only. Shutdown makes the same choice for dispose,
                    // so the two must change together.
                    if (action->init) {
                        action->init->init(m_window.get());
                    } else if (action->partAction) {
                        action->partAction->init(m_window.get());
                    }
                } catch (...) {
                    services::ReportFailure(kActionFailed + services::CurrentExceptionText());
                }
                // Reached also when init threw: the action stays available and Shutdown still
                // disposes it.
                m_actions.push_back(std::move(action));
            }
        }
    }
}

CBillEditor* CWorkbench::OpenBillProject(const CString& path, CString* error) {
    const auto fail = [&](const CString& reason) -> CBillEditor* {
        if (error) {
            *error = reason;
        }
        ShowError(kOpenCaption, reason);
        return nullptr;
    };
    if (m_shutDown) {
        return nullptr;
    }
    OpenWindow();
    if (refhost::model::COpenFileRegistry::IsOpen(path)) {
        return fail(kAlreadyOpen + path);
    }
    // Locked before it is read, so a save this process did not finish is finished or undone
    // by nobody else; also when only its intent record is there (a save as killed before the
    // bill took its new name).
    const CString canonical = refhost::model::CanonicalFilePath(path);
    const bool lockedFirst = orvane::commkit::CFileToolkit::FileExist(canonical) ||
                             orvane::commkit::CFileToolkit::FileExist(CString::FromUtf8(
                                 refhost::model::CPairCommit::RecordPathOf(canonical)));
    CString locked;
    CString lockNotice;
    CString readOnly;
    if (lockedFirst) {
        if (!refhost::model::COpenFileRegistry::Register(canonical, &locked, &lockNotice,
                                                         &readOnly)) {
            return fail(locked);
        }
        if (!lockNotice.IsEmpty()) {
            orvane::commkit::CBLog::WriteLog(kHostLogType, lockNotice);
        }
        // Only the lock's holder may finish or undo a save nobody else is making.
        if (const CString recovered =
                readOnly.IsEmpty() ? refhost::model::CPairCommit::Recover(canonical) : CString();
            !recovered.IsEmpty()) {
            orvane::commkit::CBLog::WriteLog(kHostLogType, recovered);
        }
    }
    auto project = std::make_unique<refhost::model::CBillProject>();
    if (!project->OpenProjectFile(path, CString(), 0, 0)) {
        if (lockedFirst) {
            refhost::model::COpenFileRegistry::Unregister(canonical);
        }
        return fail(project->GetLastError());
    }
    if (!lockedFirst &&
        !refhost::model::COpenFileRegistry::Register(project->GetFilePath(), &locked)) {
        return fail(locked);
    }
    project->SetReadOnly(readOnly);
    CLinkedEstimate linked = FindLinkedEstimate(*project, GetBillEditors());
    const int id = m_services->ProjectIds().AssignProjectId(project->GetProjectIdentifier());
    const bool gsToBill = IsGsToBillProject(project.get());
    auto editor = std::make_shared<CBillEditor>(*this, std::move(project), std::move(linked.link),
                                                id, m_mainShell.get());
    // The plug-in stays silent about its link; the log says why there is none.
    const auto notLinked = [&](const CString& reason) {
        editor->SetEstimateLinkError(reason);
        orvane::commkit::CBLog::WriteLog(kHostLogType, kEstimateNotLinked +
                                                           editor->Project().GetFilePath() +
                                                           kEstimateNotLinkedReason + reason);
    };
    if (gsToBill && editor->LinkedEstimatePath().IsEmpty()) {
        notLinked(linked.error);
    }
    m_editors.push_back(editor);
    LayOutEditor(*editor);
    if (m_dropRegistrar) {
        m_dropRegistrar->Register(editor->GetBillView());
    }
    m_window->Page().PartService().FirePartOpened(editor.get());
    m_services->SoftwareListeners().RaiseEvent(services::kEventProjectOpened,
                                               editor->GetBillProject());
    // The plug-in has just read the estimate; the host reads its own copy only when it is needed,
    // so a file that does not open is known from the plug-in's read.
    if (const CString path = editor->LinkedEstimatePath(); gsToBill && !path.IsEmpty()) {
        if (const CString error = refhost::model::CBillProject::LastReadError(path);
            !error.IsEmpty()) {
            notLinked(error);
        }
    }
    ActivateEditor(*editor);
    return editor.get();
}

bool CWorkbench::SaveEditor(CBillEditor& editor) {
    return SavePair(editor, CString(), CString());
}

bool CWorkbench::SavePair(CBillEditor& editor, const CString& bill, const CString& estimate) {
    // The bill's bytes are on disk beside its file before the listeners save what goes with it
    // (the plug-in its estimate, staged by the commit); all are replaced together, and only
    // when none of the listeners failed: so neither file holds an entry that the other lacks.
    refhost::model::CBillProject& project = editor.Project();
    refhost::model::CPairCommit commit(project);
    if (!estimate.IsEmpty()) {
        commit.Redirect(editor.LinkedEstimatePath(), estimate);
    }
    if (!project.PrepareSave(bill)) {
        ShowError(kSaveCaption, kSaveFailed + project.GetLastError());
        return false;
    }
    if (!m_services->SoftwareListeners().RaiseEvent(services::kEventBeforeSave,
                                                    editor.GetBillProject())) {
        // The listener's failure has been reported and logged.
        commit.Discard();
        return false;
    }
    if (CString error; !commit.Commit(error)) {
        ShowError(kSaveCaption, kSaveFailed + error);
        return false;
    }
    editor.UpdateState(false);
    return true;
}

bool CWorkbench::SaveEditorAs(CBillEditor& editor, const CString& path, CString* error) {
    using refhost::model::COpenFileRegistry;
    const CString bill = refhost::model::CanonicalFilePath(path);
    const CString oldBill = editor.Project().GetFilePath();
    const CString oldEstimate = editor.LinkedEstimatePath();
    CString estimate;
    if (!oldEstimate.IsEmpty()) {
        const CString name = orvane::commkit::CFileToolkit::GetFileName(bill);
        const CString oldName = orvane::commkit::CFileToolkit::GetFileName(oldEstimate);
        const int billDot = name.ReverseFind(L'.');
        const int estimateDot = oldName.ReverseFind(L'.');
        estimate = orvane::commkit::CFileToolkit::GetFileDirectory(bill) +
                   (billDot > 0 ? name.Left(billDot) : name) +
                   (estimateDot >= 0 ? oldName.Mid(estimateDot) : CString());
    }
    const auto refuse = [&](const CString& reason) {
        if (error) {
            *error = reason;
        }
        return false;
    };
    for (const CString& taken : {bill, estimate}) {
        if (!taken.IsEmpty() &&
            (orvane::commkit::CFileToolkit::FileExist(taken) || COpenFileRegistry::IsOpen(taken))) {
            return refuse(L"\"" + taken + L"\" exists; save under a name that is not taken");
        }
    }
    if (bill == estimate) {
        return refuse(L"the bill and its estimate would have one name");
    }
    CString locked;
    if (!COpenFileRegistry::Register(bill, &locked)) {
        return refuse(locked);
    }
    const CString previousLink =
        estimate.IsEmpty()
            ? CString()
            : refhost::model::RelinkEstimate(editor.Project(),
                                             orvane::commkit::CFileToolkit::GetFileName(estimate));
    if (!SavePair(editor, bill, estimate)) {
        if (!estimate.IsEmpty()) {
            refhost::model::RelinkEstimate(editor.Project(), previousLink);
        }
        COpenFileRegistry::Unregister(bill);
        return false;
    }
    COpenFileRegistry::Unregister(oldBill);
    if (!estimate.IsEmpty()) {
        editor.Relink(estimate);
    }
    return true;
}

// Closes in an order that lets listeners work on a living project: event, undo history,
// deactivation, area, controller, then the list and the part event. An editor that is not in the
// list, such as one closed already, is ignored.
void CWorkbench::CloseEditor(CBillEditor& editor) {
    const auto it = std::find_if(m_editors.begin(), m_editors.end(),
                                 [&](const auto& open) { return open.get() == &editor; });
    if (it == m_editors.end()) {
        return;
    }
    // Keeps the editor and its project alive to the end of the method, since erasing it from the
    // list may drop the last other owner.
    const std::shared_ptr<CBillEditor> keep = *it;
    ZjQdProjectLib::IBillProject* project = editor.GetBillProject();
    m_services->SoftwareListeners().RaiseEvent(services::kEventBeforeClose, project);
    m_services->SoftwareListeners().DestroyHistory(project);
    const bool wasActive = m_active == &editor;
    if (wasActive) {
        Deactivate(editor);
        // Cleared after Deactivate, so that the ActivateEditor call below does not deactivate this
        // editor a second time.
        m_active = nullptr;
        // The panels are destroyed before the controller they were built with is erased below.
        m_area->Build(nullptr);
    }
    m_controllers.erase(project);
    // Searched again instead of using the earlier iterator, which would be invalid if the list had
    // changed during the events raised since.
    m_editors.erase(std::find(m_editors.begin(), m_editors.end(), keep));
    m_window->Page().PartService().FirePartClosed(&editor);
    if (m_dropRegistrar) {
        m_dropRegistrar->Revoke(editor.GetBillView());
    }
    refhost::model::COpenFileRegistry::Unregister(editor.Project().GetFilePath());
    // With A, B and C open and C active, closing C activates B. Closing A instead leaves C active
    // and its area untouched.
    if (wasActive && !m_editors.empty()) {
        ActivateEditor(*m_editors.back());
    } else if (wasActive) {
        // No editor is left, so the services are given a null project and stop referring to the
        // one about to go.
        FollowActiveEditor();
    }
}

void CWorkbench::Deactivate(CBillEditor& editor) {
    m_window->Page().PartService().FirePartDeactivated(&editor);
    editor.EditorDeactivated();
}

// The old editor is deactivated in full before the new one becomes active. The services follow
// next, so that the editor's own activation and the part listeners already see the new project as
// active. The area is built last.
void CWorkbench::ActivateEditor(CBillEditor& editor) {
    if (m_active == &editor) {
        return;
    }
    if (m_active) {
        Deactivate(*m_active);
    }
    m_active = &editor;
    FollowActiveEditor();
    editor.EditorActivated();
    m_window->Page().PartService().FirePartActivated(&editor);
    m_area->Build(&editor);
}

// Points the undo history and the conversion service at the active editor's project, or at null.
// It must run after each change of m_active.
void CWorkbench::FollowActiveEditor() {
    ZjQdProjectLib::IBillProject* project = m_active ? m_active->GetBillProject() : nullptr;
    m_services->SoftwareListeners().SetActiveProject(project);
    CBillEditor* active = m_active;
    // The estimate is handed over as a function, so it is fetched only when a conversion asks for
    // it. The function holds a plain editor pointer; CloseEditor replaces it before letting the
    // editor go.
    m_services->Conversion().SetConvertContext(
        project, [active]() { return active ? active->LinkedEstimate() : nullptr; });
}

// Works on the project last given to SetActiveProject. The views and the state are refreshed even
// when there was nothing to undo; Redo does the same.
bool CWorkbench::Undo() {
    if (!m_active) {
        return false;
    }
    const bool undone = m_services->SoftwareListeners().Undo();
    m_active->RefreshViews();
    m_active->UpdateState(false);
    return undone;
}

bool CWorkbench::Redo() {
    if (!m_active) {
        return false;
    }
    const bool redone = m_services->SoftwareListeners().Redo();
    m_active->RefreshViews();
    m_active->UpdateState(false);
    return redone;
}

bool CWorkbench::ShowUnconvertedComponents() {
    if (!m_active) {
        return false;
    }
    m_services->SoftwareListeners().RaiseEvent(services::kEventShowUnconverted,
                                               m_active->GetBillProject());
    return true;
}

// Ignored for an editor the area does not show, because its area is built afresh on activation.
// With onlyState the existing panels stay and just their tabs are shown or hidden.
void CWorkbench::RefreshArea(CBillEditor& editor, bool onlyState) {
    if (m_area->GetEditor() != &editor) {
        return;
    }
    if (onlyState) {
        m_area->ApplySettings();
    } else {
        m_area->Build(&editor);
    }
}

void CWorkbench::DisciplineChanged(CBillEditor& editor) {
    if (m_active == &editor) {
        m_area->Build(&editor);
    }
}

// Created on first request and kept until CloseEditor erases it, so the settings text outlasts
// rebuilds of the area. The reference must not be kept beyond that.
CSettingsController& CWorkbench::ControllerFor(ZjQdProjectLib::IBillProject* project) {
    std::unique_ptr<CSettingsController>& controller = m_controllers[project];
    if (!controller) {
        controller = std::make_unique<CSettingsController>();
    }
    return *controller;
}

bool CWorkbench::HasController(ZjQdProjectLib::IBillProject* project) const {
    // Uses count because operator[] would insert an entry by merely asking.
    return m_controllers.count(project) > 0;
}

std::vector<rcp::Interface::IAction*> CWorkbench::GetGlobalActions() const {
    std::vector<rcp::Interface::IAction*> actions;
    for (const auto& action : m_actions) {
        actions.push_back(action->action);
    }
    return actions;
}

std::vector<CMenuItem> CWorkbench::GetMenuItems() const {
    std::vector<CMenuItem> items;
    if (!m_active) {
        return items;
    }
    const CString menu = m_active->GetActionMenu();
    for (const auto& bundle : m_bundles) {
        for (const refhost::CManifestActionSet& set : bundle->GetManifest().actionSets) {
            for (const refhost::CManifestAction& entry : set.actions) {
                const int slash = entry.menubarPath.Find(kMenuSeparator);
                if ((slash < 0 ? entry.menubarPath : entry.menubarPath.Left(slash)) != menu) {
                    continue;
                }
                CMenuItem item{entry.menubarPath, entry.label, nullptr, set.label};
                for (const auto& action : m_actions) {
                    if (action->id == entry.id) {
                        item.action = action->action;
                    }
                }
                items.push_back(item);
            }
        }
    }
    return items;
}

// Everything made by plug-in code must be gone before its library is unloaded: editors and panels
// first, then the actions, then the bundles. A throwing dispose or Stop is reported and the rest
// goes on.
void CWorkbench::Shutdown() {
    if (m_shutDown) {
        return;
    }
    // Each close removes the last editor and, if that was the active one, activates the next, so
    // that editor is active when its own closing event is raised.
    while (!m_editors.empty()) {
        CloseEditor(*m_editors.back());
    }
    m_area->Clear();
    m_services->SoftwareListeners().DestroyAllHistories();
    // Set only after the editors are closed and before the plug-ins are called to dispose, so from
    // there on they can open no project, window or bundle.
    m_shutDown = true;
    for (const auto& action : m_actions) {
        if (action->listener) {
            m_window->Page().PartService().removePartListener(action->listener);
        }
        try {
            if (action->init) {
                action->init->dispose();
            } else if (action->partAction) {
                action->partAction->dispose();
            }
        } catch (...) {
            services::ReportFailure(kActionFailed + services::CurrentExceptionText());
        }
    }
    // A second loop, so that no action object is deleted until all have been disposed. Listener
    // and object may both run plug-in code when destroyed, so they go while the libraries are
    // still loaded.
    for (auto& action : m_actions) {
        action->listener.reset();
        action->object.reset();
    }
    m_actions.clear();
    // All bundles are stopped, in the order they were added, before the first is unloaded.
    for (const auto& bundle : m_bundles) {
        try {
            bundle->Stop();
        } catch (...) {
            services::ReportFailure(kBundleStopFailed + services::CurrentExceptionText());
        }
    }
    // Each bundle deletes its activator, then unloads its library.
    while (!m_bundles.empty()) {
        // Taken from the back, so the bundle added last is unloaded first.
        m_bundles.pop_back();
    }
    m_windowOpen = false;
    if (m_mainShell->isOpen()) {
        m_mainShell->close();
    }
}

} // namespace refhost::workbench
