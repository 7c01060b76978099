// The rules of apportioning: completion, offers, remaining, the cap tick rule, row order.
#include "AllocationRules.h"

#include "AllocationTestHost.h"
#include "SortLevels.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/CFileToolkit.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using allocationtest::CAllocationHost;
using BillGroupwareLib::ISubGroupwareItem;
using refhost::model::CGroupwareComponent;
using refhost::model::Values;

TEST(AllocationRulesTest, FinishedNeedsTheRequiredCountAndTheMark) {
    struct Case {
        const char* name;
        const wchar_t* category;
        Values params;
        bool finished;
    };
    const Case cases[] = {
        {"reached but not marked", L"接地", {{L"基数", L"4"}, {L"已分摊基数", L"4"}}, false},
        {"reached and marked",
         L"接地",
         {{L"基数", L"4"}, {L"已分摊基数", L"4"}, {L"已分摊完成", L"1"}},
         true},
        {"marked, no longer reached",
         L"接地",
         {{L"基数", L"5"}, {L"已分摊基数", L"4"}, {L"已分摊完成", L"1"}},
         false},
        {"mark other than 1",
         L"接地",
         {{L"基数", L"4"}, {L"已分摊基数", L"4"}, {L"已分摊完成", L"1 "}},
         false},
        {"nothing to do", L"接地", {{L"已分摊基数", L"0"}, {L"已分摊完成", L"1"}}, false},
        {"caps in pits",
         L"保护帽",
         {{L"基数", L"2"}, {L"坑数", L"3"}, {L"已分摊基数", L"6"}, {L"已分摊完成", L"1"}},
         true},
        {"caps bases are not enough",
         L"保护帽",
         {{L"基数", L"2"}, {L"坑数", L"3"}, {L"已分摊基数", L"2"}, {L"已分摊完成", L"1"}},
         false},
        {"caps past 2^63 pits need the end of the range",
         L"保护帽",
         {{L"基数", L"10000000000"},
          {L"坑数", L"10000000000"},
          {L"已分摊基数", L"9223372036854775807"},
          {L"已分摊完成", L"1"}},
         true},
    };
    CAllocationHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGroupwareComponent* component = host.builder.AddComponent(true, c.category, L"");
        ISubGroupwareItem* item = host.builder.AddSubItem(component, L"子项", L"类型", 1, c.params);
        EXPECT_EQ(IsAllocationFinished(component, item), c.finished);
    }
}

TEST(AllocationRulesTest, RemainingCountsBasesOrPitsAndKeepsItsStateWhenOverAllocated) {
    struct Case {
        const char* name;
        const wchar_t* category;
        Values params;
        AllocationCount remaining;
        CString label;
    };
    const Case cases[] = {
        {"bases", L"接地", {{L"基数", L"5"}, {L"已分摊基数", L"2"}}, 3, L"剩余分摊基数 :3"},
        {"strung", L"接地", {{L"串数", L"4"}}, 4, L"剩余分摊基数 :4"},
        {"nothing given", L"接地", {}, 0, L"剩余分摊基数 :0"},
        {"pits", L"保护帽", {{L"基数", L"2"}, {L"坑数", L"3"}}, 6, L"剩余分摊坑数 :6"},
        {"pits per base by the first name",
         L"保护帽",
         {{L"基数", L"2"}, {L"每基坑数", L"5"}, {L"已分摊基数", L"4"}},
         6,
         L"剩余分摊坑数 :6"},
        {"over-allocated keeps the old state",
         L"接地",
         {{L"基数", L"2"}, {L"已分摊基数", L"3"}},
         -1,
         L""},
        {"caps counted in bases would be over",
         L"保护帽",
         {{L"基数", L"3"}, {L"已分摊基数", L"4"}},
         -1,
         L""},
        // Bases times pits beyond the int range stay exact.
        {"10^5 bases of 10^5 pits",
         L"保护帽",
         {{L"基数", L"100000"}, {L"坑数", L"100000"}},
         10000000000,
         L"剩余分摊坑数 :10000000000"},
        {"10^9 bases of 10^9 pits, 10^9 allocated",
         L"保护帽",
         {{L"基数", L"1000000000"}, {L"坑数", L"1000000000"}, {L"已分摊基数", L"1000000000"}},
         999999999000000000,
         L"剩余分摊坑数 :999999999000000000"},
        // Past 2^63 the counts stop at the end of the range instead of wrapping round.
        {"10^10 bases of 10^10 pits",
         L"保护帽",
         {{L"基数", L"10000000000"}, {L"坑数", L"10000000000"}},
         9223372036854775807,
         L"剩余分摊坑数 :9223372036854775807"},
        {"the largest base less a negative allocation",
         L"接地",
         {{L"基数", L"9223372036854775807"}, {L"已分摊基数", L"-1"}},
         9223372036854775807,
         L"剩余分摊基数 :9223372036854775807"},
    };
    CAllocationHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGroupwareComponent* component = host.builder.AddComponent(true, c.category, L"");
        ISubGroupwareItem* item = host.builder.AddSubItem(component, L"子项", L"类型", 1, c.params);
        AllocationCount remaining = -1;
        CString label;
        EXPECT_EQ(ComputeRemaining(component, item, remaining, label), c.remaining >= 0);
        EXPECT_EQ(remaining, c.remaining);
        EXPECT_EQ(label, c.label);
    }
}

