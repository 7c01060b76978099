// The bill view: command 32788, its observers, and drops of quantity rows.
#include "refhost/vendrel/workbench/CBillView.h"

#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/HostEventNames.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/services/IResourceInputPart.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Composite.h"

#include <algorithm>

namespace refhost::workbench {

namespace {
constexpr const wchar_t* kViewTitle = L"清单";
constexpr int kDropInputReason = 1;
} // namespace

CBillView::CBillView(CBillEditor& editor, rcp::swt::widgets::Composite* parent)
    : m_editor(editor),
      m_control(std::make_unique<rcp::swt::widgets::Composite>(parent, rcp::swt::SWT::NONE)) {
    m_control->createWidget();
    Refresh();
}

CBillView::~CBillView() = default;

CString CBillView::getTitle() const {
    return kViewTitle;
}

bool CBillView::QueryCommandState(int, int commandId, int& state) {
    if (commandId != kExtractFeaturesCommand) {
        return false;
    }
    state = dynamic_cast<ZjQdProjectLib::IItemLayerNode*>(m_editor.GetLocatedNode()) ? 1 : 0;
    return true;
}

bool CBillView::ExecuteCommand(int, int commandId) {
    if (commandId != kExtractFeaturesCommand) {
        return false;
    }
    auto* layer = dynamic_cast<ZjQdProjectLib::IItemLayerNode*>(m_editor.GetLocatedNode());
    if (!layer) {
        return false;
    }
    m_editor.Workbench().Services().SoftwareListeners().RaiseEvent(services::kEventExtractFeatures,
                                                                   layer);
    return true;
}

void CBillView::AddActionObserver(rcp::Interface::IActionObserver* observer) {
    if (observer &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) {
        m_observers.push_back(observer);
    }
}

void CBillView::RemoveActionObserver(rcp::Interface::IActionObserver* observer) {
    std::erase(m_observers, observer);
}

void CBillView::NotifyObservers() {
    const auto observers = m_observers;
    for (rcp::Interface::IActionObserver* observer : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
            observer->update();
        }
    }
}

void CBillView::Activate() {
    m_active = true;
    Refresh();
}

void CBillView::Deactivate() {
    m_active = false;
}

HWND CBillView::GetHandle() const {
    return m_control->getHandle();
}

bool CBillView::DropResourceInput(HWND source) {
    CWorkbench& workbench = m_editor.Workbench();
    if (workbench.GetActiveBillEditor() != &m_editor) {
        return false;
    }
    ResControler::IResourceInputPart* panel = workbench.GetInputArea().FindPanelOwning(source);
    if (!panel) {
        return false;
    }
    panel->InputSelected(kDropInputReason);
    return true;
}

void CBillView::Refresh() {
    CString text;
    if (auto* layer = dynamic_cast<ZjQdProjectLib::IItemLayerNode*>(m_editor.GetLocatedNode())) {
        text = layer->GetNodeCode() + L" " + layer->GetNodeName();
    } else if (auto* item = m_editor.GetCurrentBillItem()) {
        text = item->GetCode() + L" " + item->GetName();
    }
    m_control->setText(text);
}

} // namespace refhost::workbench
