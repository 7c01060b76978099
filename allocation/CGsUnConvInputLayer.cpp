// The set-allocation dialog: tick bill sub-items to apportion one unconverted sub-item.
#include "CGsUnConvInputLayer.h"

#include "AllocationListConfig.h"
#include "AllocationRecords.h"
#include "AllocationTexts.h"
#include "CGsUnConvInputAdapter.h"
#include "ConvertServiceAccess.h"
#include "FormPlacement.h"
#include "ResolveConfigPath.h"
#include "SharedKeys.h"
#include "SortLevels.h"
#include "model/CPluginToolkit.h"
#include "model/IBillProject.h"
#include "model/IGsToBillConvertService.h"
#include "model/ISubGroupwareItem.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/CListCtrlEditConfig.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"

#include <algorithm>

using namespace rcp::swt;
using BillGroupwareLib::ISubGroupwareItem;

namespace {

// Lists the offered bill sub-items for one unconverted sub-item and turns ticks into allocator
// calls. FillRows creates the rows, gives each a sort key and shows them in descending key order.
// An edit passes beforeModify, which may veto it using m_remaining, and then afterModify, which
// allocates or withdraws and refreshes the remaining count. The sub-items and component lists
// belong to the caller and are changed in place, so the results are still there after this dialog
// closes.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Each step of the chain may be null; the result is then an empty string, which is passed on to
// ReadSortLevels like any other standard.
CString BillStandard() {
    IGsToBillConvertContext* context = GetActiveConvertContext();
    ZjQdProjectLib::IBillProject* project = context ? context->GetBillProject() : nullptr;
    ZjQdProjectLib::IProjectHeader* header = project ? project->GetProjectHeader() : nullptr;
    return header ? header->GetAttribute(kBillSpecificationAttribute, CString()) : CString();
}

CString SortConfigPath() {
    return ResolveConfigPath(bill::toolkit::CConfigToolkit::GetSysAssistDir() + kConfigFolder +
                             kSortConfigFile);
}

} // namespace

// The three lists are kept as references, so the caller's lists must outlive the dialog and they
// show its changes directly.
CGsUnConvInputLayer::CGsUnConvInputLayer(widgets::Shell* parentShell, ISubGroupwareItem* subItem,
                                         SubItemList& offered, IGroupwareComponent* component,
                                         ComponentList& tabCopies, ComponentList& offeredComponents)
    : CMyTitleDialogImpl(parentShell), m_subItem(subItem), m_offered(offered),
      m_component(component), m_tabCopies(tabCopies), m_offeredComponents(offeredComponents),
      m_defaultLevel(kDefaultSortLevel) {
    SetTitle(kInputLayerTitle);
    SetSubTitle(kInputLayerSubTitle);
}

CGsUnConvInputLayer::~CGsUnConvInputLayer() {
    // The list exists only if createDialogArea ran. The agent is detached here while both are
    // still alive.
    if (m_list) {
        m_list->removeModifyListener(&m_modifyAgent);
    }
}

void CGsUnConvInputLayer::createDialogArea(widgets::Composite* parent) {
    getShell()->setText(kInputLayerShellText);
    parent->setLayout(std::make_unique<layout::FormLayout>());

    m_nameLabel = std::make_unique<widgets::Label>(parent, SWT::NONE);
    m_nameLabel->createWidget();
    m_nameLabel->setLayoutData(FormPlacement({0, 5}, {0, 25}, {0, 10}, {0, 200}));
    m_nameLabel->setForeground(kRed);
    m_nameLabel->setText(CString::Formatted(kNameLabelFormat,
                                            m_subItem ? m_subItem->GetComponentType() : CString()));

    m_remainingLabel = std::make_unique<widgets::Label>(parent, SWT::NONE);
    m_remainingLabel->createWidget();
    m_remainingLabel->setLayoutData(FormPlacement({0, 5}, {0, 25}, {100, -150}, {100, -10}));
    m_remainingLabel->setForeground(kRed);

    m_list = std::make_unique<plinthar::listctrl::AtlStandardTreeListCtrl>(parent, SWT::BORDER);
    m_list->createWidget();
    m_list->setLayoutData(FormPlacement({0, 30}, {100, -35}, {0, 5}, {100, -5}));
    m_list->addModifyListener(&m_modifyAgent);

    m_closeButton = std::make_unique<widgets::Button>(parent, SWT::PUSH);
    m_closeButton->createWidget();
    m_closeButton->setLayoutData(FormPlacement({100, -30}, {100, -5}, {100, -85}, {100, -15}));
    m_closeButton->setText(kCloseButtonText);
    m_closeButton->addSelectionListener(this);

    // Loaded before FillRows so the columns are defined when the rows arrive. Without a
    // configuration the list is still filled, but afterModify cannot name the edited column and
    // ignores every edit.
    m_config = LoadAllocationListConfig();
    if (m_config) {
        m_list->SetStyleDefine(m_config->GetStyleDefine(BillListStyleName()));
    }
    FillRows();
}