TEST(AllocationRulesTest, CapTicksNeedAPerBaseCountWithinWhatRemains) {
    struct Case {
        const char* name;
        const wchar_t* category;
        Values billParams;
        CString text;
        AllocationCount remaining;
        bool allowed;
    };
    // A tick on a cap uses up at least one base's pits, so the per-base count must not exceed what
    // remains: 4 fits into 4 but not into 2. In the case with both names, 坑数 is taken: 5 is more
    // than 4 and the tick is refused, whereas the 1 under 每基坑数 would have passed. The text " 1\t"
    // is refused like "1", which proves it is read as a tick, because an untick passes whatever
    // remains.
    const Case cases[] = {
        {"fits", L"保护帽", {{L"每基坑数", L"4"}}, L"1", 6, true},
        {"exactly fits", L"保护帽", {{L"每基坑数", L"4"}}, L"1", 4, true},
        {"too large", L"保护帽", {{L"每基坑数", L"4"}}, L"1", 2, false},
        {"trimmed tick", L"保护帽", {{L"每基坑数", L"4"}}, L" 1\t", 2, false},
        {"no per-base count", L"保护帽", {{L"基数", L"4"}}, L"1", 6, false},
        {"pits name wins", L"保护帽", {{L"每基坑数", L"1"}, {L"坑数", L"5"}}, L"1", 4, false},
        {"remaining unknown", L"保护帽", {{L"每基坑数", L"1"}}, L"1", -1, false},
        {"untick always", L"保护帽", {{L"每基坑数", L"4"}}, L"0", 2, true},
        {"other categories always", L"接地", {}, L"1", -1, true},
        {"beyond int", L"保护帽", {{L"每基坑数", L"3000000000"}}, L"1", 4000000000, true},
        {"beyond int, too large",
         L"保护帽",
         {{L"每基坑数", L"5000000000"}},
         L"1",
         4000000000,
         false},
    };
    CAllocationHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGroupwareComponent* component = host.builder.AddComponent(true, c.category, L"");
        CGroupwareComponent* bill = host.builder.AddComponent(false, c.category, L"清单");
        // The parameters go on the bill sub-item, since the size of a tick comes from the bill
        // side and not from the component being apportioned.
        ISubGroupwareItem* item =
            host.builder.AddSubItem(bill, L"清单子项", L"类型", 1, c.billParams);
        EXPECT_EQ(IsTickAllowed(component, item, c.text, c.remaining), c.allowed);
    }
}

