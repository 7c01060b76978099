// The candidate index of a reference subtree.
#include "CReferenceIndex.h"

#include "BillItemWalk.h"
#include "FeatureExtraction.h"

namespace {

// Code keys all have the same length, so key and unit side by side never collide.
std::wstring IndexKey(const CString& codeKey, const CString& unit) {
    return codeKey.str() + unit.str();
}

} // namespace

CReferenceIndex::CReferenceIndex(ZjQdProjectLib::IItemLayerNode* searchRoot) {
    auto visit = [this](ZjQdProjectLib::IItemBillNode* item) {
        const CString code = item->GetCode();
        if (code.GetLength() < kCodeKeyLength || !HasFeatureValue(item)) {
            return;
        }
        m_candidates[IndexKey(code.Left(kCodeKeyLength), item->GetUnit())].push_back(
            {item, item->GetCompositeUnitPrice()});
    };
    ForEachBillItem(searchRoot, visit);
}

const std::vector<CReferenceIndex::Entry>* CReferenceIndex::Find(const CString& codeKey,
                                                                 const CString& unit) const {
    const auto it = m_candidates.find(IndexKey(codeKey, unit));
    return it == m_candidates.end() ? nullptr : &it->second;
}
