// The allocator: what a tick moves, what an untick takes back, and where it looks.
#include "ModelTestSupport.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/CXmlDocument.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/model/CProjectBuilder.h"

#include <gtest/gtest.h>

using namespace refhost::model;
using BillGroupwareLib::ISubGroupwareItem;

namespace {

// The marker keeps a parameter that was never set apart from one set to "0" or to an empty text,
// which the tests below rely on.
CString Param(const ISubGroupwareItem* item, const wchar_t* name) {
    CString value;
    return item->GetParam(name, value) ? value : CString(L"<absent>");
}

// One unconverted component and two bill components of its category, in a bill project the
// service's context points at.
struct AllocationFixture : ::testing::Test {
    // Each test must call this first, as the pointers are null until then. They are collected from
    // the builder and still used after Take, so they refer to components that the project member
    // now holds. The last component has a different category and must never turn up as a
    // candidate.
    void Build(const CString& category, const Values& unconvertedParams,
               const Values& firstBillParams, const Values& secondBillParams) {
        unconverted = builder.AddComponent(true, category, L"");
        subItem = builder.AddSubItem(unconverted, L"概算子项", L"基础", 1, unconvertedParams);
        firstBill = builder.AddComponent(false, category, L"清单组件一");
        firstBillItem = builder.AddSubItem(firstBill, L"清单子项一", L"基础", 1, firstBillParams);
        secondBill = builder.AddComponent(false, category, L"清单组件二");
        secondBillItem =
            builder.AddSubItem(secondBill, L"清单子项二", L"基础", 1, secondBillParams);
        builder.AddComponent(false, L"其他分类", L"不相干");
        project = builder.Take();
        service.SetConvertContext(project.get(), nullptr);
        allocator = service.GetConversionEngine()->GetComponentConverter()->GetUnConvAllocator();
    }
    // Both bill components are passed as candidates, but the offered list holds just the ticked
    // sub-item, so the whole remainder is meant for that one.
    bool Tick(ISubGroupwareItem* bill) {
        std::vector<ISubGroupwareItem*> offered{bill};
        return allocator->AllocateToBillSubItem(unconverted, subItem, {firstBill, secondBill}, bill,
                                                offered);
    }
    bool Untick(ISubGroupwareItem* bill) {
        std::vector<IGroupwareComponent*> offered{firstBill, secondBill};
        return allocator->DeallocateFromBillSubItem(unconverted, subItem, bill, offered);
    }

    CProjectBuilder builder;
    std::unique_ptr<CBillProject> project;
    // Declared after the project, so it is destroyed before the project its context points at.
    CGsToBillConvertService service;
    IUnConvAllocator* allocator = nullptr;
    CGroupwareComponent* unconverted = nullptr;
    CSubGroupwareItem* subItem = nullptr;
    CGroupwareComponent* firstBill = nullptr;
    CSubGroupwareItem* firstBillItem = nullptr;
    CGroupwareComponent* secondBill = nullptr;
    CSubGroupwareItem* secondBillItem = nullptr;
};

} // namespace

// With 5 bases and 1 already apportioned, the tick moves 4: the unconverted count goes from 1 to 5
// and the bill's from 2 to 6, while the amount per base stays 3. The moved share is recorded as
// "{U1}=4", and the untick subtracts that share, giving 1 and 2 again. "{X}", recorded beforehand
// for another component, must survive both steps. The second untick finds no share left and
// returns false.
TEST_F(AllocationFixture, TickMovesAllRemainingBasesAndUntickTakesThemBack) {
    Build(L"接地装置", {{L"基数", L"5"}, {L"已分摊基数", L"1"}, {L"未转换组件唯一标识符", L"{U1}"}},
          {{L"基数", L"2"}, {L"单基量", L"3"}}, {{L"相数", L"4"}});
    firstBillItem->SetAttribute(L"已分摊组件集合", L"{X}");

    ASSERT_TRUE(Tick(firstBillItem));
    EXPECT_EQ(Param(subItem, L"已分摊基数"), L"5");
    EXPECT_EQ(Param(firstBillItem, L"基数"), L"6");
    EXPECT_EQ(Param(firstBillItem, L"单基量"), L"3");
    EXPECT_EQ(firstBillItem->GetAttribute(L"已分摊组件集合", L""), L"{X};{U1}");
    EXPECT_EQ(firstBillItem->GetAttribute(L"分摊明细", L""), L"{U1}=4");

    // Nothing remains: a second tick changes nothing.
    EXPECT_FALSE(Tick(secondBillItem));
    EXPECT_EQ(Param(secondBillItem, L"相数"), L"4");
    EXPECT_EQ(secondBillItem->GetAttribute(L"已分摊组件集合", L""), L"");

    ASSERT_TRUE(Untick(firstBillItem));
    EXPECT_EQ(Param(subItem, L"已分摊基数"), L"1");
    EXPECT_EQ(Param(firstBillItem, L"基数"), L"2");
    EXPECT_EQ(firstBillItem->GetAttribute(L"已分摊组件集合", L""), L"{X}");
    EXPECT_EQ(firstBillItem->GetAttribute(L"分摊明细", L""), L"");
    EXPECT_FALSE(Untick(firstBillItem));
}

