// Reading the saved estimate's marks and counts, and matching them to quantity-list rows.
#include "SavedEstimate.h"

#include "CHostSession.h"
#include "HostTexts.h"
#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/IStandardData.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"

#include <functional>

namespace refhost::qxhost {

namespace {

using ZjQdProjectLib::IBillNode;
using ZjQdProjectLib::IItemLayerNode;
using ZjQdProjectLib::IWastNode;

// The child of a layer or wastage node with that code (sub-layers, then wastage entries).
IBillNode* ChildWithCode(IBillNode* node, const CString& code) {
    if (auto* layer = dynamic_cast<IItemLayerNode*>(node)) {
        if (auto* layers = layer->GetChildList()) {
            for (int i = 0; i < layers->GetCount(); ++i) {
                IItemLayerNode* sub = layers->GetNodeAt(i);
                if (sub && sub->GetNodeCode() == code) {
                    return sub;
                }
            }
        }
        if (auto* entries = layer->GetWastageList()) {
            for (int i = 0; i < entries->GetCount(); ++i) {
                IWastNode* entry = entries->GetAt(i);
                if (entry && entry->GetCode() == code) {
                    return entry;
                }
            }
        }
        return nullptr;
    }
    if (auto* entry = dynamic_cast<IWastNode*>(node)) {
        for (int i = 0; i < entry->GetChildCount(); ++i) {
            IWastNode* child = entry->GetChildAt(i);
            if (child && child->GetCode() == code) {
                return child;
            }
        }
    }
    return nullptr;
}

} // namespace

CSavedEstimate::CSavedEstimate(const std::filesystem::path& file)
    : m_project(BILLAPI_NewBillProject()) {
    if (!m_project || !m_project->OpenProjectFile(Wide(file.string()), L"", 0, 0)) {
        throw CCommandError("cannot read the estimate " + file.string());
    }
}

CSavedEstimate::~CSavedEstimate() = default;

int CSavedEstimate::PrintEntered(std::ostream& out) const {
    int shown = 0;
    std::function<void(IItemLayerNode*)> walk = [&](IItemLayerNode* layer) {
        if (auto* entries = layer->GetWastageList()) {
            for (int i = 0; i < entries->GetCount(); ++i) {
                IWastNode* node = entries->GetAt(i);
                const CString mark = node ? node->GetAttribute(kConvertedMark) : CString();
                if (!node || mark.IsEmpty() || mark == kNotEntered) {
                    continue;
                }
                ++shown;
                out << "  id " << node->GetId() << "  " << Utf8(node->GetCode()) << "  "
                    << Utf8(node->GetName()) << "  " << Utf8(kConvertedMark) << "=" << Utf8(mark)
                    << "  " << Utf8(kEntryCount) << "="
                    << Utf8(node->GetAttribute(kEntryCount, L"0")) << '\n';
            }
        }
        if (auto* layers = layer->GetChildList()) {
            for (int i = 0; i < layers->GetCount(); ++i) {
                if (IItemLayerNode* sub = layers->GetNodeAt(i)) {
                    walk(sub);
                }
            }
        }
    };
    for (int i = 0; i < m_project->GetTopNodeCount(); ++i) {
        walk(m_project->GetTopNodeAt(i));
    }
    return shown;
}

IBillNode* CSavedEstimate::FindByCodes(const std::vector<CString>& codes) const {
    IBillNode* node = nullptr;
    for (int i = 0; i < m_project->GetTopNodeCount() && !node; ++i) {
        IItemLayerNode* top = m_project->GetTopNodeAt(i);
        if (top && !codes.empty() && top->GetNodeCode() == codes.front()) {
            node = top;
        }
    }
    for (std::size_t i = 1; node && i < codes.size(); ++i) {
        node = ChildWithCode(node, codes[i]);
    }
    return node;
}

std::vector<IBillNode*>
CSavedEstimate::RowNodes(plinthar::listctrl::AtlStandardTreeListCtrl& list) const {
    std::vector<IBillNode*> nodes;
    const int codeColumn = plinthar::listctrl::CListCtrlDriver::FindColumn(list, kCodeColumn);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        std::vector<CString> codes;
        for (auto* data = codeColumn >= 0 ? list.GetItemData(row) : nullptr; data;
             data = data->GetParent()) {
            codes.insert(codes.begin(), list.GetItemText(list.GetItemIndex(data), codeColumn));
        }
        nodes.push_back(codes.empty() ? nullptr : FindByCodes(codes));
    }
    return nodes;
}

std::vector<CExtraColumn>
CSavedEstimate::HostColumns(plinthar::listctrl::AtlStandardTreeListCtrl& list) const {
    std::vector<CExtraColumn> columns = {{Utf8(kConvertedMark), {}}, {Utf8(kEntryCount), {}}};
    for (IBillNode* node : RowNodes(list)) {
        const bool entry = dynamic_cast<IWastNode*>(node) != nullptr;
        columns[0].cells.push_back(entry ? Utf8(node->GetAttribute(kConvertedMark)) : "");
        columns[1].cells.push_back(entry ? Utf8(node->GetAttribute(kEntryCount)) : "");
    }
    return columns;
}

std::vector<long> CSavedEstimate::RowIds(plinthar::listctrl::AtlStandardTreeListCtrl& list) const {
    std::vector<long> ids;
    for (IBillNode* node : RowNodes(list)) {
        const auto* entry = dynamic_cast<IWastNode*>(node);
        ids.push_back(entry ? entry->GetId() : 0);
    }
    return ids;
}

} // namespace refhost::qxhost
