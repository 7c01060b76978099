// What apportioning offers, allows and shows: completion, offers, remaining, ticks, row order.
#pragma once

#include "AllocationRecords.h"
#include "orvane/CString.h"

#include <memory>
#include <vector>

class IGroupwareComponent;
namespace BillGroupwareLib {
class ISubGroupwareItem;
}

using ComponentList = std::vector<IGroupwareComponent*>;
using OwnedComponentList = std::vector<std::unique_ptr<IGroupwareComponent>>;
using SubItemList = std::vector<BillGroupwareLib::ISubGroupwareItem*>;

// A sub-item whose required count is reached and that the divide command marked "已分摊完成".
bool IsAllocationFinished(const IGroupwareComponent* component,
                          const BillGroupwareLib::ISubGroupwareItem* subItem);

// Offers the bill components the allocator names for the tab's component, once per tab (only
// while `tabCopies` is empty). Each bill component (by object) is offered once overall and
// copied once, and a tab holds each copy once: a tab reuses the copy another tab made.
// `offered` and `billCopies` stay parallel: copy i is made from offered component i, and a
// component that could not be copied is not offered. `component` is the tab's working copy.
void OfferBillComponents(IGroupwareComponent* component, ComponentList& offered,
                         OwnedComponentList& billCopies, ComponentList& tabCopies);

// The bill sub-items of the tab's copies that may take part of `subItem`, in the copies' order.
SubItemList CollectOfferedSubItems(IGroupwareComponent* component,
                                   BillGroupwareLib::ISubGroupwareItem* subItem,
                                   const ComponentList& tabCopies);

// Still to apportion, and the label text; false, with both left as they were, when more is
// allocated than required.
bool ComputeRemaining(const IGroupwareComponent* component,
                      const BillGroupwareLib::ISubGroupwareItem* subItem,
                      AllocationCount& remaining, CString& label);

// Whether a tick cell may take `newText`: for "保护帽" a tick needs the bill sub-item's
// per-base count between 1 and `remaining`; everything else is allowed.
bool IsTickAllowed(const IGroupwareComponent* component,
                   const BillGroupwareLib::ISubGroupwareItem* billSubItem, const CString& newText,
                   AllocationCount remaining);
// A tick cell's new text means "ticked".
bool IsTickText(const CString& text);

// The row order key of a level and a count ("01005" for level 1 and count 5).
CString MakeSortKey(const CString& level, const CString& count);
// The base count a bill sub-item shows: "基数", else "相数", else "组数", else empty.
CString BillBaseCountText(const BillGroupwareLib::ISubGroupwareItem* billSubItem);

// Whether closing the set-allocation dialog says that the bill components are used up: every
// offered bill sub-item carries the sub-item, and its required count (pits for "保护帽", as
// its remaining label counts) is 0 or differs from what is allocated.
bool NeedsUsedUpMessage(const IGroupwareComponent* component,
                        const BillGroupwareLib::ISubGroupwareItem* subItem,
                        const SubItemList& offered);
