// Reading the apportioning amounts of sub-items.
#include "refhost/model/AllocationAmounts.h"

#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/CStringToolkit.h"
#include "refhost/model/ModelTexts.h"

#include <limits>

namespace refhost::model {

using BillGroupwareLib::ISubGroupwareItem;
using orvane::commkit::CStringToolkit;

namespace {

// Turns the parameter and attribute texts of sub-items into 64-bit amounts, with arithmetic that
// stops at the ends of the range. The amount readers go through ParseCount, and AllocationDetail
// first splits its list with ListWords.
AllocationCount Saturated(bool negative) {
    return negative ? std::numeric_limits<AllocationCount>::min()
                    : std::numeric_limits<AllocationCount>::max();
}

} // namespace

AllocationCount CountTimes(AllocationCount a, AllocationCount b) {
    AllocationCount product = 0;
    // Operands of different sign can only overflow downwards, equal signs only upwards.
    return __builtin_mul_overflow(a, b, &product) ? Saturated((a < 0) != (b < 0)) : product;
}

AllocationCount CountPlus(AllocationCount a, AllocationCount b) {
    AllocationCount sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b names the end
    // reached.
    return __builtin_add_overflow(a, b, &sum) ? Saturated(b < 0) : sum;
}

AllocationCount CountMinus(AllocationCount a, AllocationCount b) {
    AllocationCount difference = 0;
    return __builtin_sub_overflow(a, b, &difference) ? Saturated(b > 0) : difference;
}

AllocationCount ParseCount(const CString& text) {
    return CStringToolkit::StrToInt64W(text);
}

bool FirstParam(const ISubGroupwareItem& item, const wchar_t* const* names, std::size_t count,
                CString& name, AllocationCount& value) {
    for (std::size_t i = 0; i < count; ++i) {
        CString text;
        // Presence decides, not the value: a parameter that is present with 0 ends the search, and
        // later names are not tried.
        if (item.GetParam(names[i], text)) {
            name = names[i];
            value = ParseCount(text);
            return true;
        }
    }
    return false;
}

AllocationCount RequiredAmount(const IGroupwareComponent& component,
                               const ISubGroupwareItem& subItem) {
    const AllocationCount bases = ParamValue(subItem, kUnconvertedBaseNames);
    // For a protective cap, 3 bases with 4 per base require 12; without a per-base parameter the
    // result is 0.
    return component.GetCategory() == kProtectiveCap
               ? CountTimes(bases, ParamValue(subItem, kPerBaseNames))
               : bases;
}

AllocationCount AllocatedAmount(const ISubGroupwareItem& subItem) {
    CString text;
    return subItem.GetParam(kAllocatedCount, text) ? ParseCount(text) : 0;
}

std::vector<CString> ListWords(const CString& text) {
    std::vector<CString> words;
    const int last = CStringToolkit::CountWord(text, L';');
    for (int i = 0; i <= last; ++i) {
        CString word = CStringToolkit::ReadWord(text, i, L';');
        if (!word.IsEmpty()) {
            words.push_back(word);
        }
    }
    return words;
}

std::vector<std::pair<CString, AllocationCount>>
AllocationDetail(const ISubGroupwareItem& billSubItem) {
    std::vector<std::pair<CString, AllocationCount>> detail;
    for (const CString& word : ListWords(billSubItem.GetAttribute(kAllocationDetail, L""))) {
        // Splitting at the last equals sign lets an identifier contain one: "a=b=5" gives "a=b"
        // and 5. A word such as "=5" has its sign at position 0 and is dropped for lack of an
        // identifier. Repeated identifiers stay separate entries.
        const int equals = word.ReverseFind(L'=');
        if (equals > 0) {
            detail.emplace_back(word.Left(equals), ParseCount(word.Mid(equals + 1)));
        }
    }
    return detail;
}

} // namespace refhost::model
