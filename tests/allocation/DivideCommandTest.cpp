// The divide command: execute writes the working copies, undo restores exactly, redo repeats.
#include "AllocationRecords.h"
#include "AllocationTestHost.h"
#include "Cmd_DivideUnConvGW.h"
#include "ComponentCopy.h"
#include "model/IGroupwareComponent.h"
#include "model/IGsToBillConvertService.h"
#include "model/ISubGroupwareItem.h"
#include "model/IWastNode.h"
#include "model/WastageMaterials.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"

#include <gtest/gtest.h>

using allocationtest::CAllocationHost;
using allocationtest::ComponentsXml;
using allocationtest::Param;
using BillGroupwareLib::ISubGroupwareItem;
using refhost::model::CGroupwareComponent;
using refhost::model::CSubGroupwareItem;

namespace {

// The two fallbacks differ on purpose: "<no item>" means that the entry is not a bill material,
// "<absent>" that the material is there but its node lacks the attribute. A test expecting
// "<absent>" thus cannot pass because the material itself got lost.
CString MaterialGuid(const ISubGroupwareItem* item, int index) {
    auto* material = dynamic_cast<CBillWastageMaterial*>(item->GetWastageList()->GetWastage(index));
    return material ? material->GetWastNode()->GetAttribute(L"来源概算组件GUID", L"<absent>")
                    : CString(L"<no item>");
}

// Returns the pointers themselves, so comparing two such lists tells whether they hold the same
// objects, which equal XML would not show.
std::vector<ISubGroupwareItem*> SubItems(const IGroupwareComponent* component) {
    std::vector<ISubGroupwareItem*> items;
    for (int i = 0; i < component->GetSubItems()->GetCount(); ++i) {
        items.push_back(component->GetSubItems()->GetAt(i));
    }
    return items;
}

// What the unconverted-component dialog holds when OK is pressed: working copies made the way
// it makes them, with apportioning done on the copies by the host's allocator.
struct DivideFixture : ::testing::Test {
    void SetUp() override {
        // The order of creation matters: the tests address the copies by position, with 0 for the
        // caps, 1 for the earth component and 2 for the one that is never ticked.
        caps = host.builder.AddComponent(true, L"保护帽", L"");
        host.builder.AddSubItem(caps, L"保护帽", L"保护帽", 1, {{L"基数", L"3"}, {L"坑数", L"4"}});
        earth = host.builder.AddComponent(true, L"接地", L"");
        host.builder.AddSubItem(earth, L"接地", L"接地", 2, {{L"基数", L"3"}});
        lonely = host.builder.AddComponent(true, L"基础防护", L"");
        host.builder.AddSubItem(lonely, L"防护", L"防护", 1, {{L"基数", L"5"}});

        billCaps = host.builder.AddComponent(false, L"保护帽", L"帽");
        // The caps have 3 bases of 4 pits, 12 in all. One base of 8 and one of 4 use them up
        // exactly, so the third row stays untouched and shows what an unticked sub-item looks like
        // after the command.
        const wchar_t* const perBase[][2] = {{L"s1", L"8"}, {L"s2", L"4"}, {L"s3", L"4"}};
        for (const auto& [name, pits] : perBase) {
            CSubGroupwareItem* item = host.builder.AddSubItem(
                billCaps, name, L"保护帽", 1, {{L"基数", L"1"}, {L"每基坑数", pits}});
            // One material carries the GUID and the next does not, so a copy can be checked both
            // for keeping the attribute and for not inventing it.
            host.builder.AddInstalledMaterial(item, {{L"dm", L"M1"}},
                                              {{L"来源概算组件GUID", L"{G-1}"}});
            host.builder.AddInstalledMaterial(item, {{L"dm", L"M2"}});
            // Kept to compare identity after undo, when the component must hold these very objects
            // again.
            originals.push_back(item);
        }
        billEarth = host.builder.AddComponent(false, L"接地", L"接地一");
        host.builder.AddSubItem(billEarth, L"e1", L"接地", 1, {{L"基数", L"1"}});
        billEmpty = host.builder.AddComponent(false, L"接地", L"空");
        host.Start();
        // Fetched after the host has started, and used by Tick on the working copies, never on the
        // host's own components.
        allocator =
            host.Service().GetConversionEngine()->GetComponentConverter()->GetUnConvAllocator();
    }

