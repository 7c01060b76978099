// The bill editor: pages, the located node, dirty state and its part in the workbench.
#include "refhost/vendrel/workbench/CBillEditor.h"

#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CBillProject.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CResourceInputTarget.h"
#include "refhost/vendrel/workbench/CBillPages.h"
#include "refhost/vendrel/workbench/CBillView.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "refhost/vendrel/workbench/MainWindowLayout.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Composite.h"

namespace refhost::workbench {

namespace {

using ZjQdProjectLib::IBillNode;
using ZjQdProjectLib::IItemBillNode;
using ZjQdProjectLib::IItemLayerNode;
using ZjQdProjectLib::IItemLayerNodeList;

// Ties one open bill project to its pages, its located node and the workbench. The constructor
// builds a hidden control, the two pages and the input target; EditorActivated() and
// EditorDeactivated() then show or hide the control and tell the active page and the part
// listeners. SetLocatedNode() moves the node from which the current bill item and the discipline
// root are derived. The editor owns the project, pages and control, while the located node is a
// plain pointer.
constexpr const wchar_t* kInfoPageTitle = L"工程信息";
constexpr const wchar_t* kBillKindAttribute = L"清单分类";

// Which menu (and so which action set) an editor shows, by the header's bill kind.
struct ActionMenuRow {
    const wchar_t* billKind;
    const wchar_t* menu;
};
constexpr ActionMenuRow kActionMenus[] = {
    {L"线路", L"xlquantitymenu"},
    {L"电缆线路", L"dlxlquantitymenu"},
};
constexpr const wchar_t* kOrdinaryMenu = L"quantitymenu";

// Declared ahead because the two searches call each other: a layer searches its child list, and
// the list searches each of its layers.
IBillNode* FindInLayer(IItemLayerNode* layer, const CString& code, int depth);

IBillNode* FindInList(IItemLayerNodeList* list, const CString& code, int depth) {
    // The model refuses files nested deeper than its limit; this bounds the walk the same way.
    constexpr int kMaxDepth = 256;
    // The child list of a top-level layer has depth 0, so lists down to depth 256 are searched and
    // deeper ones count as not found.
    if (!list || depth > kMaxDepth) {
        return nullptr;
    }
    for (int i = 0; i < list->GetCount(); ++i) {
        if (IBillNode* found = FindInLayer(list->GetNodeAt(i), code, depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

IBillNode* FindInLayer(IItemLayerNode* layer, const CString& code, int depth) {
    if (!layer) {
        return nullptr;
    }
    // The layer is tested first, then its bill items, then its child layers. If a code occurs more
    // than once, a layer wins over its own items, and those win over anything further down.
    if (layer->GetNodeCode() == code) {
        return layer;
    }
    ZjQdProjectLib::IBillItemList* items = layer->GetBillItemList();
    for (int i = 0; items && i < items->GetCount(); ++i) {
        auto* item = dynamic_cast<IItemBillNode*>(items->GetAt(i));
        if (item && item->GetCode() == code) {
            return item;
        }
    }
    return FindInList(layer->GetChildList(), code, depth);
}

} // namespace

// m_input reads the path through m_project, so the project must not be null and must stay declared
// before m_input: members are initialised in declaration order.
CBillEditor::CBillEditor(CWorkbench& workbench,
                         std::unique_ptr<refhost::model::CBillProject> project,
                         CEstimateLink estimateLink, int projectId,
                         rcp::swt::widgets::Composite* parent)
    : m_workbench(workbench), m_project(std::move(project)),
      m_estimateLink(std::move(estimateLink)), m_input(projectId, m_project->GetFilePath()),
      m_control(std::make_unique<rcp::swt::widgets::Composite>(parent, rcp::swt::SWT::NONE)) {
    m_control->createWidget();
    m_control->setBounds(0, 0, layout::kMainWidth, layout::kEditorHeight);
    m_control->setVisible(false);
    // Must be the first page: kBillPageIndex is 0, and GetBillPage() casts that entry to CBillPage
    // without checking its type.
    m_pages.push_back(std::make_unique<CBillPage>(*this, m_control.get()));
    m_pages.push_back(std::make_unique<CEditorPage>(kInfoPageTitle));
    m_pageService.SetActivePart(m_pages[kBillPageIndex].get());
    m_target = std::make_unique<refhost::services::CResourceInputTarget>(
        workbench.Services().SoftwareListeners(), *this);
}

CBillEditor::~CBillEditor() {
    // The pages' widgets are children of the editor's control: they go first.
    m_pages.clear();
    m_control.reset();
}

CString CBillEditor::getTitle() const {
    const CString path = m_project->GetFilePath();
    // ReverseFind gives -1 for a missing separator, so the larger result is the last separator of
    // either kind. In "a/b\c.x" they are at 1 and 3, and the title is "c.x"; a path with neither
    // is returned whole.
    const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

rcp::Interface::IEditorInput* CBillEditor::GetEditorInput() const {
    return const_cast<CEditorInput*>(&m_input);
}

int CBillEditor::GetPageCount() const {
    return static_cast<int>(m_pages.size());
}

rcp::Interface::IWorkbenchPart* CBillEditor::GetPageAt(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index].get() : nullptr;
}

bool CBillEditor::isDirty() const {
    return m_project->IsModified();
}

void CBillEditor::doSave(rcp::Interface::IProgressMonitor*) {
    if (m_workbench.SaveEditor(*this)) {
        m_workbench.TellPluginSave(*this);
    }
}

ZjQdProjectLib::IBillProject* CBillEditor::GetBillProject() const {
    return m_project.get();
}

void CBillEditor::SetActiveIndex(int index) {
    if (index < 0 || index >= GetPageCount()) {
        return;
    }
    // The old page and then the listeners are told before m_activeIndex changes, so during
    // deactivation GetActivePagePart() still returns the old page. Choosing the current index
    // again runs the whole cycle for the same page.
    CEditorPage& old = PageAt(m_activeIndex);
    old.PageDeactivated();
    m_pageService.FirePartDeactivated(&old);
    m_activeIndex = index;
    CEditorPage& now = PageAt(m_activeIndex);
    now.PageActivated();
    m_pageService.FirePartActivated(&now);
}

rcp::Interface::IWorkbenchPart* CBillEditor::GetActivePagePart() const {
    return &PageAt(m_activeIndex);
}

void CBillEditor::RefreshViews() {
    GetBillView().Refresh();
}

void CBillEditor::UpdateState(bool modified) {
    // Only a real modification reaches the project; the view's observers are notified in both
    // cases.
    if (modified) {
        m_project->NotifyDataChanged();
    }
    GetBillView().NotifyObservers();
}

ZjQdProjectLib::IItemBillNode* CBillEditor::GetCurrentBillItem() const {
    // Gives null when nothing is located or the located node is a layer.
    return dynamic_cast<IItemBillNode*>(m_located);
}

void CBillEditor::Refresh(bool onlyState) {
    m_workbench.RefreshArea(*this, onlyState);
}

void CBillEditor::SetLocatedNode(ZjQdProjectLib::IBillNode* node) {
    // Taken before m_located changes, because the root is derived from it. A move between nodes
    // under the same top-level layer compares equal below and does not report a new discipline.
    const IItemLayerNode* before = GetDisciplineRoot();
    m_located = node;
    GetBillView().Refresh();
    GetBillView().NotifyObservers();
    if (GetDisciplineRoot() != before) {
        m_workbench.DisciplineChanged(*this);
    }
}

ZjQdProjectLib::IBillNode* CBillEditor::FindNodeByCode(const CString& code) const {
    for (int i = 0; i < m_project->GetTopNodeCount(); ++i) {
        if (IBillNode* found = FindInLayer(m_project->GetTopNodeAt(i), code, 0)) {
            return found;
        }
    }
    return nullptr;
}

ZjQdProjectLib::IItemLayerNode* CBillEditor::GetDisciplineRoot() const {
    refhost::model::CItemLayerNode* layer = nullptr;
    // A bill item starts the climb from its layer, a layer from itself. For an item in layer C,
    // below B, below A, the loop ends at A.
    if (auto* item = dynamic_cast<refhost::model::CItemBillNode*>(m_located)) {
        layer = item->Layer();
    } else {
        layer = dynamic_cast<refhost::model::CItemLayerNode*>(m_located);
    }
    while (layer && layer->Parent()) {
        layer = layer->Parent();
    }
    if (layer) {
        return layer;
    }
    // Reached when the located node leads to no layer, as when nothing is located; a project
    // without top-level layers gives null.
    return m_project->GetTopNodeCount() > 0 ? m_project->GetTopNodeAt(0) : nullptr;
}

CBillPage& CBillEditor::GetBillPage() const {
    return static_cast<CBillPage&>(PageAt(kBillPageIndex));
}

CBillView& CBillEditor::GetBillView() const {
    return GetBillPage().GetView();
}

CString CBillEditor::GetActionMenu() const {
    const CString kind = m_project->GetProjectHeader()->GetAttribute(kBillKindAttribute);
    for (const ActionMenuRow& row : kActionMenus) {
        if (kind == row.billKind) {
            return row.menu;
        }
    }
    // Any kind without a row in the table, an empty one included, gets the ordinary menu.
    return kOrdinaryMenu;
}

void CBillEditor::EditorActivated() {
    m_control->setVisible(true);
    PageAt(m_activeIndex).PageActivated();
    m_pageService.FirePartActivated(&PageAt(m_activeIndex));
}

// Runs the steps of EditorActivated() backwards: listeners first, then the page, and the control
// is hidden last.
void CBillEditor::EditorDeactivated() {
    m_pageService.FirePartDeactivated(&PageAt(m_activeIndex));
    PageAt(m_activeIndex).PageDeactivated();
    m_control->setVisible(false);
}

} // namespace refhost::workbench
