// Copies of components by XMDX or by XML, the latter with their installed materials.
#pragma once

#include <memory>

class IGroupwareComponent;
namespace BillGroupwareLib {
class ISubGroupwareItem;
}

// A new component made from `component`'s XMDX form (xml false) or XML form (xml true); null
// when `component` is null or the form does not read back. By XML, when a conversion context
// exists, every sub-item of the copy gets the installed materials of the sub-item at the same
// position. Throws std::invalid_argument when the source has fewer sub-items than the copy.
std::unique_ptr<IGroupwareComponent> CloneComponent(const IGroupwareComponent* component, bool xml);
// Overwrites `destination` with `source`'s content; nothing for a null argument. The XML form
// pairs sub-items by position as CloneComponent does, and throws as it does.
void CopyComponentInto(IGroupwareComponent* destination, const IGroupwareComponent* source,
                       bool xml);
// Gives `destination` a new installed-material list loaded from `source`'s, keeping each item's
// "来源概算组件GUID", and a new storage identifier. False, with nothing changed, for a null
// argument or without a conversion context with a bill project or a wastage manager.
bool CopySubItemWastage(BillGroupwareLib::ISubGroupwareItem* destination,
                        const BillGroupwareLib::ISubGroupwareItem* source);