    void OpenDialogCopies() {
        for (IGroupwareComponent* component : host.Unconverted()) {
            // Identifiers are put on the original before it is cloned. Since snapshots are taken
            // after this helper has run, an identifier added here is part of the state that undo
            // must return to and does not count as a change.
            EnsureSubItemIds(component, false);
            unConvCopies.push_back(CloneComponent(component, false));
        }
        for (IGroupwareComponent* component : {billCaps, billEarth, billEmpty}) {
            // Both lists grow together, so offered[i] is the component that billCopies[i] was
            // cloned from. The command pairs them by position, and a different order would write a
            // copy into the wrong component.
            offered.push_back(component);
            EnsureSubItemIds(component, true);
            billCopies.push_back(CloneComponent(component, true));
        }
    }

    // Ticks the first bill sub-item of `billCopy` for the first sub-item of `unConvCopy`.
    void Tick(IGroupwareComponent* unConvCopy, IGroupwareComponent* billCopy, int billIndex) {
        SCOPED_TRACE(billCopy->GetSubItems()->GetAt(billIndex)->GetName().ToUtf8());
        ISubGroupwareItem* subItem = unConvCopy->GetSubItems()->GetAt(0);
        std::vector<ISubGroupwareItem*> rows;
        // The one bill copy is passed as the whole choice, so the amount can go nowhere else. A
        // failed assertion leaves this helper only; the calling test carries on.
        ASSERT_TRUE(allocator->AllocateToBillSubItem(
            unConvCopy, subItem, {billCopy}, billCopy->GetSubItems()->GetAt(billIndex), rows));
    }

    // The lists are passed as they stand and remain the fixture's. Tests clear them right
    // afterwards, so the command has to take over what it needs while it is being constructed.
    std::unique_ptr<Cmd_DivideUnConvGW> MakeCommand() {
        return std::make_unique<Cmd_DivideUnConvGW>(host.Unconverted(), unConvCopies, offered,
                                                    billCopies);
    }

    // Unconverted components come first, then the bill's, gathered anew on each call. A snapshot
    // of this list covers both sides that the command writes to.
    std::vector<IGroupwareComponent*> All() const {
        std::vector<IGroupwareComponent*> all = host.Unconverted();
        for (IGroupwareComponent* component : host.Bill()) {
            all.push_back(component);
        }
        return all;
    }

    // Declared first and so destroyed last: the copies below are gone before the host is.
    CAllocationHost host;
    IUnConvAllocator* allocator = nullptr;
    // Writing a component back replaces its sub-items: always read them afresh.
    ISubGroupwareItem* CapItem() const { return caps->GetSubItems()->GetAt(0); }
    ISubGroupwareItem* EarthItem() const { return earth->GetSubItems()->GetAt(0); }

    CGroupwareComponent* caps = nullptr;
    CGroupwareComponent* earth = nullptr;
    CGroupwareComponent* lonely = nullptr;
    CGroupwareComponent* billCaps = nullptr;
    CGroupwareComponent* billEarth = nullptr;
    CGroupwareComponent* billEmpty = nullptr;
    // Not owned here. After an execute the command holds these sub-items, so they are compared as
    // pointers and read only while they are known to exist.
    std::vector<ISubGroupwareItem*> originals;
    Cmd_DivideUnConvGW::OwnedComponentList unConvCopies;
    std::vector<IGroupwareComponent*> offered;
    Cmd_DivideUnConvGW::OwnedComponentList billCopies;
};

} // namespace

