// Rows of the unconverted-component list: one per sub-item with a base count.
#include "CGsUnConvGWDataAdapter.h"

#include "AllocationRecords.h"
#include "AllocationTexts.h"
#include "SharedKeys.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"

using BillGroupwareLib::ISubGroupwareItem;
using plinthar::listctrl::DataValue;

namespace {

// Turns a component's sub-items into list rows and answers the list's requests for cells. The
// container makes its rows once, in its constructor, from the sub-items that pass the base count
// test; GetValue then maps a column tag to text on each request. Rows hold plain pointers, so the
// component and its sub-items must outlive them, and sub-items added later get no row.
bool HasBaseCount(const ISubGroupwareItem& subItem) {
    for (const wchar_t* name : kUnConvBaseNames) {
        CString value;
        if (subItem.GetParam(name, value) && !value.IsEmpty()) {
            return true;
        }
    }
    return false;
}

CString ParamText(const ISubGroupwareItem& subItem, const CString& name) {
    CString value;
    subItem.GetParam(name, value);
    return value;
}

} // namespace

CGsUnConvGWDataAdapter::CGsUnConvGWDataAdapter(ISubGroupwareItem* subItem,
                                               IGroupwareComponent* component)
    : m_subItem(subItem), m_component(component) {}

CGsUnConvGWDataAdapter::~CGsUnConvGWDataAdapter() = default;

DataValue CGsUnConvGWDataAdapter::GetValue(const CString& tag) {
    if (!m_subItem) {
        return DataValue(CString());
    }
    if (tag == kColumnCategory) {
        return DataValue(m_component ? m_component->GetCategory() : CString());
    }
    if (tag == kColumnSegment) {
        return DataValue(CString::Formatted(kSegmentFormat, m_subItem->GetFeatureSegment()));
    }
    if (tag == kColumnComponentName) {
        return DataValue(m_subItem->GetName());
    }
    if (tag == kAllocatedBaseCountKey) {
        const CString allocated = ScanParam(m_subItem, kAllocatedBaseCountKey);
        // An absent or empty count shows as "0", so the cell is never blank.
        return DataValue(allocated.IsEmpty() ? CString(kTextZero) : allocated);
    }
    if (tag == kColumnOperation) {
        // This constant text is what makes CGsUnConvGWControlStyle::GetCellKind treat the cell as
        // an action.
        return DataValue(kColumnAllocate);
    }
    // This column is named after one parameter but filled from another, so it has to be caught
    // before the general case below.
    if (tag == kPitsPerBaseParam) {
        return DataValue(ParamText(*m_subItem, kPitCountParam));
    }
    // Any other tag is taken as a parameter name, so a count column needs no code of its own if it
    // is named like its parameter.
    return DataValue(ParamText(*m_subItem, tag));
}

CGsUnConvGWDataAdapters::CGsUnConvGWDataAdapters(IGroupwareComponent* component) {
    BillGroupwareLib::ISubGroupwareItemList* items = component ? component->GetSubItems() : nullptr;
    const int count = items ? items->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        ISubGroupwareItem* item = items->GetAt(i);
        // Skipped sub-items leave no gap: if the second of three has no base count, row 1 is the
        // third. A row index is therefore not a sub-item index; use the row's GetSubItem.
        if (item && HasBaseCount(*item)) {
            m_rows.push_back(std::make_unique<CGsUnConvGWDataAdapter>(item, component));
        }
    }
}

CGsUnConvGWDataAdapters::~CGsUnConvGWDataAdapters() = default;

plinthar::listctrl::IStandardData* CGsUnConvGWDataAdapters::GetAt(int index) {
    return index >= 0 && index < GetCount() ? m_rows[index].get() : nullptr;
}
