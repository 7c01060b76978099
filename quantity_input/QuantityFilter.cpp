// Which wastage nodes and layers a quantity list shows.
#include "QuantityFilter.h"

#include "QuantityTexts.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"

namespace {

// Applies a panel's filter to wastage nodes and to layers. Both tests join IsEligibleWastage with
// StatePasses, but a row is judged by its node's mark and a layer by the layer's own mark.
bool StatePasses(int key, const QuantityFilter& filter) {
    return filter.state == kMarkAll || key == filter.state;
}

} // namespace

bool IsEligibleWastage(const ZjQdProjectLib::IWastNode& node, const QuantityFilter& filter) {
    const int type = node.GetResType();
    if (type == kResTypeChapterNote || type == kResTypeItemNote) {
        return false;
    }
    return !(filter.hideAutomatic && node.IsAuto());
}

bool PassesRowFilter(const ZjQdProjectLib::IWastNode& node, const QuantityFilter& filter) {
    return IsEligibleWastage(node, filter) && StatePasses(ReadConvertedMark(node), filter);
}

bool PassesLayerOwnTest(const ZjQdProjectLib::IItemLayerNode& layer, const QuantityFilter& filter) {
    const ZjQdProjectLib::IWastNodeList* wastage = layer.GetWastageList();
    const int count = wastage ? wastage->GetCount() : 0;
    for (int index = 0; index < count; ++index) {
        const ZjQdProjectLib::IWastNode* node = wastage->GetAt(index);
        if (node && IsEligibleWastage(*node, filter)) {
            // The first eligible node settles the answer, since further nodes cannot change the
            // layer's mark. A layer marked 2 fails under state 1 even if its nodes are marked 1.
            return StatePasses(ReadConvertedMark(layer), filter);
        }
    }
    return false;
}
