// The conversion service: its context, and the count of a discipline's quantities.
#include "refhost/model/CGsToBillConvertService.h"

#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CUnConvAllocator.h"
#include "refhost/model/ModelTexts.h"

namespace refhost::model {

using namespace ZjQdProjectLib;

namespace {

// Resource types never listed by a quantity panel.
constexpr int kHiddenResTypes[] = {17, 18};
// The residue-clearing line discipline shows two roots.
constexpr int kTwoRootKind = 8;

bool IsListable(const IWastNode* node) {
    for (int type : kHiddenResTypes) {
        if (node->GetResType() == type) {
            return false;
        }
    }
    return !node->IsAuto();
}

// Bounded by the loader's nesting limit.
void CountLayer(const IItemLayerNode* layer, int& total, int& notEntered) {
    const IWastNodeList* wastage = layer->GetWastageList();
    for (int i = 0; i < wastage->GetCount(); ++i) {
        const IWastNode* node = wastage->GetAt(i);
        if (!node || !IsListable(node)) {
            continue;
        }
        ++total;
        const CString mark = node->GetAttribute(kConvertedMark, L"");
        if (mark.IsEmpty() || mark == kNotEntered) {
            ++notEntered;
        }
    }
    const IItemLayerNodeList* children = layer->GetChildList();
    for (int i = 0; i < children->GetCount(); ++i) {
        if (const IItemLayerNode* child = children->GetNodeAt(i)) {
            CountLayer(child, total, notEntered);
        }
    }
}

} // namespace

class CGsToBillConvertService::CContext : public IGsToBillConvertContext,
                                          public IUnConvComponentSet {
public:
    CContext(IBillProject* bill, IBillProject* linked) : m_bill(bill), m_linked(linked) {}
    IBillProject* GetBillProject() const override { return m_bill; }
    IBillProject* GetLinkedProject() const override { return m_linked; }
    IUnConvComponentSet* GetUnConvComponentSet() const override {
        return const_cast<CContext*>(this);
    }
    const std::vector<IGroupwareComponent*>& GetComponents() const override {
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
    IBillProject* m_linked;
    mutable std::vector<IGroupwareComponent*> m_components;
};

CGsToBillConvertService::CGsToBillConvertService()
    : m_allocator(std::make_unique<CUnConvAllocator>(*this)) {}

CGsToBillConvertService::~CGsToBillConvertService() = default;

void CGsToBillConvertService::SetConvertContext(IBillProject* billProject,
                                                IBillProject* linkedProject) {
    m_context = billProject ? std::make_unique<CContext>(billProject, linkedProject) : nullptr;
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
    if (!estimate) {
        return;
    }
    IItemLayerNodeList* roots = estimate->GetNodeRegistry()->GetKindNodeList(kind);
    const int shown = roots->GetListKind() == kTwoRootKind ? 2 : 1;
    for (int i = 0; i < shown && i < roots->GetCount(); ++i) {
        if (const IItemLayerNode* root = roots->GetNodeAt(i)) {
            CountLayer(root, total, notEntered);
        }
    }
}

} // namespace refhost::model
