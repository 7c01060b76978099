// The leaf layers and wastage entries the browsers collect, in their order.
#include "CProjectItemBrowser.h"
#include "CWastageItemBrowser.h"
#include "QuantityTestSupport.h"
#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"

#include <gtest/gtest.h>

namespace quantitytest {
namespace {

// Builds a small estimate and checks what two browsers gather from its root list. The first
// collects layers without sublayers, going down N1 to L1 and L2 before N2. The second walks the
// same leaves and takes a leaf's own entries before those of its bill items. Both add to what they
// already hold.
TEST(ItemBrowserTest, CollectsLeavesDepthFirstAndBrowsesTheirOwnThenTheirBillItemsEntries) {
    CProjectBuilder builder = EstimateBuilder();
    auto* n1 = builder.AddRoot(64, L"N1", L"一");
    auto* l1 = builder.AddLayer(n1, L"L1", L"一一");
    auto* l2 = builder.AddLayer(n1, L"L2", L"一二");
    auto* n2 = builder.AddRoot(64, L"N2", L"二");
    AddEntry(builder, n1, WastKind::Ration, L"0", L"1", L"n1-own");
    auto* item1 = builder.AddBillItem(l1, L"B1", L"清单一", L"m3", L"1");
    auto* item2 = builder.AddBillItem(l1, L"B2", L"清单二", L"m3", L"1");
    // The entry of the second item is added before that of the first, yet "b1" is expected ahead
    // of "b2": the order follows the bill items, not the time of adding.
    builder.AddWastage(item2, WastKind::Ration,
                       {{L"ResType", L"0"}, {L"id", L"4"}, {L"dm", L"b2"}});
    builder.AddWastage(item1, WastKind::Ration,
                       {{L"ResType", L"0"}, {L"id", L"3"}, {L"dm", L"b1"}});
    AddEntry(builder, l1, WastKind::Ration, L"0", L"2", L"l1-own");
    AddEntry(builder, l2, WastKind::Material, L"1", L"5", L"l2-own");
    AddEntry(builder, n2, WastKind::Equipment, L"5", L"6", L"n2-own");
    auto* nodes = builder.Project().GetNodeRegistry()->GetKindNodeList(64);

    CProjectItemBrowser leaves;
    leaves.Collect(nodes);
    // A null list adds nothing and keeps what was collected, so the count is still 3.
    leaves.Collect(nullptr);
    ASSERT_EQ(leaves.GetCount(), 3);
    EXPECT_EQ(leaves.GetAt(0), l1);
    EXPECT_EQ(leaves.GetAt(1), l2);
    EXPECT_EQ(leaves.GetAt(2), n2);

    CWastageItemBrowser entries;
    entries.Browse(nodes);
    std::vector<std::wstring> codes;
    for (int index = 0; index < entries.GetCount(); ++index) {
        codes.push_back(entries.GetAt(index)->GetCode().str());
    }
    // N1's own entry is not under a leaf; nothing removes the repeats of a second browse.
    EXPECT_EQ(codes, (std::vector<std::wstring>{L"l1-own", L"b1", L"b2", L"l2-own", L"n2-own"}));
    entries.Browse(nodes);
    EXPECT_EQ(entries.GetCount(), 10);
}

} // namespace
} // namespace quantitytest
