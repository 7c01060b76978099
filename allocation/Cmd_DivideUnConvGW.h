// The undoable command that writes the apportioning dialog's working copies into the project.
#pragma once

#include "orvane/CommandBase.h"

#include <memory>
#include <vector>

class IGroupwareComponent;
namespace BillGroupwareLib {
class ISubGroupwareItem;
}

// Execute writes the working copies into the project's components (unconverted ones by XMDX,
// offered bill components by XML with their installed materials); undo restores what was there
// before. Copies and components are paired by position, never by category or name: two
// components of one category are two copies, each written into the one it was cloned from.
// The command copies the working copies at construction, so a redo after the dialog has
// destroyed its own copies writes the same result as the first execute.
class Cmd_DivideUnConvGW : public orvane::commkit::CommandBase {
public:
    using ComponentList = std::vector<IGroupwareComponent*>;
    using OwnedComponentList = std::vector<std::unique_ptr<IGroupwareComponent>>;

    // The project's unconverted components and the offered bill components are referenced (they
    // are the project's); the working copies are copied. Copy i belongs to component i; a
    // component without a copy (a null one, or none at its position) is left as it is. Throws
    // std::invalid_argument as CloneComponent does.
    Cmd_DivideUnConvGW(const ComponentList& unConvComponents,
                       const OwnedComponentList& unConvCopies, const ComponentList& billComponents,
                       const OwnedComponentList& billCopies);
    ~Cmd_DivideUnConvGW() override;

    // Throws std::invalid_argument as CopyComponentInto does; the host's command service then
    // runs Undo, which puts back what had been changed.
    void Execute() override;
    void Undo() override;

    // Sub-items held detached from an offered bill component, in reverse of their order there.
    struct CDetachedSubItems {
        std::vector<BillGroupwareLib::ISubGroupwareItem*> items;
        // The same sub-items while the command owns them; empty once they are given back.
        std::vector<std::unique_ptr<BillGroupwareLib::ISubGroupwareItem>> owned;
        bool IsDetached() const { return !owned.empty(); }
    };
    // By position of the offered bill component; a null entry stands for a component that had
    // no sub-items (or no sub-item list).
    using SubItemMap = std::vector<std::unique_ptr<CDetachedSubItems>>;

    // For tests: the former sub-items of the offered bill components after execute, and the
    // sub-items execute had created after undo.
    const SubItemMap& GetExecuteMap() const { return m_executeMap; }
    const SubItemMap& GetUndoMap() const { return m_undoMap; }

private:
    ComponentList m_unConvComponents;
    OwnedComponentList m_unConvCopies;
    ComponentList m_billComponents;
    OwnedComponentList m_billCopies;
    // By position of the unconverted component; null where none was taken.
    OwnedComponentList m_snapshots;
    SubItemMap m_executeMap;
    SubItemMap m_undoMap;
};