TEST(AllocationRulesTest, SortKeysPadLevelAndCountWithZerosAndOrderDescending) {
    struct Case {
        CString level;
        CString count;
        CString key;
    };
    // The level is padded to two digits and the count to three, then they are joined: "2" and "12"
    // give "02" + "012" = "02012". Longer values are kept whole rather than cut, so "123" and
    // "4567" give seven characters.
    const Case cases[] = {
        {L"1", L"5", L"01005"}, {L"00", L"12", L"00012"},      {L"2", L"12", L"02012"},
        {L"", L"", L"00000"},   {L"123", L"4567", L"1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.ToUtf8());
        EXPECT_EQ(MakeSortKey(c.level, c.count), c.key);
    }
    // Keys are compared as text, which agrees with numeric order only while their widths are
    // equal. Unpadded, level "2" would sort above level "10". Level decides first and count
    // second, with the highest key in front.
    std::vector<CString> keys = {L"01005", L"00012", L"02012"};
    std::sort(keys.begin(), keys.end(), [](const CString& a, const CString& b) { return a > b; });
    EXPECT_EQ(keys, (std::vector<CString>{L"02012", L"01005", L"00012"}));
}

TEST(AllocationRulesTest, BillComponentsAreOfferedOnceAndCopiedOnceAcrossTabs) {
    CAllocationHost host;
    CGroupwareComponent* first = host.builder.AddComponent(true, L"接地", L"");
    host.builder.AddSubItem(first, L"子项", L"接地", 1, {{L"基数", L"2"}});
    CGroupwareComponent* bill = host.builder.AddComponent(false, L"接地", L"接地一");
    // The three sub-items differ in which parameter they carry: a has a base count, b just an
    // amount per base, and c a group count that serves as its base count. That decides later which
    // of them become rows.
    host.builder.AddSubItem(bill, L"a", L"接地", 1, {{L"基数", L"1"}});
    host.builder.AddSubItem(bill, L"b", L"接地", 1, {{L"单基量", L"1"}});
    host.builder.AddSubItem(bill, L"c", L"接地", 1, {{L"组数", L"3"}});
    CGroupwareComponent* other = host.builder.AddComponent(false, L"接地", L"接地二");
    // A component of another category, which must not show up among the offers.
    host.builder.AddComponent(false, L"保护帽", L"帽");
    // Start takes the project out of the builder, so everything has to be added before it. The
    // pointers returned by the builder are still used afterwards.
    host.Start();

    ComponentList offered;
    // This list owns the copies, while the tab lists hold plain pointers into it. It therefore has
    // to live at least as long as the tabs.
    OwnedComponentList billCopies;
    ComponentList firstTab;
    ComponentList secondTab;
    OfferBillComponents(first, offered, billCopies, firstTab);
    // The offered list holds the original bill components, and the tab holds their copies in the
    // same order.
    EXPECT_EQ(offered, (ComponentList{bill, other}));
    ASSERT_EQ(billCopies.size(), 2u);
    EXPECT_EQ(firstTab, (ComponentList{billCopies[0].get(), billCopies[1].get()}));
    // 38 is the length of a GUID in braces: 32 hex digits, four hyphens and two braces. It is read
    // from the original bill sub-item, not from the copy.
    EXPECT_EQ(bill->GetSubItems()->GetAt(0)->GetAttribute(L"未转换组件唯一标识符", L"").GetLength(),
              38);

    // A tab with copies is not offered again; another tab shares the copies.
    OfferBillComponents(first, offered, billCopies, firstTab);
    OfferBillComponents(first, offered, billCopies, secondTab);
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_EQ(billCopies.size(), 2u);
    // Equal lists of pointers mean both tabs work on the very same copies, so a change made
    // through one tab is seen in the other.
    EXPECT_EQ(secondTab, firstTab);

    // Only sub-items with a base count can take part, from the copies.
    SubItemList rows = CollectOfferedSubItems(first, first->GetSubItems()->GetAt(0), firstTab);
    // Sub-item b drops out, which is why the rows are numbers 0 and 2 of the first copy. The
    // second copy has no sub-items and adds nothing.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], billCopies[0]->GetSubItems()->GetAt(0));
    EXPECT_EQ(rows[1], billCopies[0]->GetSubItems()->GetAt(2));
    EXPECT_EQ(BillBaseCountText(rows[1]), L"3");
}

TEST(AllocationRulesTest, WithoutAContextNothingIsOffered) {
    CAllocationHost host;
    CGroupwareComponent* first = host.builder.AddComponent(true, L"接地", L"");
    host.builder.AddComponent(false, L"接地", L"接地一");
    host.Start();
    // Clearing comes after Start, so the services and the plug-in are running and the context
    // alone is lacking. A bill component of the right category exists, so an empty offer cannot
    // come from having no candidates.
    host.ClearContext();
    ComponentList offered;
    OwnedComponentList billCopies;
    ComponentList tab;
    OfferBillComponents(first, offered, billCopies, tab);
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(tab.empty());
}

TEST(AllocationRulesTest, UsedUpMessageWhenEveryRowCarriesTheSubItemButCountsDiffer) {
    struct Case {
        const char* name;
        const wchar_t* category;
        Values params;
        bool secondTicked;
        bool message;
    };
    // The message needs both conditions: every row's set names the sub-item, and the allocated
    // count differs from the required one. For the cap of 2 bases with 4 pits the required count
    // is 8, so 8 allocated is silent while 2 allocated still brings the message. A sub-item
    // without a base count gets the message even at 0 allocated, so a required count of zero does
    // not count as met.
    const Case cases[] = {
        {"a row without it", L"接地", {{L"基数", L"4"}, {L"已分摊基数", L"1"}}, false, false},
        {"all ticked, all allocated",
         L"接地",
         {{L"基数", L"4"}, {L"已分摊基数", L"4"}},
         true,
         false},
        {"all ticked, bases left", L"接地", {{L"基数", L"4"}, {L"已分摊基数", L"3"}}, true, true},
        // Caps compare pits, as their remaining label counts them.
        {"caps, all pits allocated",
         L"保护帽",
         {{L"基数", L"2"}, {L"坑数", L"4"}, {L"已分摊基数", L"8"}},
         true,
         false},
        {"caps, as many pits as bases",
         L"保护帽",
         {{L"基数", L"2"}, {L"坑数", L"4"}, {L"已分摊基数", L"2"}},
         true,
         true},
        {"caps at 10^9 bases of 10^9 pits",
         L"保护帽",
         {{L"基数", L"1000000000"},
          {L"坑数", L"1000000000"},
          {L"已分摊基数", L"1000000000000000000"}},
         true,
         false},
        {"base 0", L"接地", {{L"已分摊基数", L"0"}}, true, true},
    };
    CAllocationHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGroupwareComponent* component = host.builder.AddComponent(true, c.category, L"");
        Values params = c.params;
        // Rows refer to the sub-item by this identifier, so each case needs it in addition to its
        // own parameters.
        params.push_back({L"未转换组件唯一标识符", L"{U}"});
        ISubGroupwareItem* item = host.builder.AddSubItem(component, L"子项", L"类型", 1, params);
        CGroupwareComponent* bill = host.builder.AddComponent(false, c.category, L"清单");
        // Row a always names the sub-item, but as the second entry of a semicolon-separated set,
        // so the lookup has to search beyond the first entry. Row b decides whether all rows are
        // ticked.
        ISubGroupwareItem* a =
            host.builder.AddSubItem(bill, L"a", L"类型", 1, {}, {{L"已分摊组件集合", L"{X};{U}"}});
        ISubGroupwareItem* b = host.builder.AddSubItem(
            bill, L"b", L"类型", 1, {}, {{L"已分摊组件集合", c.secondTicked ? L"{U}" : L""}});
        EXPECT_EQ(NeedsUsedUpMessage(component, item, {a, b}), c.message);
    }
}