// A bill sub-item's base past 2^63 stops at the end of the range instead of wrapping round.
TEST_F(AllocationFixture, ATickPastTheRangeLeavesTheBillBaseAtItsEnd) {
    Build(L"接地装置", {{L"基数", L"5000"}, {L"未转换组件唯一标识符", L"{U1}"}},
          {{L"基数", L"9223372036854775000"}}, {{L"基数", L"1"}});
    ASSERT_TRUE(Tick(firstBillItem));
    EXPECT_EQ(Param(firstBillItem, L"基数"), L"9223372036854775807");
    EXPECT_EQ(Param(subItem, L"已分摊基数"), L"5000");
    EXPECT_EQ(firstBillItem->GetAttribute(L"分摊明细", L""), L"{U1}=5000");
}

// Protective caps are apportioned in pits but added to the bill in bases. 2 bases of 3 pits make
// 6, and 6 / 4 gives one whole base, so the bill goes from 1 to 2 while both the apportioned count
// and the recorded share read 4 pits. Unticking divides those 4 pits by 4 per base and takes one
// base back. The apportioned count then reads "0", not absent.
TEST_F(AllocationFixture, ProtectiveCapMovesWholeBasesOfTheBillSubItemsPits) {
    Build(L"保护帽", {{L"基数", L"2"}, {L"坑数", L"3"}, {L"未转换组件唯一标识符", L"{CAP}"}},
          {{L"基数", L"1"}, {L"每基坑数", L"4"}}, {{L"基数", L"1"}, {L"每基坑数", L"4"}});
    // 6 pits to apportion: one base of 4 pits fits, the rest (2 pits) does not fill a base of 4.
    ASSERT_TRUE(Tick(firstBillItem));
    EXPECT_EQ(Param(subItem, L"已分摊基数"), L"4");
    EXPECT_EQ(Param(firstBillItem, L"基数"), L"2");
    EXPECT_EQ(firstBillItem->GetAttribute(L"分摊明细", L""), L"{CAP}=4");
    EXPECT_FALSE(Tick(secondBillItem));
    EXPECT_EQ(Param(secondBillItem, L"基数"), L"1");

    ASSERT_TRUE(Untick(firstBillItem));
    EXPECT_EQ(Param(subItem, L"已分摊基数"), L"0");
    EXPECT_EQ(Param(firstBillItem, L"基数"), L"1");
}

// A refused tick must leave no trace: the apportioned count is not even created and the set of
// components stays empty.
TEST_F(AllocationFixture, ProtectiveCapWithoutPitsPerBaseOrIdentifierMovesNothing) {
    Build(L"保护帽", {{L"基数", L"2"}, {L"坑数", L"3"}, {L"未转换组件唯一标识符", L"{CAP}"}},
          {{L"基数", L"1"}}, {{L"基数", L"1"}, {L"每基坑数", L"2"}});
    EXPECT_FALSE(Tick(firstBillItem));
    EXPECT_EQ(Param(subItem, L"已分摊基数"), L"<absent>");
    EXPECT_EQ(firstBillItem->GetAttribute(L"已分摊组件集合", L""), L"");

    // The second bill sub-item takes 2 pits per base, so the 6 pits would fill 3 bases exactly.
    // Only the blank identifier is left as a reason to refuse, and without it the share could not
    // be recorded under any component.
    subItem->SetParam(L"未转换组件唯一标识符", L"", true);
    EXPECT_FALSE(Tick(secondBillItem));
    EXPECT_EQ(Param(secondBillItem, L"基数"), L"1");
}

// A group count serves as a base as well, so the first sub-item qualifies, whereas an amount per
// base alone does not.
TEST_F(AllocationFixture, CandidatesAreTheBillComponentsOfTheCategoryAndSubItemsWithABase) {
    Build(L"接地装置", {{L"基数", L"5"}}, {{L"组数", L"1"}}, {{L"单基量", L"2"}});
    std::vector<IGroupwareComponent*> candidates;
    allocator->FindCandidateBillComponents(unconverted, candidates);
    EXPECT_EQ(candidates, (std::vector<IGroupwareComponent*>{firstBill, secondBill}));

    std::vector<ISubGroupwareItem*> items;
    allocator->FindAllocatableBillSubItems(unconverted, subItem, firstBill, items);
    // The search appends to the vector. Were it to clear it, this second call, which finds
    // nothing, would also drop the first result.
    allocator->FindAllocatableBillSubItems(unconverted, subItem, secondBill, items);
    EXPECT_EQ(items, (std::vector<ISubGroupwareItem*>{firstBillItem}));

    service.SetConvertContext(nullptr, nullptr);
    // Emptied first, so that the check below cannot be met or spoiled by the earlier result.
    // Without a bill project in the context there is nowhere to look for candidates.
    candidates.clear();
    allocator->FindCandidateBillComponents(unconverted, candidates);
    EXPECT_TRUE(candidates.empty());
}

