// The amounts of apportioning as the allocator counts them: what an unconverted sub-item must
// reach, what it has reached, and what each identifier moved onto a bill sub-item.
#pragma once

#include "orvane/CString.h"

#include <cstdint>
#include <utility>
#include <vector>

class IGroupwareComponent;
namespace BillGroupwareLib {
class ISubGroupwareItem;
}

namespace refhost::model {

// Counts in 64 bits, so bases times pits per base stay exact; results beyond the range stop at
// its ends instead of wrapping.
using AllocationCount = std::int64_t;
AllocationCount CountTimes(AllocationCount a, AllocationCount b);
AllocationCount CountPlus(AllocationCount a, AllocationCount b);
AllocationCount CountMinus(AllocationCount a, AllocationCount b);
AllocationCount ParseCount(const CString& text);

// The first present parameter of `names`: its name and integer value; false when none is.
bool FirstParam(const BillGroupwareLib::ISubGroupwareItem& item, const wchar_t* const* names,
                std::size_t count, CString& name, AllocationCount& value);
template <std::size_t N>
bool FirstParam(const BillGroupwareLib::ISubGroupwareItem& item, const wchar_t* const (&names)[N],
                CString& name, AllocationCount& value) {
    return FirstParam(item, names, N, name, value);
}
template <std::size_t N>
AllocationCount ParamValue(const BillGroupwareLib::ISubGroupwareItem& item,
                           const wchar_t* const (&names)[N]) {
    CString name;
    AllocationCount value = 0;
    FirstParam(item, names, N, name, value);
    return value;
}

// Bases ("基数", else "串数"), times the sub-item's own per-base count for "保护帽" (pits).
AllocationCount RequiredAmount(const IGroupwareComponent& component,
                               const BillGroupwareLib::ISubGroupwareItem& subItem);
// "已分摊基数", 0 when absent.
AllocationCount AllocatedAmount(const BillGroupwareLib::ISubGroupwareItem& subItem);
// The "identifier=amount" pairs of a bill sub-item's "分摊明细", in order; malformed words are
// skipped.
std::vector<std::pair<CString, AllocationCount>>
AllocationDetail(const BillGroupwareLib::ISubGroupwareItem& billSubItem);
// The non-empty words of a ";" list, in order.
std::vector<CString> ListWords(const CString& text);

} // namespace refhost::model
