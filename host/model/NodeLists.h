// The ordered lists a project hands out: layer lists, bill-item lists and wastage lists.
#pragma once

namespace ZjQdProjectLib {

class IBillNode;
class IItemLayerNode;
class IWastNode;

// Every list belongs to the node or project that returned it. An index outside 0..count-1
// gives null, never undefined behaviour.
class IItemLayerNodeList {
public:
    virtual ~IItemLayerNodeList();
    virtual int GetCount() const = 0;
    virtual IBillNode* GetAt(int index) const = 0;
    virtual IItemLayerNode* GetNodeAt(int index) const = 0;
    // The discipline kind code the list was asked for; 0 for a child list.
    virtual int GetListKind() const = 0;
};

// Entries are bill items (cast to IItemBillNode).
class IBillItemList {
public:
    virtual ~IBillItemList();
    virtual int GetCount() const = 0;
    virtual IBillNode* GetAt(int index) const = 0;
};

class IWastNodeList {
public:
    virtual ~IWastNodeList();
    virtual int GetCount() const = 0;
    virtual IWastNode* GetAt(int index) const = 0;
};

} // namespace ZjQdProjectLib
