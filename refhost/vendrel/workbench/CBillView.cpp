// The bill view: command 32788, its observers, and drops of quantity rows.
#include "refhost/vendrel/workbench/CBillView.h"

#include "model/IBillProject.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/HostEventNames.h"
#include "refhost/vendrel/svg/ScrollBarSvg.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CBillTreeControl.h"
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
    : m_editor(editor), m_control(std::make_unique<CBillTreeControl>(parent, rcp::swt::SWT::NONE)) {
    m_control->createWidget();
    m_control->setBounds(0, 0, layout::kMainWidth, layout::kEditorHeight);
    Refresh();
}

// m_rows is declared after m_control, so the row labels are destroyed before the composite that is
// their parent.
CBillView::~CBillView() = default;

CString CBillView::getTitle() const {
    return kViewTitle;
}

// False means the command is not one of this view's, and state is left untouched. For the known
// command the answer is true even when it is unavailable; state then is 0, or 1 when the located
// node is a layer.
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
    // The layer is looked up again, not taken from an earlier QueryCommandState, because the
    // located node may have moved since. Without a layer no event is raised and the result is
    // false.
    auto* layer = dynamic_cast<ZjQdProjectLib::IItemLayerNode*>(m_editor.GetLocatedNode());
    if (!layer) {
        return false;
    }
    m_editor.Workbench().Services().SoftwareListeners().RaiseEvent(services::kEventExtractFeatures,
                                                                   layer);
    return true;
}

// Null and already registered observers are ignored, so one RemoveActionObserver undoes repeated
// adds.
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
    // An observer may add or remove observers inside update. Looping over the copy keeps the
    // iteration valid, and the second lookup skips one that was removed earlier in the same round,
    // whose pointer may no longer be usable. One added during the round waits for the next.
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

rcp::swt::widgets::Composite* CBillView::GetControl() const {
    return m_control.get();
}

HWND CBillView::GetHandle() const {
    return m_control->getHandle();
}

bool CBillView::DropResourceInput(HWND source) {
    CWorkbench& workbench = m_editor.Workbench();
    // The resource-input area belongs to the workbench, not to this view, so a drop on the view of
    // an inactive editor is refused before a panel is looked up.
    if (workbench.GetActiveBillEditor() != &m_editor) {
        return false;
    }
    ResControler::IResourceInputPart* panel = workbench.GetInputArea().FindPanelOwning(source);
    if (!panel) {
        return false;
    }
    // True means that the panel was asked to enter its selection, not that rows were entered.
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

    m_lines.clear();
    auto* project = m_editor.GetBillProject();
    ZjQdProjectLib::IBillNode* located = project ? m_editor.GetLocatedNode() : nullptr;
    auto walk = [&](auto& self, ZjQdProjectLib::IItemLayerNode* layer, int depth) -> void {
        if (!layer || depth > kMaxTreeDepth) {
            return;
        }
        m_lines.push_back(
            {layer->GetNodeCode() + L"  " + layer->GetNodeName(), depth, layer == located, false});
        if (auto* children = layer->GetChildList()) {
            for (int i = 0; i < children->GetCount(); ++i) {
                self(self, children->GetNodeAt(i), depth + 1);
            }
        }
        if (auto* items = layer->GetBillItemList()) {
            for (int i = 0; i < items->GetCount(); ++i) {
                auto* item = dynamic_cast<ZjQdProjectLib::IItemBillNode*>(items->GetAt(i));
                if (item) {
                    m_lines.push_back({item->GetCode() + L"  " + item->GetName() + L"  [" +
                                           item->GetUnit() + L"]",
                                       depth + 1, items->GetAt(i) == located,
                                       item->GetExtendAttribute(kExtractionMark) == L"TRUE"});
                }
            }
        }
    };
    for (int i = 0; project && i < project->GetTopNodeCount(); ++i) {
        walk(walk, project->GetTopNodeAt(i), 0);
    }
    // A node located anew comes into view; otherwise the view stays where it was scrolled.
    if (located != m_shownLocated) {
        m_shownLocated = located;
        for (std::size_t line = 0; line < m_lines.size(); ++line) {
            if (m_lines[line].located) {
                const int at = static_cast<int>(line);
                if (at < m_firstLine) {
                    m_firstLine = at;
                } else if (at >= m_firstLine + LinesInView()) {
                    m_firstLine = at - LinesInView() + 1;
                }
            }
        }
    }
    ShowLines();
}

int CBillView::LinesInView() const {
    return std::max(1, (m_control->getSize().y - layout::kTreeMargin) / layout::kTreeRowHeight);
}

int CBillView::GetFirstLine() const {
    return std::clamp(m_firstLine, 0, std::max(0, GetLineCount() - LinesInView()));
}

void CBillView::ScrollTo(int line) {
    m_firstLine = line;
    m_firstLine = GetFirstLine();
    ShowLines();
}

void CBillView::ShowLines() {
    m_rows.clear();
    const int first = GetFirstLine();
    m_control->SetLinesShown(first, LinesInView(), GetLineCount());
    for (int line = first; line < GetLineCount() && line < first + LinesInView(); ++line) {
        const CTreeLine& shown = m_lines[static_cast<std::size_t>(line)];
        AddTreeRow(shown.text, shown.depth, shown.located, shown.extracted);
    }
}

void CBillView::AddTreeRow(const CString& text, int depth, bool located, bool extracted) {
    const rcp::swt::Point size = m_control->getSize();
    const int top = layout::kTreeMargin + static_cast<int>(m_rows.size()) * layout::kTreeRowHeight;
    auto row = std::make_unique<rcp::swt::widgets::Label>(m_control.get(), rcp::swt::SWT::NONE);
    row->createWidget();
    const int left = layout::kTreeMargin + depth * layout::kTreeIndent;
    // The lines leave room for the scroll bar while they do not all fit.
    const int bar = GetLineCount() > LinesInView() ? svg::kScrollBarWidth : 0;
    row->setBounds(left, top, size.x - left - layout::kTreeMargin - bar, layout::kTreeRowHeight);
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
