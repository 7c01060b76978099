// The records of apportioning on sub-items: counts, per-base counts, identifiers, marks, sets.
#include "AllocationRecords.h"

#include "AllocationTestHost.h"
#include "AllocationTexts.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"

#include <gtest/gtest.h>

using allocationtest::CAllocationHost;
using allocationtest::Param;
using BillGroupwareLib::ISubGroupwareItem;
using refhost::model::CGroupwareComponent;
using refhost::model::Values;

TEST(AllocationRecordsTest, ReadsBaseAllocatedAndPerBaseByTheirNameOrder) {
    struct Case {
        const char* name;
        Values params;
        AllocationCount base;
        AllocationCount allocated;
        AllocationCount perBase;
    };
    const Case cases[] = {
        // Base: "基数" wins over "串数", even when its text is empty.
        {"string count only", {{L"串数", L"7"}}, 7, -1, 0},
        {"both counts", {{L"串数", L"7"}, {L"基数", L"3"}}, 3, -1, 0},
        {"empty base text", {{L"基数", L""}, {L"串数", L"7"}}, 0, -1, 0},
        {"no count at all", {{L"相数", L"9"}}, -1, -1, 0},
        // Allocated: the first parameter of that name.
        {"allocated", {{L"基数", L"4"}, {L"已分摊基数", L"2"}}, 4, 2, 0},
        {"empty allocated", {{L"已分摊基数", L""}}, -1, 0, 0},
        // Per-base: "坑数" before every other name, then the fixed order.
        {"pits first", {{L"每基坑数", L"2"}, {L"坑数", L"5"}}, -1, -1, 5},
        {"per-base quantity", {{L"每基腿数", L"4"}, {L"单基量", L"3"}}, -1, -1, 3},
        {"legs last", {{L"每基腿数", L"4"}}, -1, -1, 4},
        {"not a number", {{L"每组坑数", L"abc"}}, -1, -1, 0},
        // Counts beyond the int range are read whole.
        {"beyond int",
         {{L"基数", L"3000000000"}, {L"已分摊基数", L"2500000000"}, {L"坑数", L"4000000000"}},
         3000000000,
         2500000000,
         4000000000},
    };
    CAllocationHost host;
    CGroupwareComponent* component = host.builder.AddComponent(true, L"基础", L"");
    std::vector<ISubGroupwareItem*> items;
    for (const Case& c : cases) {
        items.push_back(host.builder.AddSubItem(component, L"子项", L"类型", 1, c.params));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        AllocationCount base = -1;
        AllocationCount allocated = -1;
        ReadAllocationCounts(items[i], base, allocated);
        EXPECT_EQ(base, cases[i].base);
        EXPECT_EQ(allocated, cases[i].allocated);
        EXPECT_EQ(GetPerBaseCount(items[i]), cases[i].perBase);
    }
    // No sub-item (or component) reads as nothing and is left alone.
    EXPECT_EQ(GetPerBaseCount(nullptr), 0);
    AllocationCount base = -1;
    AllocationCount allocated = -1;
    ReadAllocationCounts(nullptr, base, allocated);
    EXPECT_EQ(base, -1);
    EXPECT_EQ(allocated, -1);
    EXPECT_EQ(FirstParamText(nullptr, kBillBaseNames), CString());
    EnsureSubItemIds(nullptr, true);
    MarkCompletedSubItems(nullptr);
}

