// Counting a discipline's quantities the way a quantity panel lists them.
#include "ModelTestSupport.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/model/CProjectBuilder.h"

#include <gtest/gtest.h>

using namespace refhost::model;

// Fills a project with entries that differ in type, mark and automatic flag, then has
// CountQuantities report how many a discipline lists and how many of those still lack an entered
// mark. An entry counts when it hangs on a layer below a shown root, is not automatic and has one
// of the listable types. The second test follows the service's conversion context as the host
// sets, reads and clears it.
TEST(StatisticsTest, CountsListableEntriesUnderTheShownRootsAndThoseNotEntered) {
    CProjectBuilder builder;
    builder.Kind(3);
    CItemLayerNode* building = builder.AddRoot(64, L"1", L"建筑工程");
    CItemLayerNode* division = builder.AddLayer(building, L"1.1", L"主控楼");
    struct Entry {
        const wchar_t* resType;
        const wchar_t* mark; // null: no mark at all
        bool automatic;
    };
    const Entry entries[] = {
        {L"0", nullptr, false},      // counted, not entered
        {L"1", L"未录入", false},    // counted, not entered
        {L"5", L"手动录入", false},  // counted, entered
        {L"16", L"自动录入", false}, // counted, entered
        {L"17", nullptr, false},     // never listed
        {L"18", nullptr, false},     // never listed
        {L"0", nullptr, true},       // automatic: never listed
    };
    long id = 1;
    for (const Entry& entry : entries) {
        Values attributes;
        // Without a mark the attribute is left out altogether instead of being written empty,
        // which covers entries nobody has touched yet.
        if (entry.mark) {
            attributes.emplace_back(L"是否已转换", entry.mark);
        }
        Values record{{L"ResType", entry.resType}, {L"id", CString::Formatted(L"%d", id++)}};
        if (entry.automatic) {
            record.emplace_back(L"isauto", L"TRUE");
        }
        builder.AddWastage(division, WastKind::Other, record, attributes);
    }
    // Bill items' entries and a second building root are not what the panel lists.
    builder.AddWastage(builder.AddBillItem(division, L"010101001001", L"挖土方", L"m3", L"1"),
                       WastKind::Ration, {{L"ResType", L"0"}});
    builder.AddWastage(builder.AddRoot(64, L"9", L"第二个根"), WastKind::Ration,
                       {{L"ResType", L"0"}});
    // Kind 8 shows two roots, a third is not counted.
    for (int i = 0; i < 3; ++i) {
        builder.AddWastage(builder.AddRoot(8, L"8", L"余物清理线路"), WastKind::Ration,
                           {{L"ResType", L"0"}});
    }
    auto project = builder.Take();

    CGsToBillConvertService service;
    IQuantityStatistics* statistics = service.GetQuantityStatistics();
    struct Case {
        int kind;
        int total;
        int notEntered;
    };
    // For kind 64 the types 0, 1, 5 and 16 count, giving 4; of these the unmarked one and the one
    // marked 未录入 are not entered, giving 2. Kind 8 has one unmarked entry on each of three roots,
    // of which two are shown. Kind 256 has no root.
    const Case cases[] = {{64, 4, 2}, {8, 2, 2}, {256, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starting at -1 shows that the call writes both outputs even when the answer is 0.
        int total = -1;
        int notEntered = -1;
        statistics->CountQuantities(project.get(), c.kind, total, notEntered);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(notEntered, c.notEntered);
    }
    int total = -1;
    int notEntered = -1;
    // A null project is accepted and still sets both counts to 0.
    statistics->CountQuantities(nullptr, 64, total, notEntered);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(notEntered, 0);
}

TEST(StatisticsTest, ContextIsWhatTheHostSetLast) {
    // The service receives plain pointers and the context returns the same ones, so ownership
    // stays with the host. Both projects are declared before the service and so outlive it.
    auto bill = modeltest::MakeSmallProject();
    auto estimate = modeltest::MakeSmallProject();
    CGsToBillConvertService service;
    EXPECT_EQ(service.GetConvertContext(), nullptr);
    service.SetConvertContext(bill.get(), estimate.get());
    ASSERT_NE(service.GetConvertContext(), nullptr);
    EXPECT_EQ(service.GetConvertContext()->GetBillProject(), bill.get());
    EXPECT_EQ(service.GetConvertContext()->GetLinkedProject(), estimate.get());
    EXPECT_EQ(service.GetConvertContext()->GetUnConvComponentSet()->GetComponents().size(), 1u);
    // Setting two null projects removes the context itself, so later reads return null and not an
    // empty context.
    service.SetConvertContext(nullptr, nullptr);
    EXPECT_EQ(service.GetConvertContext(), nullptr);
}
