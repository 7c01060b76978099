// The bill page and its view.
#include "refhost/vendrel/workbench/CBillPages.h"

#include "refhost/vendrel/workbench/CBillView.h"

namespace refhost::workbench {

namespace {
constexpr const wchar_t* kBillPageTitle = L"分部分项";
}

// The service points at the view before the page is first activated, so getActivePart already
// answers, and no listener is told.
CBillPage::CBillPage(CBillEditor& editor, rcp::swt::widgets::Composite* parent)
    : CEditorPage(kBillPageTitle), m_view(std::make_unique<CBillView>(editor, parent)) {
    m_innerService.SetActivePart(m_view.get());
}

CBillPage::~CBillPage() = default;

rcp::Interface::IWorkbenchPart* CBillPage::GetCreatedEditorPart() {
    return m_view.get();
}

void CBillPage::PageActivated() {
    // The view refreshes before listeners hear of the activation. PageDeactivated runs in reverse,
    // so listeners are told while the view still counts as active.
    m_view->Activate();
    m_innerService.FirePartActivated(m_view.get());
}

void CBillPage::PageDeactivated() {
    m_innerService.FirePartDeactivated(m_view.get());
    m_view->Deactivate();
}

} // namespace refhost::workbench
