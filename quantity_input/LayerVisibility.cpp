// Layer visibility, recursive and in one bottom-up pass.
#include "LayerVisibility.h"

#include "QuantityFilter.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"

bool IsLayerVisibleRecursive(const ZjQdProjectLib::IItemLayerNode& layer,
                             const QuantityFilter& filter) {
    if (PassesLayerOwnTest(layer, filter)) {
        return true;
    }
    const ZjQdProjectLib::IItemLayerNodeList* children = layer.GetChildList();
    const int count = children ? children->GetCount() : 0;
    for (int index = 0; index < count; ++index) {
        const ZjQdProjectLib::IItemLayerNode* child = children->GetNodeAt(index);
        if (child && IsLayerVisibleRecursive(*child, filter)) {
            return true;
        }
    }
    return false;
}

void CLayerVisibility::Compute(const ZjQdProjectLib::IItemLayerNode& root,
                               const QuantityFilter& filter) {
    m_visible.clear();
    Visit(root, filter);
}

bool CLayerVisibility::Visit(const ZjQdProjectLib::IItemLayerNode& layer,
                             const QuantityFilter& filter) {
    // Every child is decided, visible or not, so the rows below can ask about any of them.
    bool anyChildVisible = false;
    const ZjQdProjectLib::IItemLayerNodeList* children = layer.GetChildList();
    const int count = children ? children->GetCount() : 0;
    for (int index = 0; index < count; ++index) {
        const ZjQdProjectLib::IItemLayerNode* child = children->GetNodeAt(index);
        if (child && Visit(*child, filter)) {
            anyChildVisible = true;
        }
    }
    const bool visible = anyChildVisible || PassesLayerOwnTest(layer, filter);
    if (visible) {
        m_visible.insert(&layer);
    }
    return visible;
}
