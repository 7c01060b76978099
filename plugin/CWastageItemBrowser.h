// Collects the wastage entries of a discipline: those of each leaf layer and of its bill items.
#pragma once

#include <vector>

namespace ZjQdProjectLib {
class IItemLayerNodeList;
class IWastNode;
class IWastNodeList;
} // namespace ZjQdProjectLib

class CWastageItemBrowser {
public:
    virtual ~CWastageItemBrowser();

    // The index must lie in 0..GetCount()-1.
    virtual ZjQdProjectLib::IWastNode* GetAt(int index);
    // Appends, leaf layer by leaf layer (CProjectItemBrowser's order), the layer's own entries
    // and then those of its bill items in list order. Earlier entries stay; duplicates are kept.
    virtual void Browse(ZjQdProjectLib::IItemLayerNodeList* nodes);

    int GetCount() const { return static_cast<int>(m_entries.size()); }

private:
    void AddEntries(ZjQdProjectLib::IWastNodeList* list);

    std::vector<ZjQdProjectLib::IWastNode*> m_entries; // not owned
};
