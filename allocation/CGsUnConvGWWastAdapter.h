// Rows of the installed-material list of the selected sub-item.
#pragma once

#include "plinthar/listctrl/IStandardData.h"
#include "plinthar/listctrl/IStandardDatas.h"

#include <memory>
#include <vector>

class IStatWastageMaterial;
namespace BillGroupwareLib {
class ISubGroupwareItem;
}

// Carries its item (not owned) and shows its material: "编码", "名称", "单位" and "数量"; every
// other column, and every column of an item that is no material, is empty text.
class CGsUnConvGWWastAdapter : public plinthar::listctrl::IStandardData {
public:
    explicit CGsUnConvGWWastAdapter(IStatWastageMaterial* material) : m_material(material) {}
    ~CGsUnConvGWWastAdapter() override;

    IStandardData* GetParent() override { return nullptr; }
    plinthar::listctrl::IStandardDatas* GetChildren() override { return nullptr; }
    plinthar::listctrl::DataValue GetValue(const CString& tag) override;

    IStatWastageMaterial* GetMaterial() const { return m_material; }

private:
    IStatWastageMaterial* m_material;
};

// One row per item of a sub-item's installed-material list; none for a null sub-item.
class CGsUnConvGWWastAdapters : public plinthar::listctrl::IStandardDatas {
public:
    explicit CGsUnConvGWWastAdapters(BillGroupwareLib::ISubGroupwareItem* subItem);
    ~CGsUnConvGWWastAdapters() override;

    // Null outside the rows.
    plinthar::listctrl::IStandardData* GetAt(int index) override;
    int GetCount() override { return static_cast<int>(m_rows.size()); }

private:
    std::vector<std::unique_ptr<CGsUnConvGWWastAdapter>> m_rows;
};
