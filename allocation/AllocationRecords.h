// The apportioning records kept on component sub-items: reading, identifiers, marks, confirm sets.
#pragma once

#include "orvane/CString.h"

#include <cstdint>
#include <vector>

class IGroupwareComponent;
namespace BillGroupwareLib {
class ISubGroupwareItem;
}

// Base, pit and allocated counts. 64-bit, so that bases times pits per base stay exact; sums and
// products beyond the range stop at its ends instead of wrapping.
using AllocationCount = std::int64_t;
AllocationCount MultiplyCounts(AllocationCount a, AllocationCount b);
AllocationCount SubtractCounts(AllocationCount a, AllocationCount b);

// Base ("基数", else "串数") and allocated ("已分摊基数") of an unconverted sub-item; each output
// is left as it was when its parameter is absent.
void ReadAllocationCounts(const BillGroupwareLib::ISubGroupwareItem* subItem, AllocationCount& base,
                          AllocationCount& allocated);
// The first present of "坑数", "每基坑数", ... "每基腿数"; 0 for null or none present.
AllocationCount GetPerBaseCount(const BillGroupwareLib::ISubGroupwareItem* subItem);
// Gives every sub-item without one an identifier: attributes for bill components, parameters
// for unconverted ones. Identifiers once given never change.
void EnsureSubItemIds(IGroupwareComponent* component, bool billComponent);
// Whether the unconverted sub-item's identifier is a word of the bill sub-item's
// "已分摊组件集合"; an empty identifier is never found.
bool IsAllocatedTo(const BillGroupwareLib::ISubGroupwareItem* billSubItem,
                   const BillGroupwareLib::ISubGroupwareItem* unConvSubItem);
// Sets "已分摊完成" = "1" on every complete sub-item; others keep what they had.
void MarkCompletedSubItems(IGroupwareComponent* component);
// Replaces "已分摊确认集合" of every bill sub-item whose "已分摊组件集合" is not empty, and clears
// it where an untick left that set without identifiers.
void BuildConfirmSet(IGroupwareComponent* component);

// The value of the first parameter named `name`, found by position; empty when absent.
CString ScanParam(const BillGroupwareLib::ISubGroupwareItem* subItem, const CString& name);
// The text of the first present parameter of `names`; empty when none is.
CString FirstParamText(const BillGroupwareLib::ISubGroupwareItem* subItem,
                       const wchar_t* const* names, int count);
template <int N>
CString FirstParamText(const BillGroupwareLib::ISubGroupwareItem* subItem,
                       const wchar_t* const (&names)[N]) {
    return FirstParamText(subItem, names, N);
}
// The non-empty words of a ";" list, in order.
std::vector<CString> NonEmptyWords(const CString& list);
// The count an unconverted sub-item must reach: its base, times its own per-base count for
// "保护帽" components.
AllocationCount RequiredCount(const IGroupwareComponent* component,
                              const BillGroupwareLib::ISubGroupwareItem* subItem);
