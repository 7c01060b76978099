// The candidates of a reference subtree by code key and unit, in walk order.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class CString;
namespace ZjQdProjectLib {
class IItemBillNode;
class IItemLayerNode;
} // namespace ZjQdProjectLib

// Built once per run. Holds only bill items that had a feature value when it was built, so it
// stands for the plain walk only while the reference project does not change.
class CReferenceIndex {
public:
    explicit CReferenceIndex(ZjQdProjectLib::IItemLayerNode* searchRoot);

    // A candidate with its composite unit price, read once: a run never changes prices.
    struct Entry {
        ZjQdProjectLib::IItemBillNode* item;
        double price;
    };

    // The candidates for a code key and unit in walk order; null when there are none.
    const std::vector<Entry>* Find(const CString& codeKey, const CString& unit) const;

private:
    std::unordered_map<std::wstring, std::vector<Entry>> m_candidates;
};
