// Rows of the unconverted-component list: one per sub-item with a base count.
#pragma once

#include "plinthar/listctrl/IStandardData.h"
#include "plinthar/listctrl/IStandardDatas.h"

#include <memory>
#include <vector>

class IGroupwareComponent;
namespace BillGroupwareLib {
class ISubGroupwareItem;
}

// Sub-item and component are the tab's working copy's (not owned); cells are read afresh
// whenever the list asks, so apportioning done meanwhile shows on the next paint.
class CGsUnConvGWDataAdapter : public plinthar::listctrl::IStandardData {
public:
    CGsUnConvGWDataAdapter(BillGroupwareLib::ISubGroupwareItem* subItem,
                           IGroupwareComponent* component);
    ~CGsUnConvGWDataAdapter() override;

    IStandardData* GetParent() override { return nullptr; }
    plinthar::listctrl::IStandardDatas* GetChildren() override { return nullptr; }
    plinthar::listctrl::DataValue GetValue(const CString& tag) override;

    BillGroupwareLib::ISubGroupwareItem* GetSubItem() const { return m_subItem; }

private:
    BillGroupwareLib::ISubGroupwareItem* m_subItem;
    IGroupwareComponent* m_component;
};

// The rows of one component: its sub-items whose "基数" or "串数" is not empty, in order.
class CGsUnConvGWDataAdapters : public plinthar::listctrl::IStandardDatas {
public:
    explicit CGsUnConvGWDataAdapters(IGroupwareComponent* component);
    ~CGsUnConvGWDataAdapters() override;

    // Null outside the rows.
    plinthar::listctrl::IStandardData* GetAt(int index) override;
    int GetCount() override { return static_cast<int>(m_rows.size()); }

private:
    std::vector<std::unique_ptr<CGsUnConvGWDataAdapter>> m_rows;
};
