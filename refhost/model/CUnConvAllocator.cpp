// Apportioning: a tick moves all it can take, an untick takes back exactly what was moved.
#include "refhost/model/CUnConvAllocator.h"

#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/DataConvert.h"
#include "refhost/model/AllocationAmounts.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/ModelTexts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace refhost::model {

using BillGroupwareLib::ISubGroupwareItem;
using orvane::commkit::DataConvert;

namespace {

using Count = AllocationCount;

// The result of GetParam is not checked here; allocating and deallocating both refuse an empty
// identifier instead.
CString Identifier(const ISubGroupwareItem* item) {
    CString id;
    item->GetParam(kSubItemId, id);
    return id;
}

bool IsProtectiveCap(const IGroupwareComponent* component) {
    return component && component->GetCategory() == kProtectiveCap;
}

// Writes "a;b" for the words a and b, and an empty text for an empty list, so removing the last
// entry leaves the attribute empty.
CString Join(const std::vector<CString>& words) {
    CString text;
    for (const CString& word : words) {
        if (!text.IsEmpty()) {
            text += L';';
        }
        text += word;
    }
    return text;
}

// Replaces the whole attribute, so the caller must pass every entry that is to remain. The pairs
// (A, 4) and (B, 6) become "A=4;B=6".
void WriteDetail(ISubGroupwareItem* item, const std::vector<std::pair<CString, Count>>& detail) {
    std::vector<CString> words;
    for (const auto& [id, amount] : detail) {
        words.push_back(id + L"=" + DataConvert::I642Text(amount));
    }
    item->SetAttribute(kAllocationDetail, Join(words));
}

// Adds `delta` to the parameter, or takes it away with `subtract`.
void AddToParam(ISubGroupwareItem* item, const CString& name, Count delta, bool subtract = false) {
    CString text;
    // A missing parameter counts as 0, and the true passed to SetParam lets it be created.
    const Count value = item->GetParam(name, text) ? ParseCount(text) : 0;
    item->SetParam(
        name, DataConvert::I642Text(subtract ? CountMinus(value, delta) : CountPlus(value, delta)),
        true);
}

} // namespace

void CUnConvAllocator::FindCandidateBillComponents(IGroupwareComponent* unconverted,
                                                   std::vector<IGroupwareComponent*>& result) {
    // The project is looked up on each call and not kept. Without a context, or with a project
    // that is not a CBillProject, nothing is added to result; matches are appended to what it
    // already holds.
    IGsToBillConvertContext* context = m_service.GetConvertContext();
    auto* project = context ? dynamic_cast<CBillProject*>(context->GetBillProject()) : nullptr;
    if (!unconverted || !project) {
        return;
    }
    for (IGroupwareComponent* component : project->GetBillComponents()) {
        if (component->GetCategory() == unconverted->GetCategory()) {
            result.push_back(component);
        }
    }
}

void CUnConvAllocator::FindAllocatableBillSubItems(IGroupwareComponent* unconverted,
                                                   ISubGroupwareItem* subItem,
                                                   IGroupwareComponent* billCopy,
                                                   std::vector<ISubGroupwareItem*>& result) {
    if (!unconverted || !subItem || !billCopy) {
        return;
    }
    auto* items = billCopy->GetSubItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        ISubGroupwareItem* item = items->GetAt(i);
        CString name;
        Count value = 0;
        // Having one of the base count parameters is what qualifies a sub-item. The name and value
        // found are not used, so a count of 0 qualifies as well.
        if (item && FirstParam(*item, kBillBaseNames, name, value)) {
            result.push_back(item);
        }
    }
}

