// Rows of the installed-material list of the selected sub-item.
#include "CGsUnConvGWWastAdapter.h"

#include "AllocationTexts.h"
#include "model/ISubGroupwareItem.h"
#include "model/IWastNode.h"
#include "model/WastageMaterials.h"
#include "orvane/CString.h"

using plinthar::listctrl::DataValue;

// Turns a sub-item's wastage list into rows for a list control. The collection creates its rows
// once, in its constructor, while each row looks up its cell text by column tag whenever asked.
CGsUnConvGWWastAdapter::~CGsUnConvGWWastAdapter() = default;

DataValue CGsUnConvGWWastAdapter::GetValue(const CString& tag) {
    // A null item and an item of another type both make this cast null, so one check on node
    // covers them and a material without a node.
    const auto* material = dynamic_cast<const CBillWastageMaterial*>(m_material);
    const ZjQdProjectLib::IWastNode* node = material ? material->GetWastNode() : nullptr;
    if (!node) {
        return DataValue(CString());
    }
    if (tag == kColumnMaterialCode) {
        return DataValue(node->GetCode());
    }
    if (tag == kColumnMaterialName) {
        return DataValue(node->GetName());
    }
    if (tag == kColumnMaterialUnit) {
        return DataValue(node->GetUnit());
    }
    if (tag == kColumnMaterialQuantity) {
        return DataValue(node->GetQuantity());
    }
    return DataValue(CString());
}

CGsUnConvGWWastAdapters::CGsUnConvGWWastAdapters(BillGroupwareLib::ISubGroupwareItem* subItem) {
    IStatWastageMaterialList* list = subItem ? subItem->GetWastageList() : nullptr;
    const int count = list ? list->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        // Entries that are no material still get a row, so row indexes match list indexes.
        m_rows.push_back(std::make_unique<CGsUnConvGWWastAdapter>(list->GetWastage(i)));
    }
}

CGsUnConvGWWastAdapters::~CGsUnConvGWWastAdapters() = default;

plinthar::listctrl::IStandardData* CGsUnConvGWWastAdapters::GetAt(int index) {
    // With three rows, index 2 gives the last one, while 3 and -1 give null.
    return index >= 0 && index < GetCount() ? m_rows[index].get() : nullptr;
}
