// A quantity row's place in the tree and its cell values, read live from the node.
#include "CGsQuailtyDataAdapter.h"

#include "CGsQuailtyDataAdapters.h"
#include "QuantityTexts.h"
#include "model/EnumTexts.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"

using plinthar::listctrl::DataValue;

// Each row gets a child list at once, even a wastage row that will never fill it, so GetChildren
// has a list to return before Attach as well.
CGsQuailtyDataAdapter::CGsQuailtyDataAdapter()
    : m_children(std::make_unique<CGsQuailtyDataAdapters>()) {}

// Defaulted here and not in the header, where CGsQuailtyDataAdapters is only declared and the
// unique_ptr could not delete it.
CGsQuailtyDataAdapter::~CGsQuailtyDataAdapter() = default;

plinthar::listctrl::IStandardData* CGsQuailtyDataAdapter::GetParent() {
    return m_parent;
}

plinthar::listctrl::IStandardDatas* CGsQuailtyDataAdapter::GetChildren() {
    return m_children.get();
}

ZjQdProjectLib::IWastNode* CGsQuailtyDataAdapter::GetWastNode() const {
    // Gives null for a layer and also for a row not yet attached.
    return dynamic_cast<ZjQdProjectLib::IWastNode*>(m_node);
}

void CGsQuailtyDataAdapter::Attach(CGsQuailtyDataAdapter* parent, ZjQdProjectLib::IBillNode* node,
                                   const QuantityFilter* filter,
                                   const CLayerVisibility* visibility) {
    // Node and parent are set before the children are built, because BuildRows calls Attach on
    // each child with this row as its parent. The call returns when the whole subtree stands.
    m_node = node;
    m_parent = parent;
    if (m_children) {
        m_children->BuildRows(this, node, filter, visibility);
    }
}

namespace {

DataValue WastageValue(const ZjQdProjectLib::IWastNode& node, int field) {
    switch (field) {
    case WEF_CODE:
        return node.GetCode();
    case WEF_MARK:
        return node.GetMarkText();
    case WEF_NAME:
        return node.GetName();
    case WEF_MODEL:
        return node.GetModel();
    case WEF_UNIT:
        return node.GetUnit();
    case WEF_QUANTITY:
        return node.GetQuantity();
    case WEF_PRICE:
        // The price column draws on a different property per resource type: rations and lump sums
        // show their own price, materials the budget price and equipment the market price. Another
        // type gives an empty value.
        switch (node.GetResType()) {
        case kResTypeRation:
        case kResTypeLumpSum:
            return node.GetPrice();
        case kResTypeMaterial:
            return node.GetBudgetPrice();
        case kResTypeEquipment:
            return node.GetMarketPrice();
        default:
            return DataValue();
        }
    default:
        return DataValue();
    }
}

// Also serves a row whose node is neither wastage nor layer, or is null; code and name are then
// empty texts.
DataValue LayerValue(const ZjQdProjectLib::IItemLayerNode* layer, int field) {
    switch (field) {
    case WEF_CODE:
        return layer ? layer->GetNodeCode() : CString();
    case WEF_NAME:
        return layer ? layer->GetNodeName() : CString();
    case WEF_MARK:
    case WEF_MODEL:
    case WEF_UNIT:
    case WEF_QUANTITY:
        return CString();
    case WEF_PRICE:
        // A real layer has a blank text as its price, while a row without a layer has no value at
        // all.
        return layer ? DataValue(CString()) : DataValue();
    default:
        return DataValue();
    }
}

} // namespace

DataValue CGsQuailtyDataAdapter::GetValue(const CString& tag) {
    const int field = TextToWastageEditEnum(tag, 0);
    // Wastage is tested first; whatever fails the cast falls through to the layer rules, which
    // accept null.
    if (const ZjQdProjectLib::IWastNode* wastage = GetWastNode()) {
        return WastageValue(*wastage, field);
    }
    return LayerValue(dynamic_cast<const ZjQdProjectLib::IItemLayerNode*>(m_node), field);
}
