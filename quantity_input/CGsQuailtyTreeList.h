// The quantity tree list: loads a discipline's rows and adds the image and colour rules.
#pragma once

#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"

#include <memory>

class CGsQuailtyDataAdapter;
struct QuantityFilter;
namespace ZjQdProjectLib {
class IItemLayerNodeList;
}

class CGsQuailtyTreeList : public plinthar::listctrl::AtlStandardTreeListCtrl {
public:
    // The text colour of a ration, material or equipment row without a discipline name.
    static constexpr COLORREF kNoDisciplineTextColor = 0x0094432D;
    // Pictures of the host's standard image list.
    static constexpr int kImageLayer = 61;
    static constexpr int kImageRation = 23;
    static constexpr int kImageMaterial = 24;
    static constexpr int kImageOwnerMaterial = 25;
    static constexpr int kImageEquipment = 27;
    static constexpr int kImageOwnerEquipment = 36;
    static constexpr int kImageLumpSum = 56;
    static constexpr int kImageConverted = 55;

    CGsQuailtyTreeList(rcp::swt::widgets::Composite* parent, int style);
    ~CGsQuailtyTreeList() override;

    // Rebuilds every row from the discipline's node list (null or empty: no rows): entry 0
    // as the root, and entry 1 as a second root for a kind-8 list. Roots show whatever their
    // marks; the filter decides below them.
    void LoadQuantities(ZjQdProjectLib::IItemLayerNodeList* nodes, const QuantityFilter* filter);
    // Drops every row at once.
    void ClearQuantities();

    // The row at a display index, or null.
    CGsQuailtyDataAdapter* GetRowAt(int index) const;

    int GetCellImage(int row, int column) override;
    bool GetCellColors(int row, int column, COLORREF& background, COLORREF& text) override;

private:
    int ColumnField(int column) const;

    std::unique_ptr<CGsQuailtyDataAdapter> m_firstRoot;
    std::unique_ptr<CGsQuailtyDataAdapter> m_secondRoot;
};
