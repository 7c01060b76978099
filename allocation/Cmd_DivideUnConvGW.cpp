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

// The list's entry at `index`; null beyond its end.
IGroupwareComponent* At(const Cmd_DivideUnConvGW::OwnedComponentList& list, std::size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

// Detaches every sub-item of the list, from the last to the first; null for an empty list.
std::unique_ptr<Cmd_DivideUnConvGW::CDetachedSubItems> DetachAll(ISubGroupwareItemList& list) {
    // Undo relies on this null to know that there is nothing to give back.
    if (list.GetCount() == 0) {
        return nullptr;
    }
    auto held = std::make_unique<Cmd_DivideUnConvGW::CDetachedSubItems>();
    // Going backwards, a removal does not shift the entries still to be visited. Null entries are
    // passed over and stay in the list.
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
    // Sub-items A, B, C are held as C, B, A, so walking the array backwards adds A, B, C again.
    for (auto item = held.owned.rbegin(); item != held.owned.rend(); ++item) {
        if (*item) {
            list.Add(std::move(*item));
        }
    }
    // With the array empty IsDetached turns false, and a second call adds nothing.
    held.owned.clear();
}

// Copies in the same positions; null where there is nothing to copy.
Cmd_DivideUnConvGW::OwnedComponentList CopyAll(const Cmd_DivideUnConvGW::OwnedComponentList& from,
                                               bool xml) {
    Cmd_DivideUnConvGW::OwnedComponentList copies;
    for (const auto& component : from) {
        // A null is pushed as well, so copy i still belongs to component i.
        copies.push_back(component ? CloneComponent(component.get(), xml) : nullptr);
    }
    return copies;
}

} // namespace

// Each group is cloned in the form Execute writes it with: XMDX for the unconverted components,
// XML with installed materials for the bill components.
Cmd_DivideUnConvGW::Cmd_DivideUnConvGW(const ComponentList& unConvComponents,
                                       const OwnedComponentList& unConvCopies,
                                       const ComponentList& billComponents,
                                       const OwnedComponentList& billCopies)
    : CommandBase(kUndoTitleEnterUnConvComponents), m_unConvComponents(unConvComponents),
      m_unConvCopies(CopyAll(unConvCopies, false)), m_billComponents(billComponents),
      m_billCopies(CopyAll(billCopies, true)) {}

Cmd_DivideUnConvGW::~Cmd_DivideUnConvGW() = default;

// Sets aside the bill components' sub-items first, then overwrites the unconverted components,
// then the bill components. What Undo needs is taken before the component concerned is
// overwritten, so Undo can also follow an Execute that threw halfway.
void Cmd_DivideUnConvGW::Execute() {
    m_executeMap.resize(m_billComponents.size());
    for (std::size_t i = 0; i < m_billComponents.size(); ++i) {
        ISubGroupwareItemList* list =
            m_billComponents[i] ? m_billComponents[i]->GetSubItems() : nullptr;
        if (list) {
            // Replacing an entry deletes the sub-items it still held detached.
            m_executeMap[i] = DetachAll(*list);
        }
    }
    m_snapshots.resize(m_unConvComponents.size());
    for (std::size_t i = 0; i < m_unConvComponents.size(); ++i) {
        IGroupwareComponent* component = m_unConvComponents[i];
        IGroupwareComponent* copy = component ? At(m_unConvCopies, i) : nullptr;
        if (!copy) {
            continue;
        }
        // Taken while the component still has its former content. If no snapshot can be made, the
        // component is skipped, since Undo could not restore it.
        std::unique_ptr<IGroupwareComponent> snapshot = CloneComponent(component, false);
        if (!snapshot) {
            continue;
        }
        m_snapshots[i] = std::move(snapshot);
        // Changes the command's own copy, and must come before the copying for the marks to reach
        // the project's component.
        MarkCompletedSubItems(copy);
        CopyComponentInto(component, copy, false);
    }
    for (std::size_t i = 0; i < m_billComponents.size(); ++i) {
        IGroupwareComponent* copy = m_billComponents[i] ? At(m_billCopies, i) : nullptr;
        if (!copy) {
            continue;
        }
        BuildConfirmSet(copy);
        // The former sub-items were detached in the first pass, so loading does not destroy them;
        // Undo returns the very same objects.
        CopyComponentInto(m_billComponents[i], copy, true);
    }
    RefreshBillEditor();
}

// The unconverted components are reloaded from their snapshots, while the bill components get
// their original sub-item objects back.
void Cmd_DivideUnConvGW::Undo() {
    for (std::size_t i = 0; i < m_unConvComponents.size(); ++i) {
        if (IGroupwareComponent* snapshot = m_unConvComponents[i] ? At(m_snapshots, i) : nullptr) {
            CopyComponentInto(m_unConvComponents[i], snapshot, false);
        }
    }
    m_undoMap.resize(m_billComponents.size());
    for (std::size_t i = 0; i < m_billComponents.size(); ++i) {
        ISubGroupwareItemList* list =
            m_billComponents[i] ? m_billComponents[i]->GetSubItems() : nullptr;
        if (!list) {
            continue;
        }
        // Removes what Execute had created before the originals return; the other way round the
        // originals would be detached too. The removed sub-items stay alive in m_undoMap until the
        // next Undo or the command's end.
        m_undoMap[i] = DetachAll(*list);
        if (i < m_executeMap.size() && m_executeMap[i]) {
            GiveBack(*m_executeMap[i], *list);
        }
    }
    RefreshBillEditor();
}
