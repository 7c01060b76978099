// The apportioning records kept on component sub-items.
#include "AllocationRecords.h"

#include "AllocationTexts.h"
#include "SharedKeys.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/CLibToolkit.h"
#include "orvane/CStringToolkit.h"

#include <limits>

using BillGroupwareLib::ISubGroupwareItem;
using orvane::commkit::CLibToolkit;
using orvane::commkit::CStringToolkit;

namespace {

// Reads and writes the apportioning state that sub-items carry as text in parameters and
// attributes, with saturating arithmetic for the counts. Identifiers link the two sides:
// EnsureSubItemIds hands them out, a bill sub-item's allocated set lists them, and both
// IsAllocatedTo and BuildConfirmSet split that set with NonEmptyWords. Completion rests on counts
// instead: MarkCompletedSubItems compares RequiredCount with the allocated count. No state is kept
// here, so each call reads the sub-item again.
AllocationCount ToCount(const CString& text) {
    return CStringToolkit::StrToInt64W(text);
}

// The end of the range a result beyond it lies at.
AllocationCount Saturated(bool negative) {
    return negative ? std::numeric_limits<AllocationCount>::min()
                    : std::numeric_limits<AllocationCount>::max();
}

// Calls `visit` for every sub-item of the component, nulls skipped.
template <class Visit> void ForEachSubItem(IGroupwareComponent* component, Visit visit) {
    if (!component) {
        return;
    }
    BillGroupwareLib::ISubGroupwareItemList* items = component->GetSubItems();
    const int count = items ? items->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (ISubGroupwareItem* item = items->GetAt(i)) {
            visit(item);
        }
    }
}

} // namespace

CString ScanParam(const ISubGroupwareItem* subItem, const CString& name) {
    if (!subItem) {
        return CString();
    }
    const int count = subItem->GetParamCount();
    for (int i = 0; i < count; ++i) {
        if (subItem->GetParamNameAt(i) == name) {
            return subItem->GetParamValueAt(i);
        }
    }
    return CString();
}

// The order of the names is their priority. A parameter that GetParam finds ends the search even
// if its text is empty; later names are then not tried.
CString FirstParamText(const ISubGroupwareItem* subItem, const wchar_t* const* names, int count) {
    if (!subItem) {
        return CString();
    }
    for (int i = 0; i < count; ++i) {
        CString value;
        if (subItem->GetParam(names[i], value)) {
            return value;
        }
    }
    return CString();
}

// Empty words are dropped, so a leading or doubled separator does no harm: ";a;;b" gives "a" and
// "b".
std::vector<CString> NonEmptyWords(const CString& list) {
    std::vector<CString> words;
    const int last = CStringToolkit::CountWord(list, kWordSeparator);
    for (int i = 0; i <= last; ++i) {
        CString word = CStringToolkit::ReadWord(list, i, kWordSeparator);
        if (!word.IsEmpty()) {
            words.push_back(word);
        }
    }
    return words;
}

// On overflow the signs decide the end of the range: factors of different sign stop at the
// minimum, those of equal sign at the maximum.
AllocationCount MultiplyCounts(AllocationCount a, AllocationCount b) {
    AllocationCount product = 0;
    return __builtin_mul_overflow(a, b, &product) ? Saturated((a < 0) != (b < 0)) : product;
}

// A difference overflows downwards only when b is positive and upwards only when b is negative, so
// the sign of b alone picks the end: the minimum less 1 stays the minimum.
AllocationCount SubtractCounts(AllocationCount a, AllocationCount b) {
    AllocationCount difference = 0;
    return __builtin_sub_overflow(a, b, &difference) ? Saturated(b > 0) : difference;
}

void ReadAllocationCounts(const ISubGroupwareItem* subItem, AllocationCount& base,
                          AllocationCount& allocated) {
    if (!subItem) {
        return;
    }
    CString value;
    if (subItem->GetParam(kBaseCountParam, value) || subItem->GetParam(kStringCountParam, value)) {
        base = ToCount(value);
    }
    const int count = subItem->GetParamCount();
    for (int i = 0; i < count; ++i) {
        // Scanned here rather than through ScanParam, which returns empty text for an absent
        // parameter too; the caller's value must stay untouched in that case. The first match
        // wins.
        if (subItem->GetParamNameAt(i) == kAllocatedBaseCountKey) {
            allocated = ToCount(subItem->GetParamValueAt(i));
            break;
        }
    }
}

