// Wastage entries under the leaf layers of a discipline.
#include "CWastageItemBrowser.h"

#include "CProjectItemBrowser.h"
#include "GrowableArray.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"

// Flattens the wastage entries below a list of layers into one vector. Browse lets
// CProjectItemBrowser gather the leaves first, then AddEntries appends each leaf's own list and
// that of each of its bill items. The vector holds borrowed node pointers, so a result is usable
// only while the project's nodes live.
CWastageItemBrowser::~CWastageItemBrowser() = default;

ZjQdProjectLib::IWastNode* CWastageItemBrowser::GetAt(int index) {
    return m_entries[static_cast<std::size_t>(index)];
}

void CWastageItemBrowser::Browse(ZjQdProjectLib::IItemLayerNodeList* nodes) {
    CProjectItemBrowser leaves;
    leaves.Collect(nodes);
    for (int index = 0; index < leaves.GetCount(); ++index) {
        ZjQdProjectLib::IItemLayerNode* leaf = leaves.GetAt(index);
        AddEntries(leaf->GetWastageList());
        ZjQdProjectLib::IBillItemList* items = leaf->GetBillItemList();
        if (!items) {
            continue;
        }
        for (int item = 0; item < items->GetCount(); ++item) {
            // An item that is null or no IItemBillNode casts to null and is skipped.
            auto* bill = dynamic_cast<ZjQdProjectLib::IItemBillNode*>(items->GetAt(item));
            if (bill) {
                AddEntries(bill->GetWastageList());
            }
        }
    }
}

void CWastageItemBrowser::AddEntries(ZjQdProjectLib::IWastNodeList* list) {
    if (!list) {
        return;
    }
    for (int index = 0; index < list->GetCount(); ++index) {
        ZjQdProjectLib::IWastNode* entry = list->GetAt(index);
        // Null entries are left out here, so GetAt never returns null for a valid index.
        if (entry) {
            AppendGrowing(m_entries, entry);
        }
    }
}
