// The conversion service: its context, and the count of a discipline's quantities.
#include "refhost/model/CGsToBillConvertService.h"

#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CUnConvAllocator.h"
#include "refhost/model/ListableQuantities.h"
#include "refhost/model/ModelTexts.h"

namespace refhost::model {

using namespace ZjQdProjectLib;

// Answers what a conversion needs to know: the bill project, its linked project, the unconverted
// components and how many quantities of a discipline lack a mark. SetConvertContext replaces the
// context whole, and the context then looks things up on request and keeps the results in mutable
// fields behind const getters. It is its own component set, so one object serves both interfaces.
class CGsToBillConvertService::CContext : public IGsToBillConvertContext,
                                          public IUnConvComponentSet {
public:
    CContext(IBillProject* bill, std::function<IBillProject*()> linked)
        : m_bill(bill), m_findLinked(std::move(linked)) {}
    IBillProject* GetBillProject() const override { return m_bill; }
    // The finder runs once. Clearing it afterwards makes a null result stick too, so a linked
    // project that was not found is not looked for again.
    IBillProject* GetLinkedProject() const override {
        if (m_findLinked) {
            m_linked = m_findLinked();
            m_findLinked = nullptr;
        }
        return m_linked;
    }
    IUnConvComponentSet* GetUnConvComponentSet() const override {
        return const_cast<CContext*>(this);
    }
    const std::vector<IGroupwareComponent*>& GetComponents() const override {
        // A bill project of another implementation has no list to give, so its components read as
        // empty.
        auto* project = dynamic_cast<CBillProject*>(m_bill);
        std::vector<IGroupwareComponent*> current =
            project ? project->GetUnconvertedComponents() : std::vector<IGroupwareComponent*>();
        // Replaced only when the project's components changed, so a caller walking the list
        // while asking again keeps a valid list.
        if (current != m_components) {
            m_components = std::move(current);
        }
        return m_components;
    }

private:
    IBillProject* m_bill;
    mutable std::function<IBillProject*()> m_findLinked;
    mutable IBillProject* m_linked = nullptr;
    mutable std::vector<IGroupwareComponent*> m_components;
};

CGsToBillConvertService::CGsToBillConvertService()
    : m_allocator(std::make_unique<CUnConvAllocator>(*this)) {}

// Defined here because the header only declares CContext and CUnConvAllocator, and unique_ptr
// needs the complete types to delete them.
CGsToBillConvertService::~CGsToBillConvertService() = default;

void CGsToBillConvertService::SetConvertContext(IBillProject* billProject,
                                                IBillProject* linkedProject) {
    SetConvertContext(billProject, [linkedProject]() { return linkedProject; });
}

void CGsToBillConvertService::SetConvertContext(IBillProject* billProject,
                                                std::function<IBillProject*()> linkedProject) {
    // The old context is destroyed here, so pointers and component lists taken from it must not be
    // kept across this call.
    m_context =
        billProject ? std::make_unique<CContext>(billProject, std::move(linkedProject)) : nullptr;
}

IGsToBillConvertContext* CGsToBillConvertService::GetConvertContext() {
    return m_context.get();
}

IUnConvAllocator* CGsToBillConvertService::GetUnConvAllocator() {
    return m_allocator.get();
}

void CGsToBillConvertService::CountQuantities(IBillProject* estimate, int kind, int& total,
                                              int& notEntered) {
    total = 0;
    notEntered = 0;
    for (const CListableQuantity& row : ListableQuantities(estimate, kind)) {
        ++total;
        const CString mark = row.node->GetAttribute(kConvertedMark, L"");
        // A missing mark reads as empty and counts like kNotEntered: rows marked with nothing,
        // kNotEntered and some other text give total 3 and notEntered 2.
        if (mark.IsEmpty() || mark == kNotEntered) {
            ++notEntered;
        }
    }
}

} // namespace refhost::model
