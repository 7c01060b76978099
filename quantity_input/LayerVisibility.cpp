// Layer visibility, recursive and in one bottom-up pass.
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

void CLayerVisibility::Compute(const ZjQdProjectLib::IItemLayerNode& root,
                               const QuantityFilter& filter) {
    // The size must be a power of two because Cell masks with size - 1; doubling in Insert keeps
    // it so.
    m_cells.assign(64, nullptr);
    m_count = 0;
    Visit(root, filter);
}

std::size_t CLayerVisibility::Cell(const ZjQdProjectLib::IItemLayerNode* layer) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(layer);
    std::size_t cell = static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20);
    // Linear probing that wraps at the end, from cell 63 to 0 in a table of 64. It terminates
    // because Insert leaves at least half of the cells free.
    for (cell &= m_cells.size() - 1; m_cells[cell] && m_cells[cell] != layer;
         cell = (cell + 1) & (m_cells.size() - 1)) {
    }
    return cell;
}

bool CLayerVisibility::IsVisible(const ZjQdProjectLib::IItemLayerNode* layer) const {
    // Before the first Compute there are no cells to probe, so every layer counts as hidden.
    return layer && !m_cells.empty() && m_cells[Cell(layer)] == layer;
}

void CLayerVisibility::Insert(const ZjQdProjectLib::IItemLayerNode* layer) {
    // With 64 cells the 33rd layer gives 66 > 64, and the table doubles to 128.
    if ((m_count + 1) * 2 > m_cells.size()) {
        std::vector<const ZjQdProjectLib::IItemLayerNode*> old(m_cells.size() * 2, nullptr);
        old.swap(m_cells);
        // A layer's cell depends on the table size, so the kept pointers are placed anew.
        for (const auto* kept : old) {
            if (kept) {
                m_cells[Cell(kept)] = kept;
            }
        }
    }
    const std::size_t cell = Cell(layer);
    if (!m_cells[cell]) {
        m_cells[cell] = layer;
        ++m_count;
    }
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
        Insert(&layer);
    }
    return visible;
}
