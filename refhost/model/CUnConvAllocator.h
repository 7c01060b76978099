// The apportioning arithmetic of unconverted sub-items over bill sub-items.
#pragma once

#include "model/IGsToBillConvertService.h"

namespace refhost::model {

// Works on the objects it is handed; the bill components it offers are those of the context's
// bill project, asked through `context` each time.
class CUnConvAllocator : public IUnConvAllocator {
public:
    explicit CUnConvAllocator(IGsToBillConvertService& service) : m_service(service) {}

    void FindCandidateBillComponents(IGroupwareComponent* unconverted,
                                     std::vector<IGroupwareComponent*>& result) override;
    void
    FindAllocatableBillSubItems(IGroupwareComponent* unconverted,
                                BillGroupwareLib::ISubGroupwareItem* subItem,
                                IGroupwareComponent* billCopy,
                                std::vector<BillGroupwareLib::ISubGroupwareItem*>& result) override;
    bool AllocateToBillSubItem(IGroupwareComponent* unconverted,
                               BillGroupwareLib::ISubGroupwareItem* subItem,
                               const std::vector<IGroupwareComponent*>& tabCopies,
                               BillGroupwareLib::ISubGroupwareItem* billSubItem,
                               std::vector<BillGroupwareLib::ISubGroupwareItem*>& offered) override;
    bool DeallocateFromBillSubItem(IGroupwareComponent* unconverted,
                                   BillGroupwareLib::ISubGroupwareItem* subItem,
                                   BillGroupwareLib::ISubGroupwareItem* billSubItem,
                                   std::vector<IGroupwareComponent*>& offeredComponents) override;

private:
    IGsToBillConvertService& m_service;
};

} // namespace refhost::model
