// Which layers of a quantity tree are shown: a layer is visible when its own test passes or
// any child layer is visible.
#pragma once

#include <unordered_set>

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
    bool IsVisible(const ZjQdProjectLib::IItemLayerNode* layer) const {
        return m_visible.count(layer) != 0;
    }

private:
    bool Visit(const ZjQdProjectLib::IItemLayerNode& layer, const QuantityFilter& filter);

    std::unordered_set<const ZjQdProjectLib::IItemLayerNode*> m_visible;
};