TEST(AllocationRulesTest, SortLevelsComeFromTheFirstMatchingGroup) {
    // The process number in the folder name keeps test processes that run at the same time apart.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("alloc-sort-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const CString path = CString::FromUtf8((dir / "sort.xml").string());
    const std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
<Config>
  <清单组件显示排序>
    <Group BillStandard="国标" GSType="保护帽">
      <Item Name="帽甲" Level="1"/>
      <Item Name="帽乙" Level="3"/>
      <Item Name="帽甲" Level="2"/>
    </Group>
    <Group BillStandard="国标" GSType="保护帽">
      <Item Name="帽丙" Level="9"/>
    </Group>
    <Group BillStandard="行标" GSType="保护帽">
      <Item Name="帽丁" Level="5"/>
    </Group>
    <Group GSType="接地"><Item Name="接地甲"/></Group>
  </清单组件显示排序>
</Config>)";
    ASSERT_TRUE(orvane::commkit::CFileToolkit::WriteFileAtomic(path, xml));

    using Levels = std::map<CString, CString>;
    // Standard and category must both match, and the first such group is the only one read: 帽丙 in
    // the second group is left out. Within the group a repeated name takes its last level, so 帽甲
    // ends with "2", not "1".
    EXPECT_EQ(ReadSortLevels(path, L"国标", L"保护帽"), (Levels{{L"帽甲", L"2"}, {L"帽乙", L"3"}}));
    EXPECT_EQ(ReadSortLevels(path, L"行标", L"保护帽"), (Levels{{L"帽丁", L"5"}}));
    EXPECT_EQ(ReadSortLevels(path, L"", L"接地"), (Levels{{L"接地甲", L""}}));
    // A group exists for this category but it carries no standard, so asking for one finds
    // nothing. A file that is not there gives an empty map in the same way, without an error.
    EXPECT_TRUE(ReadSortLevels(path, L"国标", L"接地").empty());
    EXPECT_TRUE(ReadSortLevels(path + L".missing", L"国标", L"保护帽").empty());
    std::filesystem::remove_all(dir);
}