// Used both to style the list and to look up a column in afterModify. The two must agree, or a
// column index would be resolved against a different layout.
CString CGsUnConvInputLayer::BillListStyleName() const {
    return CString::Formatted(kBillListStyleFormat,
                              m_subItem ? m_subItem->GetComponentType() : CString());
}

void CGsUnConvInputLayer::UpdateRemaining() {
    CString label;
    // ComputeRemaining writes m_remaining and the label text through its parameters. If it reports
    // failure, the label keeps its previous text.
    if (ComputeRemaining(m_component, m_subItem, m_remaining, label) && m_remainingLabel) {
        m_remainingLabel->setText(label);
    }
}

void CGsUnConvInputLayer::FillRows() {
    UpdateRemaining();
    std::vector<std::unique_ptr<CGsUnConvInputAdapter>> rows;
    for (ISubGroupwareItem* billSubItem : m_offered) {
        rows.push_back(std::make_unique<CGsUnConvInputAdapter>(billSubItem, m_subItem));
    }
    const std::map<CString, CString> levels = ReadSortLevels(
        SortConfigPath(), BillStandard(), m_subItem ? m_subItem->GetComponentType() : CString());
    for (auto& row : rows) {
        ISubGroupwareItem* billSubItem = row->GetBillSubItem();
        const auto level =
            billSubItem ? levels.find(billSubItem->GetComponentType()) : levels.end();
        row->SetSortKey(MakeSortKey(level != levels.end() ? level->second : m_defaultLevel,
                                    BillBaseCountText(billSubItem)));
    }
    if (rows.size() >= 2) {
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a->GetSortKey() > b->GetSortKey();
        });
    }
    m_list->ClearSelection();
    std::vector<plinthar::listctrl::IStandardData*> shown;
    for (auto& row : rows) {
        shown.push_back(row.get());
    }
    m_list->SetRootItems(shown);
    // The old rows go only once the list no longer shows them.
    m_rows = std::move(rows);
}

// Runs ahead of the edit and judges it by the m_remaining left by the last UpdateRemaining, which
// is why each handled edit ends by refreshing that value.
void CGsUnConvInputLayer::beforeModify(event::AtlListCtrlEvent& event) {
    auto* row =
        m_list ? dynamic_cast<CGsUnConvInputAdapter*>(m_list->GetItemData(event.row)) : nullptr;
    if (IsTickAllowed(m_component, row ? row->GetBillSubItem() : nullptr, event.text,
                      m_remaining)) {
        return;
    }
    // Clearing doit is what cancels the edit; the message only explains it.
    event.doit = false;
    MessageBoxW(GetActiveWindow(), kCapTickRefusedMessage, kEnterComponentCaption,
                MB_OK | MB_ICONINFORMATION);
}

void CGsUnConvInputLayer::afterModify(event::AtlListCtrlEvent& event) {
    const plinthar::listctrl::CListStyleDefine* style =
        m_config ? m_config->GetStyleDefine(BillListStyleName()) : nullptr;
    // The column is recognised by its configured name, not by a fixed index, so reordering columns
    // in the configuration does no harm.
    if (!style || style->GetColumnName(event.column) != kColumnAllocate) {
        return;
    }
    auto* row = dynamic_cast<CGsUnConvInputAdapter*>(m_list->GetItemData(event.row));
    ISubGroupwareItem* billSubItem = row ? row->GetBillSubItem() : nullptr;
    IUnConvAllocator* allocator = GetActiveUnConvAllocator();
    if (billSubItem && allocator) {
        // The new cell text decides the direction: a tick text allocates, anything else withdraws.
        if (IsTickText(event.text)) {
            allocator->AllocateToBillSubItem(m_component, m_subItem, m_tabCopies, billSubItem,
                                             m_offered);
            // The allocator was handed m_offered and the tab's copies, so rows and sort keys are
            // built anew. This frees the object behind row, which must not be used from here on.
            FillRows();
        } else {
            // Withdrawing keeps the existing rows and their order; only the remaining count is
            // refreshed afterwards.
            allocator->DeallocateFromBillSubItem(m_component, m_subItem, billSubItem,
                                                 m_offeredComponents);
        }
    }
    // Needed for the withdrawal path, because after a tick FillRows has already recomputed the
    // count.
    UpdateRemaining();
}

void CGsUnConvInputLayer::widgetSelected(event::SelectionEvent& event) {
    if (event.widget == m_closeButton.get()) {
        close();
    }
}

// The Close button arrives here through widgetSelected. The message is information only and cannot
// stop the closing: the base class is called either way and its result returned.
bool CGsUnConvInputLayer::close() {
    if (NeedsUsedUpMessage(m_component, m_subItem, m_offered)) {
        MessageBoxW(0, kAllBillComponentsUsedMessage, kHintCaption, MB_OK | MB_ICONINFORMATION);
    }
    return CMyTitleDialogImpl::close();
}
