// Which layers of a quantity tree are shown: a layer is visible when its own test passes or
// any child layer is visible.
#pragma once

#include <cstdint>
#include <vector>

struct QuantityFilter;
namespace ZjQdProjectLib {
class IItemLayerNode;
}

// The rule as a recursive test of one layer; it walks the layer's descendants again for every
// layer it is asked about.
bool IsLayerVisibleRecursive(const ZjQdProjectLib::IItemLayerNode& layer,
                             const QuantityFilter& filter);

// The same rule decided for a whole subtree in one bottom-up pass.
class CLayerVisibility {
public:
    // Decides every layer below `root` (and `root` itself).
    void Compute(const ZjQdProjectLib::IItemLayerNode& root, const QuantityFilter& filter);
    bool IsVisible(const ZjQdProjectLib::IItemLayerNode* layer) const;

private:
    bool Visit(const ZjQdProjectLib::IItemLayerNode& layer, const QuantityFilter& filter);
    void Insert(const ZjQdProjectLib::IItemLayerNode* layer);
    std::size_t Cell(const ZjQdProjectLib::IItemLayerNode* layer) const;

    // The visible layers, an open-addressing table of pointers (null: a free cell), at most half
    // full: so a wide tree of leaf layers costs no more than asking each leaf once.
    std::vector<const ZjQdProjectLib::IItemLayerNode*> m_cells;
    std::size_t m_count = 0;
};
