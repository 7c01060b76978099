// The estimate-to-bill conversion service: its context, the allocator and the statistics.
#pragma once

#include <vector>

class IGroupwareComponent;
namespace ZjQdProjectLib {
class IBillProject;
}
namespace BillGroupwareLib {
class ISubGroupwareItem;
}

// The components the automatic conversion left unconverted, in the conversion's order.
class IUnConvComponentSet {
public:
    virtual ~IUnConvComponentSet();
    virtual const std::vector<IGroupwareComponent*>& GetComponents() const = 0;
};

// The conversion of the active bill editor's project.
class IGsToBillConvertContext {
public:
    virtual ~IGsToBillConvertContext();
    virtual ZjQdProjectLib::IBillProject* GetBillProject() const = 0;
    // The estimate project the bill project was derived from; may be null.
    virtual ZjQdProjectLib::IBillProject* GetLinkedProject() const = 0;
    // Null when there is no bill project.
    virtual IUnConvComponentSet* GetUnConvComponentSet() const = 0;
};

// Apportions unconverted sub-items over bill sub-items. It writes only to the objects it is
// handed (the dialogs' working copies), never to project components. A tick moves the whole
// remaining amount the bill sub-item can take: all remaining bases, or for "保护帽" as many
// whole bases of the bill sub-item's own pits-per-base as the remaining pits allow; the amount
// moved is kept on the bill sub-item ("分摊明细"), so an untick takes back exactly that.
class IUnConvAllocator {
public:
    virtual ~IUnConvAllocator();
    // Bill components of the context's bill project with the same category, in project order.
    virtual void FindCandidateBillComponents(IGroupwareComponent* unconverted,
                                             std::vector<IGroupwareComponent*>& result) = 0;
    // Sub-items of `billCopy` with a base count ("基数", "相数" or "组数").
    virtual void
    FindAllocatableBillSubItems(IGroupwareComponent* unconverted,
                                BillGroupwareLib::ISubGroupwareItem* subItem,
                                IGroupwareComponent* billCopy,
                                std::vector<BillGroupwareLib::ISubGroupwareItem*>& result) = 0;
    // False, and nothing changed, when nothing can be moved.
    virtual bool
    AllocateToBillSubItem(IGroupwareComponent* unconverted,
                          BillGroupwareLib::ISubGroupwareItem* subItem,
                          const std::vector<IGroupwareComponent*>& tabCopies,
                          BillGroupwareLib::ISubGroupwareItem* billSubItem,
                          std::vector<BillGroupwareLib::ISubGroupwareItem*>& offered) = 0;
    // False, and nothing changed, when nothing of `subItem` lies on `billSubItem`.
    virtual bool
    DeallocateFromBillSubItem(IGroupwareComponent* unconverted,
                              BillGroupwareLib::ISubGroupwareItem* subItem,
                              BillGroupwareLib::ISubGroupwareItem* billSubItem,
                              std::vector<IGroupwareComponent*>& offeredComponents) = 0;
};

class IComponentConverter {
public:
    virtual ~IComponentConverter();
    virtual IUnConvAllocator* GetUnConvAllocator() = 0;
};

class IConversionEngine {
public:
    virtual ~IConversionEngine();
    virtual IComponentConverter* GetComponentConverter() = 0;
};

class IQuantityStatistics {
public:
    virtual ~IQuantityStatistics();
    // Counts the wastage entries of one discipline of `estimate` that a quantity panel could
    // list (types 17 and 18 and automatic entries left out), under entry 0 of the discipline
    // list (and entry 1 for kind 8): `total` all of them, `notEntered` those whose converted
    // mark is empty or "未录入". Both are set (0 for a null project).
    virtual void CountQuantities(ZjQdProjectLib::IBillProject* estimate, int kind, int& total,
                                 int& notEntered) = 0;
};

// Not an IObject: the bundle framework registers an object that implements both.
class IGsToBillConvertService {
public:
    virtual ~IGsToBillConvertService();
    // Null when no bill project is active.
    virtual IGsToBillConvertContext* GetConvertContext() = 0;
    virtual IConversionEngine* GetConversionEngine() = 0;
    virtual IQuantityStatistics* GetQuantityStatistics() = 0;
};
