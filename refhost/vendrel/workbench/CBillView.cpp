// The bill view: command 32788, its observers, and drops of quantity rows.
#include "refhost/vendrel/workbench/CBillView.h"

#include "model/IBillProject.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/HostEventNames.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "refhost/vendrel/workbench/MainWindowLayout.h"
#include "vendrel/services/IResourceInputPart.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Label.h"

#include <algorithm>

namespace refhost::workbench {

namespace {
constexpr const wchar_t* kViewTitle = L"清单";
constexpr int kDropInputReason = 1;
// The located line in the selection colours of the desktop (COLORREF: white on blue).
constexpr COLORREF kLocatedBackground = 0x00D77800;
constexpr COLORREF kLocatedText = 0x00FFFFFF;
// Bill items whose features were copied from a reference ("项目特征值套取标记" = TRUE) are drawn
// on green, as the extraction's result message tells the user; black text stays readable on it.
constexpr COLORREF kExtractedBackground = 0x0000A600;
constexpr COLORREF kExtractedText = 0x00000000;
constexpr const wchar_t* kExtractionMark = L"项目特征值套取标记";
// The walk stops here, as the loader does, so a looping tree cannot hang the view.
constexpr int kMaxTreeDepth = 64;
} // namespace

CBillView::CBillView(CBillEditor& editor, rcp::swt::widgets::Composite* parent)
    : m_editor(editor),
      m_control(std::make_unique<rcp::swt::widgets::Composite>(parent, rcp::swt::SWT::NONE)) {
    m_control->createWidget();
    m_control->setBounds(0, 0, layout::kMainWidth, layout::kEditorHeight);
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

    m_rows.clear();
    auto* project = m_editor.GetBillProject();
    if (!project) {
        return;
    }
    ZjQdProjectLib::IBillNode* located = m_editor.GetLocatedNode();
    auto walk = [&](auto& self, ZjQdProjectLib::IItemLayerNode* layer, int depth) -> void {
        if (!layer || depth > kMaxTreeDepth) {
            return;
        }
        AddTreeRow(layer->GetNodeCode() + L"  " + layer->GetNodeName(), depth, layer == located,
                   false);
        if (auto* children = layer->GetChildList()) {
            for (int i = 0; i < children->GetCount(); ++i) {
                self(self, children->GetNodeAt(i), depth + 1);
            }
        }
        if (auto* items = layer->GetBillItemList()) {
            for (int i = 0; i < items->GetCount(); ++i) {
                auto* item = dynamic_cast<ZjQdProjectLib::IItemBillNode*>(items->GetAt(i));
                if (item) {
                    AddTreeRow(item->GetCode() + L"  " + item->GetName() + L"  [" +
                                   item->GetUnit() + L"]",
                               depth + 1, items->GetAt(i) == located,
                               item->GetExtendAttribute(kExtractionMark) == L"TRUE");
                }
            }
        }
    };
    for (int i = 0; i < project->GetTopNodeCount(); ++i) {
        walk(walk, project->GetTopNodeAt(i), 0);
    }
}

void CBillView::AddTreeRow(const CString& text, int depth, bool located, bool extracted) {
    const rcp::swt::Point size = m_control->getSize();
    const int top = layout::kTreeMargin + static_cast<int>(m_rows.size()) * layout::kTreeRowHeight;
    if (top + layout::kTreeRowHeight > size.y) {
        return; // the view shows what fits, like a window without scrolling
    }
    auto row = std::make_unique<rcp::swt::widgets::Label>(m_control.get(), rcp::swt::SWT::NONE);
    row->createWidget();
    const int left = layout::kTreeMargin + depth * layout::kTreeIndent;
    row->setBounds(left, top, size.x - left - layout::kTreeMargin, layout::kTreeRowHeight);
    row->setText(text);
    if (located) {
        row->setBackground(kLocatedBackground);
        row->setForeground(kLocatedText);
    } else if (extracted) {
        row->setBackground(kExtractedBackground);
        row->setForeground(kExtractedText);
    }
    m_rows.push_back(std::move(row));
}

} // namespace refhost::workbench