TEST_F(DivideFixture, ExecuteWritesCopiesUndoRestoresExactlyRedoRepeatsWithoutTheDialog) {
    OpenDialogCopies();
    // Caps: 3 bases of 4 pits; the bill sub-items of 8 and of 4 pits per base take one each.
    Tick(unConvCopies[0].get(), billCopies[0].get(), 0);
    Tick(unConvCopies[0].get(), billCopies[0].get(), 1);
    Tick(unConvCopies[1].get(), billCopies[1].get(), 0);
    // The ticks above changed the copies, not the host's components, so this is the state before
    // the command and the one that both undos are measured against.
    const CString before = ComponentsXml(All());

    auto command = MakeCommand();
    // The dialog destroys its copies when it closes, right after OK.
    unConvCopies.clear();
    billCopies.clear();

    // The copies are already destroyed at this point, so whatever is written comes from the
    // command's own data.
    command->Execute();
    const CString executed = ComponentsXml(All(), true);
    // For caps this parameter counts pits, despite its name: 8 from the first tick and 4 from the
    // second make 12, which equals 3 bases times 4 pits and sets the completion mark.
    EXPECT_EQ(Param(CapItem(), L"已分摊基数"), L"12");
    EXPECT_EQ(Param(CapItem(), L"已分摊完成"), L"1");
    // Outside the caps the count is in bases: the single tick took all 3.
    EXPECT_EQ(Param(EarthItem(), L"已分摊基数"), L"3");
    EXPECT_EQ(Param(EarthItem(), L"已分摊完成"), L"1");
    const CString capId = Param(CapItem(), L"未转换组件唯一标识符");
    ISubGroupwareItem* newFirst = billCaps->GetSubItems()->GetAt(0);
    // The set begins with its separator even when it holds one entry, so the expected text starts
    // with a semicolon.
    EXPECT_EQ(newFirst->GetAttribute(L"已分摊确认集合", L""), L";" + capId + L"_确认");
    // One base of 8 pits fits into the 12 that were free, so the row's own base count rises from 1
    // to 2.
    EXPECT_EQ(Param(newFirst, L"基数"), L"2");
    EXPECT_EQ(billCaps->GetSubItems()->GetAt(2)->GetAttribute(L"已分摊确认集合", L"<absent>"),
              L"<absent>");
    EXPECT_EQ(MaterialGuid(newFirst, 0), L"{G-1}");
    EXPECT_EQ(MaterialGuid(newFirst, 1), L"<absent>");
    // The former sub-items are held detached, in reverse order.
    const auto& held = command->GetExecuteMap().at(0);
    // Fatal, because the lines below dereference the entry.
    ASSERT_TRUE(held);
    EXPECT_EQ(held->items,
              (std::vector<ISubGroupwareItem*>{originals[2], originals[1], originals[0]}));
    EXPECT_TRUE(held->IsDetached());
    // There is one entry for each offered bill component. The last is null because that component
    // had no sub-items to hold, so the positions still match.
    ASSERT_EQ(command->GetExecuteMap().size(), 3u);
    EXPECT_FALSE(command->GetExecuteMap().at(2));

    command->Undo();
    EXPECT_EQ(ComponentsXml(All()), before);
    // Equal XML could also come from rebuilt sub-items; equal pointers prove that the former
    // objects themselves went back, in their old order.
    EXPECT_EQ(SubItems(billCaps), originals);
    // Undo swaps the roles: the former sub-items belong to the component again, while those
    // written by execute are now held detached in the undo map.
    EXPECT_FALSE(held->IsDetached());
    EXPECT_TRUE(command->GetUndoMap().at(0)->IsDetached());
    EXPECT_EQ(billEmpty->GetSubItems()->GetCount(), 0);

    // Redo has neither the dialog nor its copies to draw on and must still reach the same state as
    // the first execute.
    command->ExecuteRedo();
    EXPECT_EQ(ComponentsXml(All(), true), executed);
    command->Undo();
    EXPECT_EQ(ComponentsXml(All()), before);
    EXPECT_EQ(SubItems(billCaps), originals);
    // After an undo the command holds the replaced sub-items and no longer the originals.
    // Destroying it must therefore leave the components as they are.
    command.reset();
    EXPECT_EQ(ComponentsXml(All()), before);
}

TEST_F(DivideFixture, DestroyingAfterExecuteDeletesOnlyWhatItHolds) {
    OpenDialogCopies();
    auto command = MakeCommand();
    command->Execute();
    const CString executed = ComponentsXml(All());
    // Here the command goes while its changes are in place, so it is the former sub-items that it
    // still holds. The ones now in the components must survive, which the unchanged XML shows.
    command.reset();
    EXPECT_EQ(ComponentsXml(All()), executed);
}

