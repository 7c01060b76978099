// Layer visibility, recursive and decided once a layer.
#include "LayerVisibility.h"

#include "QuantityFilter.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"

// Decides which layers are shown, either by a direct recursive test or through a table worked out
// beforehand. Compute resets the table and Visit walks the subtree children first, inserting the
// visible layers; IsVisible then only probes. The table records one moment, so Compute must run
// again once the layers, their marks or the filter change.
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

namespace {

bool HasChildLayers(const ZjQdProjectLib::IItemLayerNode& layer) {
    const ZjQdProjectLib::IItemLayerNodeList* children = layer.GetChildList();
    return children && children->GetCount() > 0;
}

} // namespace

void CLayerVisibility::Compute(const ZjQdProjectLib::IItemLayerNode&,
                               const QuantityFilter& filter) {
    m_filter = filter;
    m_cells.assign(64, Answer{});
    m_count = 0;
}

std::size_t CLayerVisibility::Cell(const ZjQdProjectLib::IItemLayerNode* layer) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(layer);
    std::size_t cell = static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20);
    for (cell &= m_cells.size() - 1; m_cells[cell].layer && m_cells[cell].layer != layer;
         cell = (cell + 1) & (m_cells.size() - 1)) {
    }
    return cell;
}

bool CLayerVisibility::IsVisible(const ZjQdProjectLib::IItemLayerNode* layer) const {
    if (!layer || m_cells.empty()) {
        return false;
    }
    // A kept answer saves a deep layer its own test; a tree of leaves keeps none, and a leaf
    // then costs what the recursive rule asks first.
    if (m_count > 0) {
        if (const Answer& known = m_cells[Cell(layer)]; known.layer) {
            return known.visible;
        }
    }
    if (PassesLayerOwnTest(*layer, m_filter)) {
        return true;
    }
    return HasChildLayers(*layer) && Decide(*layer);
}

void CLayerVisibility::Keep(const ZjQdProjectLib::IItemLayerNode* layer, bool visible) const {
    if ((m_count + 1) * 2 > m_cells.size()) {
        std::vector<Answer> old(m_cells.size() * 2);
        old.swap(m_cells);
        for (const Answer& kept : old) {
            if (kept.layer) {
                m_cells[Cell(kept.layer)] = kept;
            }
        }
    }
    Answer& cell = m_cells[Cell(layer)];
    if (!cell.layer) {
        ++m_count;
    }
    cell = {layer, visible};
}

// A layer with child layers, whatever its own test gives.
bool CLayerVisibility::Decide(const ZjQdProjectLib::IItemLayerNode& layer) const {
    if (const Answer& known = m_cells[Cell(&layer)]; known.layer) {
        return known.visible;
    }
    // Child layers with children of their own first: their answers are kept for when the rows
    // ask. Then the layer's own test, and last its leaves, which the rows test again.
    const ZjQdProjectLib::IItemLayerNodeList* children = layer.GetChildList();
    const int count = children ? children->GetCount() : 0;
    bool visible = false;
    for (int index = 0; index < count && !visible; ++index) {
        const ZjQdProjectLib::IItemLayerNode* child = children->GetNodeAt(index);
        visible = child && HasChildLayers(*child) && Decide(*child);
    }
    visible = visible || PassesLayerOwnTest(layer, m_filter);
    for (int index = 0; index < count && !visible; ++index) {
        const ZjQdProjectLib::IItemLayerNode* child = children->GetNodeAt(index);
        visible = child && !HasChildLayers(*child) && PassesLayerOwnTest(*child, m_filter);
    }
    Keep(&layer, visible);
    return visible;
}
