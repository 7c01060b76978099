// Loading the quantity rows, and the images and colours of their cells.
#include "CGsQuailtyTreeList.h"

#include "CGsQuailtyDataAdapter.h"
#include "ConvertedMark.h"
#include "LayerVisibility.h"
#include "QuantityFilter.h"
#include "QuantityTexts.h"
#include "model/EnumTexts.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"

namespace {

// Turns a discipline's node list into one or two root rows and answers the host list's questions
// about cell pictures and text colours. LoadQuantities computes a visibility for each root node,
// attaches the node to a new row and hands raw row pointers to the base list, while the unique_ptr
// members keep ownership. Rows must therefore leave the base list before those members are reset
// or replaced. The image and colour rules start from a display index and go through GetRowAt to
// the row's wastage node.
constexpr int kTwoRootListKind = 8;

struct CTypeImage {
    int resType;
    int image;      // provider type other than 1
    int ownerImage; // provider type 1
};
// Rations and lump sums carry the same picture in both fields, so the provider matters only for
// materials and equipment: a material gives 25 for provider type 1 and 24 otherwise.
constexpr CTypeImage kTypeImages[] = {
    {kResTypeRation, CGsQuailtyTreeList::kImageRation, CGsQuailtyTreeList::kImageRation},
    {kResTypeMaterial, CGsQuailtyTreeList::kImageMaterial, CGsQuailtyTreeList::kImageOwnerMaterial},
    {kResTypeEquipment, CGsQuailtyTreeList::kImageEquipment,
     CGsQuailtyTreeList::kImageOwnerEquipment},
    {kResTypeLumpSum, CGsQuailtyTreeList::kImageLumpSum, CGsQuailtyTreeList::kImageLumpSum},
};
constexpr int kOwnerProviderType = 1;

} // namespace

CGsQuailtyTreeList::CGsQuailtyTreeList(rcp::swt::widgets::Composite* parent, int style)
    : AtlStandardTreeListCtrl(parent, style) {}

CGsQuailtyTreeList::~CGsQuailtyTreeList() {
    // The root members are destroyed before the base class, so the list has to let go of their
    // rows while they still exist.
    DeleteAllItems();
}

void CGsQuailtyTreeList::ClearQuantities() {
    ClearSelection();
    DeleteAllItems();
    m_firstRoot.reset();
    m_secondRoot.reset();
    Invalidate();
}

void CGsQuailtyTreeList::LoadQuantities(ZjQdProjectLib::IItemLayerNodeList* nodes,
                                        const QuantityFilter* filter) {
    if (!nodes || nodes->GetCount() <= 0) {
        ClearQuantities();
        return;
    }
    // The assignments below destroy the old roots, so the list must drop its pointers to them
    // first.
    DeleteAllItems();
    const bool twoRoots = nodes->GetListKind() == kTwoRootListKind;
    // A null filter falls back to kMarkAll for the visibility computation only; Attach still
    // receives the null pointer.
    const QuantityFilter shown = filter ? *filter : QuantityFilter{kMarkAll, false};
    auto attach = [&](int entry) {
        auto root = std::make_unique<CGsQuailtyDataAdapter>();
        ZjQdProjectLib::IItemLayerNode* node = nodes->GetNodeAt(entry);
        CLayerVisibility visibility;
        if (node) {
            visibility.Compute(*node, shown);
        }
        root->Attach(nullptr, node, filter, &visibility);
        return root;
    };
    m_firstRoot = attach(0);
    m_secondRoot = twoRoots ? attach(1) : nullptr;
    std::vector<plinthar::listctrl::IStandardData*> roots{m_firstRoot.get()};
    if (m_secondRoot) {
        roots.push_back(m_secondRoot.get());
    }
    SetRootItems(roots);
}

CGsQuailtyDataAdapter* CGsQuailtyTreeList::GetRowAt(int index) const {
    return dynamic_cast<CGsQuailtyDataAdapter*>(GetItemData(index));
}

int CGsQuailtyTreeList::ColumnField(int column) const {
    const plinthar::listctrl::CListColumnDefine* define = GetStyleDefine().GetColumn(column);
    return define ? TextToWastageEditEnum(define->tag, 0) : WEF_NONE;
}

int CGsQuailtyTreeList::GetCellImage(int row, int column) {
    const int field = ColumnField(column);
    if (field != WEF_NAME && field != WEF_MARK) {
        return -1;
    }
    const CGsQuailtyDataAdapter* adapter = GetRowAt(row);
    if (!adapter) {
        return -1;
    }
    const ZjQdProjectLib::IWastNode* wastage = adapter->GetWastNode();
    if (field == WEF_MARK) {
        const int key = wastage ? ReadConvertedMark(*wastage) : 0;
        return key == kMarkAutomatic || key == kMarkManual ? kImageConverted : -1;
    }
    if (!wastage) {
        return dynamic_cast<const ZjQdProjectLib::IItemLayerNode*>(adapter->GetNode()) ? kImageLayer
                                                                                       : -1;
    }
    for (const CTypeImage& entry : kTypeImages) {
        if (entry.resType == wastage->GetResType()) {
            return wastage->GetProviderType() == kOwnerProviderType ? entry.ownerImage
                                                                    : entry.image;
        }
    }
    return -1;
}

bool CGsQuailtyTreeList::GetCellColors(int row, int, COLORREF&, COLORREF& text) {
    const CGsQuailtyDataAdapter* adapter = GetRowAt(row);
    const ZjQdProjectLib::IWastNode* wastage = adapter ? adapter->GetWastNode() : nullptr;
    if (!wastage) {
        return false;
    }
    const int type = wastage->GetResType();
    const bool coloured =
        type == kResTypeRation || type == kResTypeMaterial || type == kResTypeEquipment;
    // A COLORREF is laid out as 0x00BBGGRR, so 0x0094432D means red 45, green 67, blue 148. Lump
    // sums and rows with a discipline name keep the text colour passed in, yet the method still
    // returns true for them.
    if (coloured && wastage->GetDisciplineName().IsEmpty()) {
        text = kNoDisciplineTextColor;
    }
    return true;
}