// The first name that GetParam finds decides, even when its value converts to 0; the names after
// it are not consulted.
AllocationCount GetPerBaseCount(const ISubGroupwareItem* subItem) {
    if (!subItem) {
        return 0;
    }
    for (const wchar_t* name : kPerBaseNames) {
        CString value;
        if (subItem->GetParam(name, value)) {
            return ToCount(value);
        }
    }
    return 0;
}

// For a protective cap, 3 bases with 4 pits each require 12. A cap without any per-base parameter
// requires 0, which the completion checks treat as not complete.
AllocationCount RequiredCount(const IGroupwareComponent* component,
                              const ISubGroupwareItem* subItem) {
    AllocationCount base = 0;
    AllocationCount allocated = 0;
    ReadAllocationCounts(subItem, base, allocated);
    if (component && component->GetCategory() == kProtectiveCapCategory) {
        base = MultiplyCounts(base, GetPerBaseCount(subItem));
    }
    return base;
}

// The storage place matters: IsAllocatedTo looks for an unconverted sub-item's identifier among
// its parameters, so one written as an attribute would not be found there. An existing identifier
// is kept because allocated sets refer to it.
void EnsureSubItemIds(IGroupwareComponent* component, bool billComponent) {
    ForEachSubItem(component, [billComponent](ISubGroupwareItem* item) {
        if (billComponent) {
            if (item->GetAttribute(kUnConvComponentIdKey, CString()).IsEmpty()) {
                item->SetAttribute(kUnConvComponentIdKey, CLibToolkit::CreateGuid());
            }
        } else if (ScanParam(item, kUnConvComponentIdKey).IsEmpty()) {
            item->SetParam(kUnConvComponentIdKey, CLibToolkit::CreateGuid(), true);
        }
    });
}

// Words are compared whole, so the identifier "12" does not match an entry "123". A null sub-item
// on either side gives false.
bool IsAllocatedTo(const ISubGroupwareItem* billSubItem, const ISubGroupwareItem* unConvSubItem) {
    if (!billSubItem) {
        return false;
    }
    const CString id = ScanParam(unConvSubItem, kUnConvComponentIdKey);
    if (id.IsEmpty()) {
        return false;
    }
    for (const CString& word :
         NonEmptyWords(billSubItem->GetAttribute(kAllocatedComponentSetKey, CString()))) {
        if (word == id) {
            return true;
        }
    }
    return false;
}

void MarkCompletedSubItems(IGroupwareComponent* component) {
    ForEachSubItem(component, [component](ISubGroupwareItem* item) {
        AllocationCount base = 0;
        AllocationCount allocated = 0;
        ReadAllocationCounts(item, base, allocated);
        // The test against 0 is needed because a sub-item without counts has 0 required and 0
        // allocated, and would otherwise be marked complete.
        const AllocationCount required = RequiredCount(component, item);
        if (required != 0 && required == allocated) {
            item->SetParam(kAllocationCompleteKey, kTextOne, true);
        }
    });
}

void BuildConfirmSet(IGroupwareComponent* component) {
    ForEachSubItem(component, [](ISubGroupwareItem* item) {
        const CString set = item->GetAttribute(kAllocatedComponentSetKey, CString());
        if (set.IsEmpty()) {
            // Unticked to nothing: no confirmation may name what is no longer apportioned.
            if (!item->GetAttribute(kAllocatedConfirmSetKey, CString()).IsEmpty()) {
                item->SetAttribute(kAllocatedConfirmSetKey, CString());
            }
            return;
        }
        CString confirm;
        for (const CString& word : NonEmptyWords(set)) {
            // The separator goes before each word, so "a;b" becomes ";a_确认;b_确认". The text is
            // built anew from the allocated set, so repeated calls do not pile up entries.
            confirm += kWordSeparator;
            confirm += word + kConfirmSuffix;
        }
        item->SetAttribute(kAllocatedConfirmSetKey, confirm);
    });
}