// Moves the whole outstanding amount of subItem to billSubItem and records it there under the
// sub-item's identifier. All refusals come before the first write, so a false result leaves both
// items unchanged; keep new checks above the AddToParam calls.
bool CUnConvAllocator::AllocateToBillSubItem(IGroupwareComponent* unconverted,
                                             ISubGroupwareItem* subItem,
                                             const std::vector<IGroupwareComponent*>& tabCopies,
                                             ISubGroupwareItem* billSubItem,
                                             std::vector<ISubGroupwareItem*>& offered) {
    (void)tabCopies;
    (void)offered;
    if (!unconverted || !subItem || !billSubItem) {
        return false;
    }
    const CString id = Identifier(subItem);
    CString billBaseName;
    Count billBase = 0;
    if (id.IsEmpty() || !FirstParam(*billSubItem, kBillBaseNames, billBaseName, billBase)) {
        return false;
    }
    const bool cap = IsProtectiveCap(unconverted);
    const Count remaining =
        CountMinus(RequiredAmount(*unconverted, *subItem), AllocatedAmount(*subItem));
    // Nothing is outstanding, so a repeated tick changes nothing and reports false.
    if (remaining <= 0) {
        return false;
    }
    Count bases = remaining;
    Count moved = remaining;
    // For this category the sub-item's amount and the bill's base count are in different units,
    // and only whole bases are moved. With 10 remaining and 4 per base, bases is 2 and moved is 8,
    // and 2 stay outstanding. With 3 remaining both are 0 and the call is refused below.
    if (cap) {
        const Count pitsPerBase = ParamValue(*billSubItem, kPerBaseNames);
        if (pitsPerBase < 1) {
            return false;
        }
        bases = remaining / pitsPerBase;
        moved = bases * pitsPerBase;
    }
    if (moved <= 0) {
        return false;
    }
    // The sub-item grows by moved but the bill sub-item by bases; the two differ only for the
    // protective cap category.
    AddToParam(subItem, kAllocatedCount, moved);
    AddToParam(billSubItem, billBaseName, bases);
    std::vector<CString> set = ListWords(billSubItem->GetAttribute(kAllocatedSet, L""));
    if (std::find(set.begin(), set.end(), id) == set.end()) {
        set.push_back(id);
        billSubItem->SetAttribute(kAllocatedSet, Join(set));
    }
    // The detail holds moved, not bases, since that is the amount to return to the sub-item. A
    // later allocation from the same sub-item adds to its entry: 8 followed by 4 becomes 12.
    auto detail = AllocationDetail(*billSubItem);
    auto entry = std::find_if(detail.begin(), detail.end(),
                              [&](const auto& pair) { return pair.first == id; });
    if (entry == detail.end()) {
        detail.emplace_back(id, moved);
    } else {
        entry->second = CountPlus(entry->second, moved);
    }
    WriteDetail(billSubItem, detail);
    return true;
}

// Undoes all that was recorded for subItem on billSubItem, however many allocations built it up.
// The amount comes from the detail entry and not from the current requirement, which may have
// changed since.
bool CUnConvAllocator::DeallocateFromBillSubItem(
    IGroupwareComponent* unconverted, ISubGroupwareItem* subItem, ISubGroupwareItem* billSubItem,
    std::vector<IGroupwareComponent*>& offeredComponents) {
    (void)offeredComponents;
    if (!unconverted || !subItem || !billSubItem) {
        return false;
    }
    const CString id = Identifier(subItem);
    auto detail = AllocationDetail(*billSubItem);
    auto entry = std::find_if(detail.begin(), detail.end(),
                              [&](const auto& pair) { return pair.first == id; });
    // Without an entry nothing was moved from this sub-item, so a second untick returns false and
    // subtracts nothing.
    if (id.IsEmpty() || entry == detail.end()) {
        return false;
    }
    const Count moved = entry->second;
    Count bases = moved;
    if (IsProtectiveCap(unconverted)) {
        // Turns the recorded amount back into bases: 8 moved at 4 per base takes 2 off the bill's
        // count. The test for a positive figure prevents a division by zero.
        const Count pitsPerBase = ParamValue(*billSubItem, kPerBaseNames);
        bases = pitsPerBase > 0 ? moved / pitsPerBase : 0;
    }
    CString billBaseName;
    Count billBase = 0;
    if (FirstParam(*billSubItem, kBillBaseNames, billBaseName, billBase)) {
        AddToParam(billSubItem, billBaseName, bases, true);
    }
    // Never below what is left: an amount the sub-item no longer holds is not taken twice.
    AddToParam(subItem, kAllocatedCount, std::min(moved, AllocatedAmount(*subItem)), true);
    std::vector<CString> set = ListWords(billSubItem->GetAttribute(kAllocatedSet, L""));
    // The detail has one entry per identifier and it is taken back whole, so the identifier leaves
    // the set as well.
    std::erase(set, id);
    billSubItem->SetAttribute(kAllocatedSet, Join(set));
    // The iterator points into the local copy of the detail, which must not be changed before
    // this; the attribute follows only with WriteDetail.
    detail.erase(entry);
    WriteDetail(billSubItem, detail);
    return true;
}

} // namespace refhost::model
