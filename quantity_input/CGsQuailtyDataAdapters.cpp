// Building the child rows of a quantity row.
#include "CGsQuailtyDataAdapters.h"

#include "CGsQuailtyDataAdapter.h"
#include "LayerVisibility.h"
#include "QuantityFilter.h"
#include "QuantityTexts.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"

#include <stdexcept>

// Builds and owns the child rows of one quantity row. BuildRows appends a row for each visible
// sub-layer and then for each wastage entry that passes the filter. Attaching such a row calls
// BuildRows on its own list, so one call at the top builds the tree depth first.
CGsQuailtyDataAdapters::CGsQuailtyDataAdapters() = default;
CGsQuailtyDataAdapters::~CGsQuailtyDataAdapters() = default;

plinthar::listctrl::IStandardData* CGsQuailtyDataAdapters::GetAt(int index) {
    if (index < 0 || index >= GetCount()) {
        throw std::invalid_argument("quantity row index out of range");
    }
    return m_rows[static_cast<std::size_t>(index)].get();
}

int CGsQuailtyDataAdapters::GetCount() {
    return static_cast<int>(m_rows.size());
}

CGsQuailtyDataAdapter* CGsQuailtyDataAdapters::Append() {
    // Capacity doubles from 1: 1, 2, 4, 8, so the fifth row raises it from 4 to 8.
    if (m_rows.size() == m_rows.capacity()) {
        m_rows.reserve(m_rows.empty() ? 1 : m_rows.capacity() * 2);
    }
    m_rows.push_back(std::make_unique<CGsQuailtyDataAdapter>());
    // The pointer stays valid when the vector grows later, because the rows live on the heap and
    // only their owners move.
    return m_rows.back().get();
}

void CGsQuailtyDataAdapters::BuildRows(CGsQuailtyDataAdapter* owner,
                                       ZjQdProjectLib::IBillNode* node,
                                       const QuantityFilter* filter,
                                       const CLayerVisibility* visibility) {
    m_node = node;
    m_owner = owner;
    auto* layer = dynamic_cast<ZjQdProjectLib::IItemLayerNode*>(node);
    // A wastage node is no layer and gets no children, which ends the recursion.
    if (!layer) {
        return;
    }
    // Without a filter a local default is used; the null itself is handed down, and each level
    // makes the same default again.
    const QuantityFilter shown = filter ? *filter : QuantityFilter{kMarkAll, false};
    ZjQdProjectLib::IItemLayerNodeList* children = layer->GetChildList();
    for (int index = 0; children && index < children->GetCount(); ++index) {
        ZjQdProjectLib::IItemLayerNode* child = children->GetNodeAt(index);
        if (!child) {
            continue;
        }
        // Prepared visibility is a lookup per layer; without it the rule walks the sub-layers anew
        // at each level.
        const bool visible =
            visibility ? visibility->IsVisible(child) : IsLayerVisibleRecursive(*child, shown);
        if (visible) {
            Append()->Attach(owner, child, filter, visibility);
        }
    }
    ZjQdProjectLib::IWastNodeList* wastage = layer->GetWastageList();
    for (int index = 0; wastage && index < wastage->GetCount(); ++index) {
        ZjQdProjectLib::IWastNode* entry = wastage->GetAt(index);
        // Entries are tested against the filter even when `visibility` is given, as that decides
        // layers only.
        if (entry && PassesRowFilter(*entry, shown)) {
            Append()->Attach(owner, entry, filter, visibility);
        }
    }
}
