// A layer of the item division: a discipline root, a project division or a sub-division.
#pragma once

#include "model/IBillNode.h"

namespace ZjQdProjectLib {

class IItemLayerNodeList;
class IBillItemList;
class IWastNodeList;

class IItemLayerNode : public IBillNode {
public:
    ~IItemLayerNode() override;

    // The discipline kind code (64 building, 256 installation, 1 line, 2/4/8 residue clearing
    // of building/installation/line); sub-layers carry their root's kind unless set otherwise.
    virtual int GetNodeKind() const = 0;
    virtual CString GetNodeCode() const = 0;
    virtual CString GetNodeName() const = 0;
    // Never null; empty for a leaf.
    virtual IItemLayerNodeList* GetChildList() const = 0;
    // Never null; possibly empty.
    virtual IBillItemList* GetBillItemList() const = 0;
    virtual int GetBillItemCount() const = 0;
    // The layer's own wastage entries (estimate projects keep them here). Never null.
    virtual IWastNodeList* GetWastageList() const = 0;
};

} // namespace ZjQdProjectLib
