// The bill editor: one open bill project with its pages, located node, input target and log.
#pragma once

#include "refhost/vendrel/workbench/CEditorInput.h"
#include "refhost/vendrel/workbench/CEstimateLink.h"
#include "refhost/vendrel/workbench/CPartService.h"
#include "refhost/vendrel/workbench/ProjectLog.h"
#include "vendrel/workbench/AtlMultiPageEditor.h"
#include "vendrel/workbench/IBillEditorPart.h"
#include "vendrel/workbench/IMainModule.h"

#include <memory>
#include <vector>

namespace ZjQdProjectLib {
class IItemLayerNode;
}
namespace refhost::model {
class CBillProject;
}
namespace refhost::services {
class CResourceInputTarget;
}
namespace rcp::swt::widgets {
class Composite;
}

namespace refhost::workbench {

class CWorkbench;
class CEditorPage;
class CBillPage;
class CBillView;

// Made and destroyed by the workbench only; the editor owns its project and the host's own read
// of the linked estimate project. Its editor module is the editor itself.
class CBillEditor : public rcp::application::AtlMultiPageEditor,
                    public rcp::Interface::IBillEditorPart,
                    public Bill_Rcp::Service_Rcp::IEditorModule {
public:
    static constexpr int kBillPageIndex = 0;

    CBillEditor(CWorkbench& workbench, std::unique_ptr<refhost::model::CBillProject> project,
                CEstimateLink estimateLink, int projectId, rcp::swt::widgets::Composite* parent);
    ~CBillEditor() override;

    // IWorkbenchPart, IEditorPart, MultiPageEditorPart, AtlMultiPageEditor.
    CString getTitle() const override;
    rcp::Interface::IEditorInput* GetEditorInput() const override;
    rcp::Interface::IPartService* getPartService() override { return &m_pageService; }
    int GetPageCount() const override;
    rcp::Interface::IWorkbenchPart* GetPageAt(int index) const override;
    bool isDirty() const override;
    // The workbench's SaveEditor: a failed save is reported and leaves the editor dirty.
    void doSave(rcp::Interface::IProgressMonitor* monitor) override;

    // IBillEditorPart.
    ZjQdProjectLib::IBillProject* GetBillProject() const override;
    int GetActiveIndex() const override { return m_activeIndex; }
    void SetActiveIndex(int index) override;
    rcp::Interface::IWorkbenchPart* GetActivePagePart() const override;
    void RefreshViews() override;
    void UpdateState(bool modified) override;
    ZjQdProjectLib::IBillNode* GetLocatedNode() const override { return m_located; }
    ZjQdProjectLib::IItemBillNode* GetCurrentBillItem() const override;

    // IEditorModule: with `onlyState` the shown area's tabs follow the settings text again
    // (no settings event); otherwise the area is built anew. Only the active editor's area shows.
    void Refresh(bool onlyState) override;

    // The refhost's side.
    refhost::model::CBillProject& Project() const { return *m_project; }
    // The linked estimate's file (empty without a link), and the host's own read of it, made
    // on the first call (null when it does not open).
    CString LinkedEstimatePath() const { return m_estimateLink.GetFilePath(); }
    refhost::model::CBillProject* LinkedEstimate() const { return m_estimateLink.Project(); }
    // Why an estimate-to-bill project has no linked estimate (naming the file); empty when it
    // has one or is no such project.
    const CString& GetEstimateLinkError() const {
        return m_estimateLinkError.IsEmpty() ? m_estimateLink.GetError() : m_estimateLinkError;
    }
    // The link after the bill was saved with its estimate under new names.
    void Relink(const CString& estimatePath) {
        m_estimateLink = CEstimateLink(estimatePath);
        m_estimateLinkError.Empty();
    }
    // Drops the link for that reason.
    void SetEstimateLinkError(const CString& reason) {
        m_estimateLinkError = reason;
        m_estimateLink = CEstimateLink();
    }
    // Moves the located node (a layer or bill item of this project, or null); tells the
    // command observers and, when it moves to another discipline, rebuilds the active area.
    void SetLocatedNode(ZjQdProjectLib::IBillNode* node);
    // The first layer or bill item with that code, depth first; null when none.
    ZjQdProjectLib::IBillNode* FindNodeByCode(const CString& code) const;
    // The top-level layer of the located node, else the project's first top-level layer.
    ZjQdProjectLib::IItemLayerNode* GetDisciplineRoot() const;
    CBillView& GetBillView() const;
    CBillPage& GetBillPage() const;
    refhost::services::CResourceInputTarget& GetInputTarget() const { return *m_target; }
    // The menu whose action set this editor shows ("quantitymenu", "xlquantitymenu",
    // "dlxlquantitymenu"), from the header's "清单分类".
    CString GetActionMenu() const;

    const std::vector<CProjectLogEntry>& GetLog() const { return m_log; }
    void AppendLog(CProjectLogEntry entry) { m_log.push_back(std::move(entry)); }

    CWorkbench& Workbench() const { return m_workbench; }
    // The workbench's calls when the editor becomes (in)active.
    void EditorActivated();
    void EditorDeactivated();
    rcp::swt::widgets::Composite* GetControl() const { return m_control.get(); }

private:
    CEditorPage& PageAt(int index) const { return *m_pages[index]; }

    CWorkbench& m_workbench;
    std::unique_ptr<refhost::model::CBillProject> m_project;
    mutable CEstimateLink m_estimateLink;
    CString m_estimateLinkError;
    CEditorInput m_input;
    CPartService m_pageService;
    std::unique_ptr<rcp::swt::widgets::Composite> m_control;
    std::vector<std::unique_ptr<CEditorPage>> m_pages;
    int m_activeIndex = kBillPageIndex;
    ZjQdProjectLib::IBillNode* m_located = nullptr;
    std::unique_ptr<refhost::services::CResourceInputTarget> m_target;
    std::vector<CProjectLogEntry> m_log;
};

} // namespace refhost::workbench
