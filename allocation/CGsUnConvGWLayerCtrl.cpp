// One tab of the unconverted-component dialog: a component's sub-items and installed materials.
#include "CGsUnConvGWLayerCtrl.h"

#include "AllocationListConfig.h"
#include "AllocationTexts.h"
#include "CGsUnConvGWControlStyle.h"
#include "CGsUnConvGWDataAdapter.h"
#include "CGsUnConvGWWastAdapter.h"
#include "CGsUnConvInputLayer.h"
#include "FormPlacement.h"
#include "model/IGroupwareComponent.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/CListCtrlEditConfig.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/layout/FillLayout.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Splitter.h"

using namespace rcp::swt;
using plinthar::listctrl::AtlStandardTreeListCtrl;

namespace {
// Shows one component's working copy as two lists in a splitter: its sub-items in the first pane,
// the materials of the selected sub-item in the second. Selecting a sub-item refills the material
// list, and a cell action on a sub-item row starts Apportion. That step gathers bill sub-items
// into m_offeredSubItems and opens the set-allocation dialog on them. The rows are owned by this
// page while the lists hold plain pointers to them, so each refill has to replace rows in a fixed
// order.
constexpr int kUpperPanePercent = 60;
}

CGsUnConvGWLayerCtrl::CGsUnConvGWLayerCtrl(widgets::Composite* parent,
                                           IGroupwareComponent* workingCopy, ComponentList& offered,
                                           OwnedComponentList& billCopies)
    : Composite(parent, SWT::NONE), m_workingCopy(workingCopy), m_offered(offered),
      m_billCopies(billCopies) {}

CGsUnConvGWLayerCtrl::~CGsUnConvGWLayerCtrl() {
    // m_paramList is null if createWidget never ran. Otherwise the listeners are detached while
    // both the list and the agents are still alive.
    if (m_paramList) {
        m_paramList->removeListCtrlListener(&m_listAgent);
        m_paramList->removeSelectionListener(&m_selectionAgent);
    }
}

void CGsUnConvGWLayerCtrl::createWidget() {
    // A second call would rebuild the panes and register the listeners again, so it returns early.
    if (isCreated()) {
        return;
    }
    Composite::createWidget();
    setLayout(std::make_unique<layout::FillLayout>());
    m_splitter = std::make_unique<widgets::Splitter>(this, SWT::HORIZONTAL);
    m_splitter->createWidget();
    m_splitter->setRatio(kUpperPanePercent);
    CreatePane(0, kParamPaneTitle, m_paramLabel, m_paramList);
    CreatePane(1, kMaterialPaneTitle, m_materialLabel, m_materialList);
    // Attached before the list is filled and row 0 selected, so that a selection event raised by
    // SelectItem reaches widgetSelected and fills the material list.
    m_paramList->addListCtrlListener(&m_listAgent);
    m_paramList->addSelectionListener(&m_selectionAgent);

    m_config = LoadAllocationListConfig();
    // Without a configuration the lists keep their default styles but are still filled. m_config
    // is declared ahead of the lists and so outlives them, along with the style definitions they
    // were given.
    if (m_config) {
        // The style name is built from the component's category, so the columns can differ from
        // tab to tab.
        m_paramList->SetStyleDefine(m_config->GetStyleDefine(CString::Formatted(
            kUnConvListStyleFormat, m_workingCopy ? m_workingCopy->GetCategory() : CString())));
        m_paramList->SetControlStyle(std::make_unique<CGsUnConvGWControlStyle>());
        m_materialList->SetStyleDefine(m_config->GetStyleDefine(kMaterialListStyle));
    }
    FillParamList();
    m_paramList->SelectItem(0);
}

// Fills the caller's label and list pointers, which lets createWidget use it for both panes. The
// title takes pixels 5 to 25 and the list starts at 30.
void CGsUnConvGWLayerCtrl::CreatePane(int index, const CString& title,
                                      std::unique_ptr<widgets::Label>& label,
                                      std::unique_ptr<AtlStandardTreeListCtrl>& list) {
    widgets::Composite* pane = m_splitter->getPane(index);
    pane->setLayout(std::make_unique<layout::FormLayout>());
    label = std::make_unique<widgets::Label>(pane, SWT::NONE);
    label->createWidget();
    label->setText(title);
    label->setLayoutData(FormPlacement({0, 5}, {0, 25}, {0, 5}, {0, 100}));
    list = std::make_unique<AtlStandardTreeListCtrl>(pane, SWT::BORDER);
    list->createWidget();
    list->setLayoutData(FormPlacement({0, 30}, {100, -5}, {0, 5}, {100, -5}));
}

void CGsUnConvGWLayerCtrl::FillParamList() {
    auto rows = std::make_unique<CGsUnConvGWDataAdapters>(m_workingCopy);
    // The list receives the new rows before the assignment below frees the old ones; the other
    // order would leave it pointing at deleted rows for a moment.
    m_paramList->SetDatas(rows.get());
    m_paramRows = std::move(rows);
}

void CGsUnConvGWLayerCtrl::FillMaterialList() {
    m_materialList->DeleteAllItems();
    // The cast gives null for null item data or a row of another type. The material rows are then
    // built from a null sub-item, which yields an empty list.
    auto* row = dynamic_cast<CGsUnConvGWDataAdapter*>(
        m_paramList->GetItemData(m_paramList->GetSelectedItem()));
    auto rows = std::make_unique<CGsUnConvGWWastAdapters>(row ? row->GetSubItem() : nullptr);
    m_materialList->SetDatas(rows.get());
    m_materialRows = std::move(rows);
    // An empty material list has no row 0 to select.
    if (m_materialList->GetItemCount() > 0) {
        m_materialList->SelectItem(0);
    }
}

void CGsUnConvGWLayerCtrl::widgetSelected(event::SelectionEvent& event) {
    if (event.widget == m_paramList.get()) {
        FillMaterialList();
    }
}

void CGsUnConvGWLayerCtrl::handleListEvent(event::AtlListCtrlEvent& event) {
    if (event.type != SWT::AtlListCtrlCellAction) {
        return;
    }
    // The sub-item comes from the list's selected row; the row carried by the event is not
    // consulted.
    auto* row = dynamic_cast<CGsUnConvGWDataAdapter*>(
        m_paramList->GetItemData(m_paramList->GetSelectedItem()));
    if (row) {
        Apportion(row->GetSubItem());
    }
}

void CGsUnConvGWLayerCtrl::Apportion(BillGroupwareLib::ISubGroupwareItem* subItem) {
    // Checked before anything is offered, so a click on a finished sub-item leaves the shared
    // lists and m_offeredSubItems unchanged.
    if (IsAllocationFinished(m_workingCopy, subItem)) {
        MessageBoxW(0, kAlreadyCompleteMessage, kHintCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Has to precede the collection step, which looks for candidates in m_tabCopies.
    OfferBillComponents(m_workingCopy, m_offered, m_billCopies, m_tabCopies);
    // Replaced on every click and kept as a member because the dialog below holds a reference to
    // it, not a copy; it must not be reassigned while that dialog is open.
    m_offeredSubItems = CollectOfferedSubItems(m_workingCopy, subItem, m_tabCopies);
    if (m_offeredSubItems.empty()) {
        MessageBoxW(0, kNoBillComponentMessage, kHintCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CGsUnConvInputLayer dialog(getShell(), subItem, m_offeredSubItems, m_workingCopy, m_tabCopies,
                               m_offered);
    dialog.open();
}
