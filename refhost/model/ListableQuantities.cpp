// Walking a discipline as its quantity panel lists it.
#include "refhost/model/ListableQuantities.h"

#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"

namespace refhost::model {

using namespace ZjQdProjectLib;

namespace {

// Resource types never listed by a quantity panel.
constexpr int kHiddenResTypes[] = {17, 18};
// The residue-clearing line discipline shows two roots.
constexpr int kTwoRootKind = 8;

bool IsListable(const IWastNode* node) {
    for (int type : kHiddenResTypes) {
        if (node->GetResType() == type) {
            return false;
        }
    }
    return !node->IsAuto();
}

// Bounded by the loader's nesting limit.
void Collect(const IItemLayerNode* layer, std::vector<CListableQuantity>& rows) {
    const IItemLayerNodeList* children = layer->GetChildList();
    for (int i = 0; i < children->GetCount(); ++i) {
        if (const IItemLayerNode* child = children->GetNodeAt(i)) {
            Collect(child, rows);
        }
    }
    const IWastNodeList* wastage = layer->GetWastageList();
    for (int i = 0; i < wastage->GetCount(); ++i) {
        const IWastNode* node = wastage->GetAt(i);
        if (node && IsListable(node)) {
            rows.push_back({layer, node});
        }
    }
}

} // namespace

std::vector<CListableQuantity> ListableQuantities(IBillProject* estimate, int kind) {
    std::vector<CListableQuantity> rows;
    if (!estimate) {
        return rows;
    }
    IItemLayerNodeList* roots = estimate->GetNodeRegistry()->GetKindNodeList(kind);
    const int shown = roots->GetListKind() == kTwoRootKind ? 2 : 1;
    for (int i = 0; i < shown && i < roots->GetCount(); ++i) {
        if (const IItemLayerNode* root = roots->GetNodeAt(i)) {
            Collect(root, rows);
        }
    }
    return rows;
}

} // namespace refhost::model
