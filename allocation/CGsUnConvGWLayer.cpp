// The unconverted-component dialog: one tab per unconverted component, OK records the work.
#include "CGsUnConvGWLayer.h"

#include "AllocationRecords.h"
#include "AllocationTexts.h"
#include "CGsUnConvGWLayerCtrl.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "Cmd_DivideUnConvGW.h"
#include "ComponentCopy.h"
#include "ConvertServiceAccess.h"
#include "FormPlacement.h"
#include "SharedKeys.h"
#include "model/IGroupwareComponent.h"
#include "model/IGsToBillConvertService.h"
#include "vendrel/services/ISoftwareListenerService.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"

using namespace rcp::swt;

namespace {

// Builds a modal dialog around private clones of the unconverted components in the active convert
// context. BuildTabs clones each component that it can and gives the clone to a tab page. All
// pages share m_offered and m_billCopies by reference, so bill components offered from one tab are
// visible to the others. Events from the tab folder and the two buttons arrive in widgetSelected
// through one agent. OK passes the sources, clones and shared lists to a divide command, while
// Cancel only sets its return code and closes.
constexpr Point kInitialSize{710, 560};
constexpr COLORREF kHintColour = RGB(255, 0, 0);
constexpr COLORREF kTabFolderBackground = RGB(240, 240, 240);

// Tabs whose category cannot be apportioned, and where to send the user instead.
struct TabHint {
    const wchar_t* category;
    const wchar_t* hint;
};
// ShowTabHint compares these categories with the tab's text for exact equality, so an entry works
// only while BuildTabs labels tabs with the unaltered category.
constexpr TabHint kTabHints[] = {
    {kFoundationProtectionCategory, kFoundationProtectionHint},
    {kTowerSignCategory, kTowerSignHint},
};

// Null when there is no active context as well as when the context has no set, so callers need a
// single check.
IUnConvComponentSet* ActiveComponentSet() {
    IGsToBillConvertContext* context = GetActiveConvertContext();
    return context ? context->GetUnConvComponentSet() : nullptr;
}

} // namespace

CGsUnConvGWLayer::CGsUnConvGWLayer(widgets::Shell* parentShell) : CMyTitleDialogImpl(parentShell) {
    SetTitle(kUnConvLayerTitle);
    SetSubTitle(kUnConvLayerSubTitle);
    // RESIZE and MAX let the shell grow; the placements in createDialogArea are percentages plus
    // offsets, so the controls follow the new size.
    setShellStyle(SWT::CLOSE | SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL | SWT::RESIZE | SWT::MAX |
                  SWT::MIN);
}

// Defined here because the header only forward-declares the widget and page classes, and
// unique_ptr needs complete types to delete them.
CGsUnConvGWLayer::~CGsUnConvGWLayer() = default;

Point CGsUnConvGWLayer::getInitialSize() {
    return kInitialSize;
}

void CGsUnConvGWLayer::createDialogArea(widgets::Composite* parent) {
    getShell()->setText(kUndoTitleEnterUnConvComponents);
    parent->setLayout(std::make_unique<layout::FormLayout>());

    m_tabFolder = std::make_unique<widgets::CTabFolder>(parent, SWT::TOP);
    m_tabFolder->createWidget();
    // The pairs are percent and pixel offset for top, bottom, left and right: here the folder
    // stops 40 pixels above the bottom edge, leaving a strip for the hint and buttons.
    m_tabFolder->setLayoutData(FormPlacement({0, 5}, {100, -40}, {0, 5}, {100, -5}));

    m_hintLabel = std::make_unique<widgets::Label>(parent, SWT::NONE);
    m_hintLabel->createWidget();
    m_hintLabel->setLayoutData(FormPlacement({100, -40}, {100, -5}, {0, 20}, {100, -190}));
    m_hintLabel->setForeground(kHintColour);

    m_okButton = std::make_unique<widgets::Button>(parent, SWT::PUSH);
    m_okButton->createWidget();
    m_okButton->setText(kOkButtonText);
    // OK spans 160 to 90 pixels from the right edge and Cancel 85 to 15, so both are 70 wide with
    // a gap of 5. The hint label ends at 190, clear of both.
    m_okButton->setLayoutData(FormPlacement({100, -30}, {100, -5}, {100, -160}, {100, -90}));

    m_cancelButton = std::make_unique<widgets::Button>(parent, SWT::PUSH);
    m_cancelButton->createWidget();
    m_cancelButton->setText(kCancelButtonText);
    m_cancelButton->setLayoutData(FormPlacement({100, -30}, {100, -5}, {100, -85}, {100, -15}));

    m_tabFolder->addSelectionListener(&m_selectionAgent);
    m_okButton->addSelectionListener(&m_selectionAgent);
    m_cancelButton->addSelectionListener(&m_selectionAgent);

    // Needs m_tabFolder to exist already, since it is the parent of every tab item and page.
    // Selecting index 0 comes afterwards, when there are tabs to select.
    BuildTabs();
    m_tabFolder->setBackground(kTabFolderBackground);
    m_tabFolder->setSelection(0);
}

