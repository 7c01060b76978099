// One row of the set-allocation list: a bill sub-item the unconverted sub-item may go onto.
#include "CGsUnConvInputAdapter.h"

#include "AllocationRecords.h"
#include "AllocationRules.h"
#include "AllocationTexts.h"
#include "model/ISubGroupwareItem.h"

using plinthar::listctrl::DataValue;

// Pairs a bill sub-item with the unconverted sub-item being apportioned and answers cell requests
// by column tag. Nothing is cached except the sort key, which must be set from outside before the
// rows are ordered.
CGsUnConvInputAdapter::CGsUnConvInputAdapter(BillGroupwareLib::ISubGroupwareItem* billSubItem,
                                             BillGroupwareLib::ISubGroupwareItem* unConvSubItem)
    : m_billSubItem(billSubItem), m_unConvSubItem(unConvSubItem) {}

CGsUnConvInputAdapter::~CGsUnConvInputAdapter() = default;

DataValue CGsUnConvInputAdapter::GetValue(const CString& tag) {
    // Blanks every column, the sort key included, before the pointer is used below.
    if (!m_billSubItem) {
        return DataValue(CString());
    }
    if (tag == kColumnComponentType) {
        return DataValue(m_billSubItem->GetComponentType());
    }
    if (tag == kColumnBillName) {
        return DataValue(m_billSubItem->GetName());
    }
    if (tag == kColumnAllocate) {
        // The tick is not stored here: it is derived from the allocation between the two
        // sub-items.
        return DataValue(IsAllocatedTo(m_billSubItem, m_unConvSubItem) ? kTextOne : kTextZero);
    }
    if (tag == kColumnSortKey) {
        return DataValue(m_sortKey);
    }
    // Both tags show the same base count text.
    if (tag == kBaseCountParam || tag == kPhaseCountParam) {
        return DataValue(BillBaseCountText(m_billSubItem));
    }
    if (tag == kPitsPerBaseParam) {
        return DataValue(FirstParamText(m_billSubItem, kPerBaseColumnNames));
    }
    CString value;
    // Any tag not handled above is taken as a parameter name of the bill sub-item.
    m_billSubItem->GetParam(tag, value);
    return DataValue(value);
}