TEST_F(DivideFixture, ComponentsWithoutACopyAtTheirPositionAreLeftAlone) {
    OpenDialogCopies();
    // 4 of the 12 pits make a partial state: the amount must be written back, but no completion
    // mark may appear.
    unConvCopies[0]->GetSubItems()->GetAt(0)->SetParam(L"已分摊基数", L"4", true);
    // A copy beyond the components, fully apportioned: it belongs to none of them.
    auto extra = CloneComponent(unConvCopies[0].get(), false);
    // The amount of 12 makes a mix-up visible: applied to the caps, this copy would replace the 4
    // and complete them.
    extra->GetSubItems()->GetAt(0)->SetParam(L"已分摊基数", L"12", true);
    unConvCopies.push_back(std::move(extra));
    // No copy of the "基础防护" component, and none of the bill earth component.
    unConvCopies[2].reset();
    // The entry is set to null and not erased, since erasing it would move the following copies to
    // other components' positions.
    billCopies[1].reset();
    const CString lonelyBefore = allocationtest::ComponentXml(lonely);
    const CString earthBefore = allocationtest::ComponentXml(billEarth);

    auto command = MakeCommand();
    command->Execute();
    EXPECT_EQ(Param(CapItem(), L"已分摊基数"), L"4");
    EXPECT_EQ(Param(CapItem(), L"已分摊完成"), L"<absent>");
    EXPECT_EQ(allocationtest::ComponentXml(lonely), lonelyBefore);
    // Detached by execute and not written back: the component stays empty until undo.
    EXPECT_EQ(billEarth->GetSubItems()->GetCount(), 0);
    command->Undo();
    // The detached sub-items are still held by the command, so undo can refill a component that
    // never had a copy.
    EXPECT_EQ(allocationtest::ComponentXml(billEarth), earthBefore);
}

TEST_F(DivideFixture, CopiesByXmlKeepMaterialGuidsAndNeedAContextForMaterials) {
    std::unique_ptr<IGroupwareComponent> copy = CloneComponent(billCaps, true);
    ASSERT_TRUE(copy);
    ISubGroupwareItem* item = copy->GetSubItems()->GetAt(1);
    EXPECT_EQ(item->GetWastageList()->GetCount(), 2);
    EXPECT_EQ(MaterialGuid(item, 0), L"{G-1}");
    EXPECT_EQ(MaterialGuid(item, 1), L"<absent>");
    // The copied sub-item gets a storage GUID of its own, although its content and material
    // attributes are carried over.
    EXPECT_NE(item->GetStorageGuid(), originals[1]->GetStorageGuid());

    host.ClearContext();
    // Copying materials needs the host's context. Without it the call reports false, and a null
    // destination gives the same answer.
    EXPECT_FALSE(CopySubItemWastage(item, originals[0]));
    EXPECT_FALSE(CopySubItemWastage(nullptr, originals[0]));
    EXPECT_EQ(CloneComponent(nullptr, true), nullptr);
    CopyComponentInto(nullptr, billCaps, true);
    // A null source is not treated as an empty component: the copy keeps its 3 sub-items.
    CopyComponentInto(copy.get(), nullptr, false);
    EXPECT_EQ(copy->GetSubItems()->GetCount(), 3);
}

TEST_F(DivideFixture, TheHostsHistoryRecordsItUnderItsTitleAndWalksItBackAndForth) {
    OpenDialogCopies();
    Tick(unConvCopies[1].get(), billCopies[1].get(), 0);
    const CString before = ComponentsXml(All());
    refhost::services::CSoftwareListenerService& service = host.SoftwareListeners();
    // The history takes ownership of the command, so undo and redo go through the service from
    // here on. Clearing the copies afterwards checks that the recorded command does not lean on
    // them.
    ASSERT_TRUE(service.RunUndoableCommand(MakeCommand(), L"录入未转换组件"));
    unConvCopies.clear();
    billCopies.clear();
    const CString executed = ComponentsXml(All(), true);
    EXPECT_EQ(Param(EarthItem(), L"已分摊完成"), L"1");
    // Comparing the whole list shows that the command was recorded once, as a single step under
    // this title.
    EXPECT_EQ(service.GetActiveHistory().GetUndoTitles(), std::vector<CString>{L"录入未转换组件"});

    ASSERT_TRUE(service.Undo());
    EXPECT_EQ(ComponentsXml(All()), before);
    ASSERT_TRUE(service.Redo());
    EXPECT_EQ(ComponentsXml(All(), true), executed);
    ASSERT_TRUE(service.Undo());
    EXPECT_EQ(ComponentsXml(All()), before);
}