void CGsUnConvGWLayer::BuildTabs() {
    IUnConvComponentSet* set = ActiveComponentSet();
    if (!set) {
        return;
    }
    // Pages go before the clones because each page holds a raw pointer to its clone. m_offered and
    // m_billCopies are left as they are.
    m_pages.clear();
    m_tabItems.clear();
    m_unConvCopies.clear();
    m_unConvSources.clear();
    for (IGroupwareComponent* component : set->GetComponents()) {
        if (!component) {
            continue;
        }
        // Done on the source before cloning, so the clone is taken from the component as this call
        // leaves it.
        EnsureSubItemIds(component, false);
        std::unique_ptr<IGroupwareComponent> copy = CloneComponent(component, false);
        // A component that cannot be cloned gets neither a tab nor a source entry. If the second
        // of A, B, C fails, the sources are A, C, the clones are those of A and C, and tab 1
        // belongs to C.
        if (!copy) {
            continue;
        }
        auto item = std::make_unique<widgets::CTabItem>(m_tabFolder.get(), SWT::NONE);
        item->setText(component->GetCategory());
        auto page = std::make_unique<CGsUnConvGWLayerCtrl>(m_tabFolder.get(), copy.get(), m_offered,
                                                           m_billCopies);
        page->createWidget();
        item->setControl(page.get());
        // Moving the unique_ptr does not move the component itself, so the raw pointer given to
        // the page above stays valid. The four pushes run together, which keeps the four vectors
        // the same length and in step.
        m_unConvCopies.push_back(std::move(copy));
        m_unConvSources.push_back(component);
        m_tabItems.push_back(std::move(item));
        m_pages.push_back(std::move(page));
    }
}

// Identifies the category from the selected tab's text rather than from its page, and is driven by
// selection events of the tab folder.
void CGsUnConvGWLayer::ShowTabHint() {
    widgets::CTabItem* selected = m_tabFolder->getSelection();
    const CString category = selected ? selected->getText() : CString();
    for (const TabHint& hint : kTabHints) {
        if (category == hint.category) {
            m_hintLabel->setText(hint.hint);
            m_hintLabel->setVisible(true);
            return;
        }
    }
    // Only hides the label; the previous text stays in it until another match replaces it.
    m_hintLabel->setVisible(false);
}

void CGsUnConvGWLayer::RecordApportioning() {
    // Without an active component set nothing is recorded and the dialog stays open with its
    // return code untouched.
    if (!ActiveComponentSet()) {
        return;
    }
    auto command = std::make_unique<Cmd_DivideUnConvGW>(m_unConvSources, m_unConvCopies, m_offered,
                                                        m_billCopies);
    CQxBillGsQuantityInputRCPPlugin* plugin = CQxBillGsQuantityInputRCPPlugin::GetInstance();
    if (const auto service = plugin ? plugin->GetSoftwareListenerService() : nullptr) {
        service->RunUndoableCommand(std::move(command), kUndoTitleEnterUnConvComponents);
    }
    setReturnCode(OK);
    close();
}

// One handler serves three widgets, told apart by pointer; an event from any other widget is
// ignored.
void CGsUnConvGWLayer::widgetSelected(event::SelectionEvent& event) {
    if (event.widget == m_tabFolder.get()) {
        ShowTabHint();
    } else if (event.widget == m_okButton.get()) {
        RecordApportioning();
    } else if (event.widget == m_cancelButton.get()) {
        setReturnCode(CANCEL);
        close();
    }
}
