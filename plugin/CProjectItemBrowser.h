// Collects the leaf layers under a discipline's node list, depth first.
#pragma once

#include <vector>

namespace ZjQdProjectLib {
class IItemLayerNode;
class IItemLayerNodeList;
} // namespace ZjQdProjectLib

class CProjectItemBrowser {
public:
    virtual ~CProjectItemBrowser();

    virtual int GetCount();
    // The index must lie in 0..GetCount()-1.
    virtual ZjQdProjectLib::IItemLayerNode* GetAt(int index);

    // Appends every node without children, in a depth-first walk where each node's children
    // follow it. A null list adds nothing; a node that cannot be appended is left out.
    void Collect(ZjQdProjectLib::IItemLayerNodeList* nodes);

private:
    std::vector<ZjQdProjectLib::IItemLayerNode*> m_nodes; // not owned
};
