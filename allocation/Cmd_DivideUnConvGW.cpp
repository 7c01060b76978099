// The undoable command that writes the apportioning dialog's working copies into the project.
#include "Cmd_DivideUnConvGW.h"

#include "AllocationRecords.h"
#include "AllocationTexts.h"
#include "ComponentCopy.h"
#include "RefreshBillEditor.h"
#include "SharedKeys.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"

using BillGroupwareLib::ISubGroupwareItem;
using BillGroupwareLib::ISubGroupwareItemList;

namespace {

CString BillComponentKey(const IGroupwareComponent& component) {
    return CString::Formatted(kBillComponentKeyFormat, component.GetCategory(),
                              component.GetName());
}

// The first of `list` with the same category (and the same name when `byName`).
IGroupwareComponent* FindMatch(const Cmd_DivideUnConvGW::OwnedComponentList& list,
                               const IGroupwareComponent& component, bool byName) {
    for (const auto& candidate : list) {
        if (candidate && candidate->GetCategory() == component.GetCategory() &&
            (!byName || candidate->GetName() == component.GetName())) {
            return candidate.get();
        }
    }
    return nullptr;
}

// Detaches every sub-item of the list, from the last to the first; null for an empty list.
std::unique_ptr<Cmd_DivideUnConvGW::CDetachedSubItems> DetachAll(ISubGroupwareItemList& list) {
    if (list.GetCount() == 0) {
        return nullptr;
    }
    auto held = std::make_unique<Cmd_DivideUnConvGW::CDetachedSubItems>();
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        if (!list.GetAt(i)) {
            continue;
        }
        std::unique_ptr<ISubGroupwareItem> item = list.RemoveAt(i);
        held->items.push_back(item.get());
        held->owned.push_back(std::move(item));
    }
    return held;
}

// Gives detached sub-items back, from the held array's last entry to its first, which is the
// order they had in the component.
void GiveBack(Cmd_DivideUnConvGW::CDetachedSubItems& held, ISubGroupwareItemList& list) {
    if (!held.IsDetached()) {
        return;
    }
    for (auto item = held.owned.rbegin(); item != held.owned.rend(); ++item) {
        if (*item) {
            list.Add(std::move(*item));
        }
    }
    held.owned.clear();
}

Cmd_DivideUnConvGW::OwnedComponentList CopyAll(const Cmd_DivideUnConvGW::OwnedComponentList& from,
                                               bool xml) {
    Cmd_DivideUnConvGW::OwnedComponentList copies;
    for (const auto& component : from) {
        if (component) {
            if (auto copy = CloneComponent(component.get(), xml)) {
                copies.push_back(std::move(copy));
            }
        }
    }
    return copies;
}

} // namespace

Cmd_DivideUnConvGW::Cmd_DivideUnConvGW(const ComponentList& unConvComponents,
                                       const OwnedComponentList& unConvCopies,
                                       const ComponentList& billComponents,
                                       const OwnedComponentList& billCopies)
    : CommandBase(kUndoTitleEnterUnConvComponents), m_unConvComponents(unConvComponents),
      m_unConvCopies(CopyAll(unConvCopies, false)), m_billComponents(billComponents),
      m_billCopies(CopyAll(billCopies, true)) {}

Cmd_DivideUnConvGW::~Cmd_DivideUnConvGW() = default;

void Cmd_DivideUnConvGW::Execute() {
    for (IGroupwareComponent* component : m_billComponents) {
        ISubGroupwareItemList* list = component ? component->GetSubItems() : nullptr;
        if (list) {
            // Replacing an entry deletes the sub-items it still held detached.
            m_executeMap[BillComponentKey(*component)] = DetachAll(*list);
        }
    }
    for (IGroupwareComponent* component : m_unConvComponents) {
        IGroupwareComponent* copy =
            component ? FindMatch(m_unConvCopies, *component, false) : nullptr;
        if (!copy) {
            continue;
        }
        std::unique_ptr<IGroupwareComponent> snapshot = CloneComponent(component, false);
        if (!snapshot) {
            continue;
        }
        m_snapshots.push_back(std::move(snapshot));
        MarkCompletedSubItems(copy);
        CopyComponentInto(component, copy, false);
    }
    for (IGroupwareComponent* component : m_billComponents) {
        IGroupwareComponent* copy = component ? FindMatch(m_billCopies, *component, true) : nullptr;
        if (!copy) {
            continue;
        }
        BuildConfirmSet(copy);
        CopyComponentInto(component, copy, true);
    }
    RefreshBillEditor();
}

void Cmd_DivideUnConvGW::Undo() {
    for (IGroupwareComponent* component : m_unConvComponents) {
        IGroupwareComponent* snapshot =
            component ? FindMatch(m_snapshots, *component, false) : nullptr;
        if (snapshot) {
            CopyComponentInto(component, snapshot, false);
        }
    }
    for (IGroupwareComponent* component : m_billComponents) {
        ISubGroupwareItemList* list = component ? component->GetSubItems() : nullptr;
        if (!list) {
            continue;
        }
        const CString key = BillComponentKey(*component);
        m_undoMap[key] = DetachAll(*list);
        auto former = m_executeMap.find(key);
        if (former != m_executeMap.end() && former->second) {
            GiveBack(*former->second, *list);
        }
    }
    RefreshBillEditor();
}
