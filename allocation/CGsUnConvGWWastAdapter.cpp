// Rows of the installed-material list of the selected sub-item.
#include "CGsUnConvGWWastAdapter.h"

#include "model/ISubGroupwareItem.h"
#include "model/WastageMaterials.h"
#include "orvane/CString.h"

CGsUnConvGWWastAdapter::~CGsUnConvGWWastAdapter() = default;

plinthar::listctrl::DataValue CGsUnConvGWWastAdapter::GetValue(const CString&) {
    return plinthar::listctrl::DataValue(CString());
}

CGsUnConvGWWastAdapters::CGsUnConvGWWastAdapters(BillGroupwareLib::ISubGroupwareItem* subItem) {
    IStatWastageMaterialList* list = subItem ? subItem->GetWastageList() : nullptr;
    const int count = list ? list->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        m_rows.push_back(std::make_unique<CGsUnConvGWWastAdapter>(list->GetWastage(i)));
    }
}

CGsUnConvGWWastAdapters::~CGsUnConvGWWastAdapters() = default;

plinthar::listctrl::IStandardData* CGsUnConvGWWastAdapters::GetAt(int index) {
    return index >= 0 && index < GetCount() ? m_rows[index].get() : nullptr;
}
