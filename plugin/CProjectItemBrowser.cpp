// Depth-first collection of leaf layers.
#include "CProjectItemBrowser.h"

#include "GrowableArray.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"

CProjectItemBrowser::~CProjectItemBrowser() = default;

int CProjectItemBrowser::GetCount() {
    return static_cast<int>(m_nodes.size());
}

ZjQdProjectLib::IItemLayerNode* CProjectItemBrowser::GetAt(int index) {
    return m_nodes[static_cast<std::size_t>(index)];
}

// Recursion stops at a null or empty list. For a root A with leaves B and C, followed by a leaf D,
// the result is B, C, D.
void CProjectItemBrowser::Collect(ZjQdProjectLib::IItemLayerNodeList* nodes) {
    if (!nodes) {
        return;
    }
    for (int index = 0; index < nodes->GetCount(); ++index) {
        ZjQdProjectLib::IItemLayerNode* node = nodes->GetNodeAt(index);
        if (!node) {
            continue;
        }
        ZjQdProjectLib::IItemLayerNodeList* children = node->GetChildList();
        // Only a child list that exists and is empty marks a leaf; a null list adds nothing,
        // neither here nor in the recursive call.
        if (children && children->GetCount() == 0) {
            AppendGrowing(m_nodes, node);
        }
        Collect(children);
    }
}