// 3 bases of 4 pits make 12, and at 8 pits per base one whole base fits. The tick therefore moves
// 8 pits, raises the bill from 1 base to 2 and leaves 4 pits over.
TEST_F(AllocationFixture, UntickAfterSaveAndReopenTakesBackExactlyWhatWasMoved) {
    Build(L"保护帽", {{L"基数", L"3"}, {L"坑数", L"4"}, {L"未转换组件唯一标识符", L"{CAP}"}},
          {{L"基数", L"2"}, {L"每基坑数", L"4"}}, {{L"基数", L"1"}, {L"每基坑数", L"8"}});
    modeltest::CScratchDir dir;
    ASSERT_TRUE(project->SaveProject(dir.File("bill.tqd9")));

    // The dialog's way: working copies by XML, ticks on them, written back on OK.
    auto copyOf = [](IGroupwareComponent* component) {
        orvane::access::CXmlDocument document;
        auto root = document.GetElementRoot();
        component->SaveXml(root);
        return component->CloneFromXml(root);
    };
    auto writeBack = [](IGroupwareComponent* target, IGroupwareComponent* copy) {
        orvane::access::CXmlDocument document;
        auto root = document.GetElementRoot();
        copy->SaveXml(root);
        // A failed ASSERT returns from this lambda only, which is possible because it returns
        // nothing; the test body would carry on.
        ASSERT_TRUE(target->LoadXml(root));
    };
    auto unconvertedCopy = copyOf(unconverted);
    auto billCopy = copyOf(secondBill);
    // These pointers lead into the copies, so the copies have to outlive them.
    ISubGroupwareItem* copiedSub = unconvertedCopy->GetSubItems()->GetAt(0);
    ISubGroupwareItem* copiedBill = billCopy->GetSubItems()->GetAt(0);
    std::vector<ISubGroupwareItem*> offered{copiedBill};
    ASSERT_TRUE(allocator->AllocateToBillSubItem(unconvertedCopy.get(), copiedSub, {billCopy.get()},
                                                 copiedBill, offered));
    EXPECT_EQ(Param(copiedSub, L"已分摊基数"), L"8");
    EXPECT_EQ(Param(copiedBill, L"基数"), L"2");
    // Project components are untouched until written back.
    EXPECT_EQ(Param(subItem, L"已分摊基数"), L"<absent>");
    // Both sides are written back before the save. With only one of them stored, the apportioned
    // count and the bill's recorded share would disagree after reopening.
    writeBack(unconverted, unconvertedCopy.get());
    writeBack(secondBill, billCopy.get());
    ASSERT_TRUE(project->SaveProject(L""));

    CBillProject reopened;
    ASSERT_TRUE(reopened.OpenProjectFile(dir.File("bill.tqd9"), L"", 0, 0));
    // The allocator now works against the reopened project, so what follows depends on the file
    // and not on objects left from the first session.
    service.SetConvertContext(&reopened, nullptr);
    IGroupwareComponent* savedUnconverted = reopened.GetUnconvertedComponents().at(0);
    // Index 1 is the second bill component, as bill components keep the order in which Build added
    // them.
    IGroupwareComponent* savedBill = reopened.GetBillComponents().at(1);
    auto secondSessionSub = copyOf(savedUnconverted);
    auto secondSessionBill = copyOf(savedBill);
    ISubGroupwareItem* bill = secondSessionBill->GetSubItems()->GetAt(0);
    EXPECT_EQ(bill->GetAttribute(L"分摊明细", L""), L"{CAP}=8");
    std::vector<IGroupwareComponent*> offeredComponents{secondSessionBill.get()};
    // The amount to take back comes from the reloaded share of 8 pits: 8 - 8 leaves 0 apportioned,
    // and 8 / 8 removes one base, so the bill returns from 2 to 1.
    ASSERT_TRUE(allocator->DeallocateFromBillSubItem(secondSessionSub.get(),
                                                     secondSessionSub->GetSubItems()->GetAt(0),
                                                     bill, offeredComponents));
    EXPECT_EQ(Param(secondSessionSub->GetSubItems()->GetAt(0), L"已分摊基数"), L"0");
    EXPECT_EQ(Param(bill, L"基数"), L"1");
    EXPECT_EQ(bill->GetAttribute(L"已分摊组件集合", L""), L"");
}