// Covers two readers of the same separated list: IsAllocatedTo searches it for one identifier, and
// BuildConfirmSet rewrites it word by word into the confirm set.
TEST(AllocationRecordsTest, FindsIdentifiersAndBuildsConfirmSetsFromNonEmptyWords) {
    struct Case {
        const char* name;
        CString set;
        CString id;
        bool found;
        CString confirm; // "<absent>" when the set is left untouched
    };
    // Empty words are skipped, so ";A;;B;" becomes ";A_确认;B_确认", each word gaining a leading
    // separator. A set of separators alone still yields a confirm set, but an empty one.
    const Case cases[] = {
        {"empty words around", L";A;;B;", L"A", true, L";A_确认;B_确认"},
        {"second word", L";A;;B;", L"B", true, L";A_确认;B_确认"},
        {"plain list", L"A;B", L"C", false, L";A_确认;B_确认"},
        {"whole-word match only", L"AB;C", L"A", false, L";AB_确认;C_确认"},
        {"empty identifier", L";A;;B;", L"", false, L";A_确认;B_确认"},
        {"empty set", L"", L"A", false, L"<absent>"},
        {"only separators", L";;", L"A", false, L""},
    };
    CAllocationHost host;
    CGroupwareComponent* unConv = host.builder.AddComponent(true, L"基础", L"");
    CGroupwareComponent* bill = host.builder.AddComponent(false, L"基础", L"清单");
    std::vector<std::pair<ISubGroupwareItem*, ISubGroupwareItem*>> pairs;
    for (const Case& c : cases) {
        Values params;
        // An empty identifier in the table means that the parameter is not created at all.
        if (!c.id.IsEmpty()) {
            params.push_back({L"未转换组件唯一标识符", c.id});
        }
        Values attributes;
        // Likewise the attribute is left out for an empty set, which is why that row expects the
        // confirm set to stay absent.
        if (!c.set.IsEmpty()) {
            attributes.push_back({L"已分摊组件集合", c.set});
        }
        pairs.push_back({host.builder.AddSubItem(bill, L"清单子项", L"类型", 1, {}, attributes),
                         host.builder.AddSubItem(unConv, L"子项", L"类型", 1, params)});
    }
    // One call on the component covers the bill sub-items of every row.
    BuildConfirmSet(bill);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Asked after the confirm sets were built, so a match also shows that the identifier set
        // itself was left in place.
        EXPECT_EQ(IsAllocatedTo(pairs[i].first, pairs[i].second), cases[i].found);
        EXPECT_EQ(pairs[i].first->GetAttribute(L"已分摊确认集合", L"<absent>"), cases[i].confirm);
    }
    // The pair of row 0 does match, so the null argument alone accounts for the false result on
    // either side.
    EXPECT_FALSE(IsAllocatedTo(nullptr, pairs[0].second));
    EXPECT_FALSE(IsAllocatedTo(pairs[0].first, nullptr));
}

// The old ";X_确认" must vanish rather than be added to: the set "A" gives exactly ";A_确认". An
// identifier set that is present but empty clears the confirm set, whereas a missing one leaves it
// untouched, as the table above shows.
TEST(AllocationRecordsTest, ConfirmSetReplacesTheEarlierValueAndGoesWithTheLastIdentifier) {
    CAllocationHost host;
    CGroupwareComponent* bill = host.builder.AddComponent(false, L"基础", L"清单");
    ISubGroupwareItem* item =
        host.builder.AddSubItem(bill, L"清单子项", L"类型", 1, {},
                                {{L"已分摊确认集合", L";X_确认"}, {L"已分摊组件集合", L"A"}});
    // An untick took the last identifier away: nothing is confirmed any more.
    ISubGroupwareItem* emptied =
        host.builder.AddSubItem(bill, L"清单子项", L"类型", 1, {},
                                {{L"已分摊确认集合", L";X_确认"}, {L"已分摊组件集合", L""}});
    BuildConfirmSet(bill);
    EXPECT_EQ(item->GetAttribute(L"已分摊确认集合", L""), L";A_确认");
    // The default "<absent>" tells the cases apart: getting an empty text proves that the
    // attribute still exists.
    EXPECT_EQ(emptied->GetAttribute(L"已分摊确认集合", L"<absent>"), L"");
}

