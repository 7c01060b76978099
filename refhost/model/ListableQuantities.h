// The estimate rows a quantity panel could list for a discipline: what the panel's header
// counts and what the carry-over report reads, walked once here for both.
#pragma once

#include <vector>

namespace ZjQdProjectLib {
class IBillProject;
class IItemLayerNode;
class IWastNode;
} // namespace ZjQdProjectLib

namespace refhost::model {

struct CListableQuantity {
    const ZjQdProjectLib::IItemLayerNode* layer; // the layer whose wastage list holds it
    const ZjQdProjectLib::IWastNode* node;
};

// Under the roots the list shows (entry 0 of the discipline list, and entry 1 for kind 8), in
// the list's order (a layer's sub-layers before its own entries), leaving out resource types
// 17 and 18 and automatic entries. A null estimate has none.
std::vector<CListableQuantity> ListableQuantities(ZjQdProjectLib::IBillProject* estimate, int kind);

} // namespace refhost::model
