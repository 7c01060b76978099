// Which layers of a quantity tree are shown: a layer is visible when its own test passes or
// any child layer is visible.
#pragma once

#include "QuantityFilter.h"

#include <cstdint>
#include <vector>

namespace ZjQdProjectLib {
class IItemLayerNode;
}

// The rule as a recursive test of one layer; it walks the layer's descendants again for every
// layer it is asked about.
bool IsLayerVisibleRecursive(const ZjQdProjectLib::IItemLayerNode& layer,
                             const QuantityFilter& filter);

// The same rule, asking a layer's own test first as the recursive rule does; only when that
// fails are its child layers asked, and that answer is worked out once per layer and kept. A
// leaf layer is decided by its own test alone and never kept: a wide tree of leaves costs what
// the recursive rule costs, a deep one about one own test a layer.
class CLayerVisibility {
public:
    // Starts over for the layers of `root`'s subtree under `filter`.
    void Compute(const ZjQdProjectLib::IItemLayerNode& root, const QuantityFilter& filter);
    bool IsVisible(const ZjQdProjectLib::IItemLayerNode* layer) const;

private:
    struct Answer {
        const ZjQdProjectLib::IItemLayerNode* layer = nullptr; // null: a free cell
        bool visible = false;
    };
    bool Decide(const ZjQdProjectLib::IItemLayerNode& layer) const;
    void Keep(const ZjQdProjectLib::IItemLayerNode* layer, bool visible) const;
    std::size_t Cell(const ZjQdProjectLib::IItemLayerNode* layer) const;

    QuantityFilter m_filter;
    // The layers with child layers decided so far, an open-addressing table at most half full;
    // filled as they are asked about.
    mutable std::vector<Answer> m_cells;
    mutable std::size_t m_count = 0;
};
