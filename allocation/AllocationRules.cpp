// What apportioning offers, allows and shows.
#include "AllocationRules.h"

#include "AllocationRecords.h"
#include "AllocationTexts.h"
#include "ComponentCopy.h"
#include "ConvertServiceAccess.h"
#include "SharedKeys.h"
#include "model/IGroupwareComponent.h"
#include "model/IGsToBillConvertService.h"
#include "model/ISubGroupwareItem.h"

#include <algorithm>

using BillGroupwareLib::ISubGroupwareItem;

namespace {

// Decides what an unconverted sub-item can be apportioned to and how much of it is left.
// OfferBillComponents fills a tab's list of bill copies, CollectOfferedSubItems asks the active
// allocator which of their sub-items fit, and ComputeRemaining yields the number that
// IsTickAllowed checks a new tick against. Protective caps are counted in pits throughout, other
// components in bases. The counts are read from the sub-items at each call.
bool IsProtectiveCap(const IGroupwareComponent* component) {
    return component && component->GetCategory() == kProtectiveCapCategory;
}

} // namespace

// The mark alone is not enough, because MarkCompletedSubItems never removes one: a sub-item marked
// at 12 of 12 whose allocated count later drops to 8 is unfinished again.
bool IsAllocationFinished(const IGroupwareComponent* component, const ISubGroupwareItem* subItem) {
    AllocationCount base = 0;
    AllocationCount allocated = 0;
    ReadAllocationCounts(subItem, base, allocated);
    const AllocationCount required = RequiredCount(component, subItem);
    return required != 0 && required == allocated &&
           ScanParam(subItem, kAllocationCompleteKey) == kTextOne;
}

void OfferBillComponents(IGroupwareComponent* component, ComponentList& offered,
                         OwnedComponentList& billCopies, ComponentList& tabCopies) {
    IUnConvAllocator* allocator = GetActiveUnConvAllocator();
    // A tab that received nothing has an empty list, so the allocator is asked again on the next
    // call.
    if (!allocator || !tabCopies.empty()) {
        return;
    }
    ComponentList candidates;
    allocator->FindCandidateBillComponents(component, candidates);
    for (IGroupwareComponent* candidate : candidates) {
        if (!candidate) {
            continue;
        }
        const auto known = std::find(offered.begin(), offered.end(), candidate);
        if (known != offered.end()) {
            // The position in `offered` serves as the index into `billCopies`: a candidate found
            // at position 2 uses copy 2. Reordering or erasing in just one of the lists would pair
            // it with the wrong copy.
            IGroupwareComponent* copy = billCopies[known - offered.begin()].get();
            if (std::find(tabCopies.begin(), tabCopies.end(), copy) == tabCopies.end()) {
                tabCopies.push_back(copy);
            }
            continue;
        }
        // Done before cloning, and on the candidate itself, so the original holds the identifiers
        // too.
        EnsureSubItemIds(candidate, true);
        // Nothing is appended when cloning yields null, which keeps both lists parallel. The tab's
        // plain pointer is taken before the move empties `made`; `billCopies` owns the copy and
        // must outlive the tab's use of it.
        if (std::unique_ptr<IGroupwareComponent> made = CloneComponent(candidate, true)) {
            offered.push_back(candidate);
            tabCopies.push_back(made.get());
            billCopies.push_back(std::move(made));
        }
    }
}

SubItemList CollectOfferedSubItems(IGroupwareComponent* component, ISubGroupwareItem* subItem,
                                   const ComponentList& tabCopies) {
    SubItemList offered;
    IUnConvAllocator* allocator = GetActiveUnConvAllocator();
    if (!allocator) {
        return offered;
    }
    for (IGroupwareComponent* copy : tabCopies) {
        SubItemList found;
        allocator->FindAllocatableBillSubItems(component, subItem, copy, found);
        offered.insert(offered.end(), found.begin(), found.end());
    }
    return offered;
}

bool ComputeRemaining(const IGroupwareComponent* component, const ISubGroupwareItem* subItem,
                      AllocationCount& remaining, CString& label) {
    AllocationCount base = 0;
    AllocationCount allocated = 0;
    ReadAllocationCounts(subItem, base, allocated);
    const wchar_t* prefix = kRemainingBasesPrefix;
    if (IsProtectiveCap(component)) {
        base = MultiplyCounts(base, GetPerBaseCount(subItem));
        prefix = kRemainingPitsPrefix;
    }
    // Checked before either output is written. A cap with 3 bases of 4 pits and 5 allocated passes
    // with 7 remaining; with 13 allocated the call returns false.
    if (base < allocated) {
        return false;
    }
    remaining = SubtractCounts(base, allocated);
    label.Format(kRemainingFormat, prefix, remaining);
    return true;
}

bool IsTickText(const CString& text) {
    CString trimmed = text;
    return trimmed.Trim() == kTextOne;
}

// The per-base count comes from the bill sub-item, not the unconverted one. With 3 pits remaining,
// a count of 4 is refused and 3 is accepted; a missing count reads as 0 and is refused. Clearing a
// tick is allowed for caps as well.
bool IsTickAllowed(const IGroupwareComponent* component, const ISubGroupwareItem* billSubItem,
                   const CString& newText, AllocationCount remaining) {
    if (!IsProtectiveCap(component) || !IsTickText(newText)) {
        return true;
    }
    const AllocationCount perBase = GetPerBaseCount(billSubItem);
    return perBase >= 1 && perBase <= remaining;
}

CString MakeSortKey(const CString& level, const CString& count) {
    // The widths pad on the left, so "1" and "5" give " 1  5" before the blanks become zeros. An
    // empty level becomes "00" and an empty count "000".
    CString key = CString::Formatted(kSortKeyFormat, level, count);
    key.Replace(L' ', L'0');
    return key;
}

CString BillBaseCountText(const ISubGroupwareItem* billSubItem) {
    return FirstParamText(billSubItem, kBillBaseNames);
}

bool NeedsUsedUpMessage(const IGroupwareComponent* component, const ISubGroupwareItem* subItem,
                        const SubItemList& offered) {
    // One offered sub-item not yet carrying the identifier is enough to suppress the message. An
    // empty offer passes the loop, leaving the decision to the counts.
    for (const ISubGroupwareItem* billSubItem : offered) {
        if (!IsAllocatedTo(billSubItem, subItem)) {
            return false;
        }
    }
    AllocationCount base = 0;
    AllocationCount allocated = 0;
    ReadAllocationCounts(subItem, base, allocated);
    const AllocationCount required = RequiredCount(component, subItem);
    return !(required != 0 && required == allocated);
}
