// The display filter of a quantity panel and the rules it applies to wastage nodes and layers.
#pragma once

#include "ConvertedMark.h"

namespace ZjQdProjectLib {
class IItemLayerNode;
class IWastNode;
} // namespace ZjQdProjectLib

struct QuantityFilter {
    // The converted mark a wastage node must carry to be listed, or kMarkAll.
    int state = kMarkNotEntered;
    // Leaves out the nodes the host generated automatically.
    bool hideAutomatic = false;
};

// Types 17 and 18 are never listed; automatic nodes not when the filter hides them.
bool IsEligibleWastage(const ZjQdProjectLib::IWastNode& node, const QuantityFilter& filter);
// Whether a wastage node gets a row under the filter.
bool PassesRowFilter(const ZjQdProjectLib::IWastNode& node, const QuantityFilter& filter);
// The layer's own test: it has an eligible wastage node and its own mark passes the state.
bool PassesLayerOwnTest(const ZjQdProjectLib::IItemLayerNode& layer, const QuantityFilter& filter);