// Starts from three states, with the identifier missing, empty and already set, and requires that
// the first two are filled and the third is kept.
TEST(AllocationRecordsTest, IdentifiersAreGivenOnceToParametersOrAttributes) {
    CAllocationHost host;
    CGroupwareComponent* unConv = host.builder.AddComponent(true, L"基础", L"");
    ISubGroupwareItem* fresh = host.builder.AddSubItem(unConv, L"新", L"类型", 1, {});
    ISubGroupwareItem* empty =
        host.builder.AddSubItem(unConv, L"空", L"类型", 1, {{L"未转换组件唯一标识符", L""}});
    ISubGroupwareItem* kept =
        host.builder.AddSubItem(unConv, L"有", L"类型", 1, {{L"未转换组件唯一标识符", L"{K}"}});
    CGroupwareComponent* bill = host.builder.AddComponent(false, L"基础", L"清单");
    ISubGroupwareItem* billItem = host.builder.AddSubItem(bill, L"清单子项", L"类型", 1, {});

    // The second argument picks the place: false writes parameters, true writes attributes.
    EnsureSubItemIds(unConv, false);
    EnsureSubItemIds(bill, true);
    // Kept as copies to compare against after the second pass.
    const CString first[] = {Param(fresh, L"未转换组件唯一标识符"),
                             Param(empty, L"未转换组件唯一标识符"),
                             billItem->GetAttribute(L"未转换组件唯一标识符", L"")};
    for (const CString& id : first) {
        EXPECT_EQ(id.GetLength(), 38) << id.ToUtf8();
    }
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(Param(kept, L"未转换组件唯一标识符"), L"{K}");
    // Parameters for unconverted components, attributes for bill components, never mixed.
    EXPECT_EQ(fresh->GetAttribute(L"未转换组件唯一标识符", L"<absent>"), L"<absent>");
    EXPECT_EQ(Param(billItem, L"未转换组件唯一标识符"), L"<absent>");
    // The empty parameter was filled in place; a second one of the same name would make the count
    // 2.
    EXPECT_EQ(empty->GetParamCount(), 1);

    // A repeated pass must change nothing, since the bill's sets refer to sub-items by these
    // identifiers and a new value would break the link.
    EnsureSubItemIds(unConv, false);
    EnsureSubItemIds(bill, true);
    EXPECT_EQ(Param(fresh, L"未转换组件唯一标识符"), first[0]);
    EXPECT_EQ(Param(empty, L"未转换组件唯一标识符"), first[1]);
    EXPECT_EQ(billItem->GetAttribute(L"未转换组件唯一标识符", L""), first[2]);
    EXPECT_EQ(fresh->GetParamCount(), 1);
}

// The required count is the base count, or bases times pits for the category "保护帽": 3 bases of 4
// pits need 12, so 3 allocated is not enough there. A base of 0 or none at all never completes,
// even though 0 of 0 is allocated.
TEST(AllocationRecordsTest, MarksCompleteSubItemsByTheRequiredCount) {
    struct Case {
        const char* name;
        const wchar_t* category;
        Values params;
        CString mark;
    };
    // In the last row 1 of 4 is allocated, yet the mark stays: marking adds marks and doesn't take
    // an earlier one away.
    const Case cases[] = {
        {"all bases", L"接地", {{L"基数", L"4"}, {L"已分摊基数", L"4"}}, L"1"},
        {"bases left", L"接地", {{L"基数", L"4"}, {L"已分摊基数", L"3"}}, L"<absent>"},
        {"strung", L"接地", {{L"串数", L"2"}, {L"已分摊基数", L"2"}}, L"1"},
        {"base 0 never", L"接地", {{L"基数", L"0"}, {L"已分摊基数", L"0"}}, L"<absent>"},
        {"no base never", L"接地", {{L"已分摊基数", L"0"}}, L"<absent>"},
        {"caps count pits",
         L"保护帽",
         {{L"基数", L"3"}, {L"坑数", L"4"}, {L"已分摊基数", L"12"}},
         L"1"},
        {"caps bases are not pits",
         L"保护帽",
         {{L"基数", L"3"}, {L"坑数", L"4"}, {L"已分摊基数", L"3"}},
         L"<absent>"},
        {"an earlier mark stays",
         L"接地",
         {{L"基数", L"4"}, {L"已分摊基数", L"1"}, {L"已分摊完成", L"1"}},
         L"1"},
    };
    CAllocationHost host;
    std::vector<std::pair<CGroupwareComponent*, ISubGroupwareItem*>> items;
    for (const Case& c : cases) {
        // Each row gets its own component because the category, which decides how the count is
        // worked out, belongs to the component.
        CGroupwareComponent* component = host.builder.AddComponent(true, c.category, L"");
        items.push_back(
            {component, host.builder.AddSubItem(component, L"子项", L"类型", 1, c.params)});
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        MarkCompletedSubItems(items[i].first);
        EXPECT_EQ(Param(items[i].second, L"已分摊完成"), cases[i].mark);
    }
}
