// The depth-first walk over the bill items below a layer node, the same on both projects.
#pragma once

#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"

// A layer with child layers is visited only through them, in index order; its own bill items
// are not read. Entries that are not layers or bill items are passed over.
template <class Visit> void ForEachBillItem(ZjQdProjectLib::IItemLayerNode* node, Visit& visit) {
    if (node == nullptr) {
        return;
    }
    ZjQdProjectLib::IItemLayerNodeList* children = node->GetChildList();
    if (children != nullptr && children->GetCount() > 0) {
        for (int i = 0; i < children->GetCount(); ++i) {
            ForEachBillItem(dynamic_cast<ZjQdProjectLib::IItemLayerNode*>(children->GetAt(i)),
                            visit);
        }
        return;
    }
    ZjQdProjectLib::IBillItemList* items = node->GetBillItemList();
    if (items == nullptr) {
        return;
    }
    for (int i = 0; i < node->GetBillItemCount(); ++i) {
        if (auto* item = dynamic_cast<ZjQdProjectLib::IItemBillNode*>(items->GetAt(i))) {
            visit(item);
        }
    }
}
