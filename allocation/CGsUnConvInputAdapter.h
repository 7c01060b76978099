// One row of the set-allocation list: a bill sub-item the unconverted sub-item may go onto.
#pragma once

#include "orvane/CString.h"
#include "plinthar/listctrl/IStandardData.h"

namespace BillGroupwareLib {
class ISubGroupwareItem;
}

// Both sub-items are the dialog's working copies' (not owned). Cells are read afresh on every
// paint, so a tick shows as soon as the allocator recorded it.
class CGsUnConvInputAdapter : public plinthar::listctrl::IStandardData {
public:
    CGsUnConvInputAdapter(BillGroupwareLib::ISubGroupwareItem* billSubItem,
                          BillGroupwareLib::ISubGroupwareItem* unConvSubItem);
    ~CGsUnConvInputAdapter() override;

    IStandardData* GetParent() override { return nullptr; }
    plinthar::listctrl::IStandardDatas* GetChildren() override { return nullptr; }
    plinthar::listctrl::DataValue GetValue(const CString& tag) override;

    BillGroupwareLib::ISubGroupwareItem* GetBillSubItem() const { return m_billSubItem; }
    const CString& GetSortKey() const { return m_sortKey; }
    void SetSortKey(const CString& key) { m_sortKey = key; }

private:
    BillGroupwareLib::ISubGroupwareItem* m_billSubItem;
    BillGroupwareLib::ISubGroupwareItem* m_unConvSubItem;
    CString m_sortKey;
};
