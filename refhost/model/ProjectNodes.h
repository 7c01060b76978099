// Layers, bill items and features of a project tree, and the lists that hold them.
#pragma once

#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "refhost/model/WastNodes.h"

namespace refhost::model {

// Declares the project tree: layers own sub-layers and bill items, and both kinds of node carry
// the attributes, wastage and uninterpreted elements of CTreeNodeData. Ownership runs downwards
// through unique_ptr, while the pointers to a parent layer and to the change sink are plain and
// own nothing. Both node classes inherit the plug-in interface beside the shared data, so the same
// object serves interface callers and the XML code, which works on the public value sets directly.
class CItemLayerNode;
// The lists below refer to both node classes, and a layer in turn holds those lists by value, so
// the names have to be declared ahead.
class CItemBillNode;

// A list of layers; owning for child lists, a view for discipline lists.
class CLayerList : public ZjQdProjectLib::IItemLayerNodeList {
public:
    explicit CLayerList(int kind = 0) : m_kind(kind) {}
    // Counts the view, which covers both uses, since Add puts an owned layer there as well.
    int GetCount() const override { return static_cast<int>(m_view.size()); }
    ZjQdProjectLib::IBillNode* GetAt(int index) const override;
    ZjQdProjectLib::IItemLayerNode* GetNodeAt(int index) const override;
    int GetListKind() const override { return m_kind; }

    CItemLayerNode* LayerAt(int index) const;
    // Owning lists take the layer over; views only point at it.
    CItemLayerNode* Add(std::unique_ptr<CItemLayerNode> layer);
    // Does not take ownership: the layer must outlive its entry, or the view must be cleared
    // before the layer is destroyed.
    void AddView(CItemLayerNode* layer) { m_view.push_back(layer); }
    // Leaves m_owned untouched, so on an owning list the layers would stay alive but no longer be
    // reachable.
    void ClearView() { m_view.clear(); }

private:
    int m_kind;
    // Holds the layers given to Add in the order they came; it stays empty in a list filled by
    // AddView alone.
    std::vector<std::unique_ptr<CItemLayerNode>> m_owned;
    std::vector<CItemLayerNode*> m_view;
};

// Owns its bill items outright and has no view mode, unlike CLayerList.
class CBillItemListImpl : public ZjQdProjectLib::IBillItemList {
public:
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    ZjQdProjectLib::IBillNode* GetAt(int index) const override;
    CItemBillNode* ItemAt(int index) const;
    CItemBillNode* Add(std::unique_ptr<CItemBillNode> item);

private:
    std::vector<std::unique_ptr<CItemBillNode>> m_items;
};

// What layers and bill items share: their element attributes (known ones first), their text
// attributes, their wastage and the elements the model does not interpret.
class CTreeNodeData {
public:
    explicit CTreeNodeData(CChangeSink* sink) : m_sink(sink) {}
    CChangeSink* Sink() const { return m_sink; }

    CNamedValues xmlAttributes;
    CNamedValues attributes;
    CWastNodeList wastage;
    std::vector<CRawElement> unknownChildren;

private:
    // Not owned; it has to stay valid for as long as setters of the node can be called.
    CChangeSink* m_sink;
};

class CItemLayerNode : public ZjQdProjectLib::IItemLayerNode, public CTreeNodeData {
public:
    // The parent is null for a layer directly under the project's Nodes element.
    CItemLayerNode(CChangeSink* sink, CItemLayerNode* parent);

    CString GetAttribute(const CString& name, const CString& defaultValue) const override;
    void SetAttribute(const CString& name, const CString& value) override;
    int GetNodeKind() const override;
    CString GetNodeCode() const override { return xmlAttributes.Get(L"code"); }
    CString GetNodeName() const override { return xmlAttributes.Get(L"name"); }
    ZjQdProjectLib::IItemLayerNodeList* GetChildList() const override;
    ZjQdProjectLib::IBillItemList* GetBillItemList() const override;
    int GetBillItemCount() const override { return m_billItems.GetCount(); }
    ZjQdProjectLib::IWastNodeList* GetWastageList() const override;

    CItemLayerNode* Parent() const { return m_parent; }
    // Adding to this list does not set the parent, so a sub-layer has to be constructed with this
    // layer as its parent.
    CLayerList& Children() { return m_children; }
    const CLayerList& Children() const { return m_children; }
    CBillItemListImpl& BillItems() { return m_billItems; }
    const CBillItemListImpl& BillItems() const { return m_billItems; }

private:
    CItemLayerNode* m_parent;
    CLayerList m_children;
    CBillItemListImpl m_billItems;
};

class CItemFeature : public ZjQdProjectLib::IItemFeature {
public:
    // Initial texts are stored without notifying the sink, so building a feature while loading
    // does not count as a change.
    explicit CItemFeature(CChangeSink* sink, CString name = CString(), CString value = CString())
        : m_sink(sink), m_name(std::move(name)), m_value(std::move(value)) {}
    CString GetFeatureName() const override { return m_name; }
    void SetFeatureName(const CString& name) override;
    CString GetFeatureValue() const override { return m_value; }
    void SetFeatureValue(const CString& value) override;

    // Element attributes other than name and value, kept for saving.
    CNamedValues extraAttributes;

private:
    CChangeSink* m_sink;
    CString m_name;
    CString m_value;
};

class CItemBillNode : public ZjQdProjectLib::IItemBillNode, public CTreeNodeData {
public:
    CItemBillNode(CChangeSink* sink, CItemLayerNode* layer);

    CString GetAttribute(const CString& name, const CString& defaultValue) const override;
    void SetAttribute(const CString& name, const CString& value) override;
    CString GetCode() const override { return xmlAttributes.Get(L"code"); }
    CString GetName() const override { return xmlAttributes.Get(L"name"); }
    CString GetUnit() const override { return xmlAttributes.Get(L"unit"); }
    double GetCompositeUnitPrice() const override;
    ZjQdProjectLib::IWastNodeList* GetWastageList() const override;
    int GetFeatureCount() const override { return static_cast<int>(m_features.size()); }
    ZjQdProjectLib::IItemFeature* GetFeature(int index) const override;
    ZjQdProjectLib::IItemFeature* InsertFeature(int index) override;
    bool RemoveFeature(int index) override;
    CString GetExtendAttribute(const CString& key, const CString& defaultValue) const override;
    void SetExtendAttribute(const CString& key, const CString& value) override;

    // The bill item's own quantity (`quantity`), the parent amount of its entries.
    double GetQuantity() const;
    // Points back to the layer given at construction, which is the one whose list owns this item
    // when it comes from a file.
    CItemLayerNode* Layer() const { return m_layer; }
    // Direct access for the reader and writer. Changes made through it bypass the notification
    // that InsertFeature and RemoveFeature send.
    std::vector<std::unique_ptr<CItemFeature>>& Features() { return m_features; }
    const std::vector<std::unique_ptr<CItemFeature>>& Features() const { return m_features; }
    // Kept apart from the ordinary attributes and saved as ExtendAttribute elements, so the same
    // key can exist in both sets.
    CNamedValues extendAttributes;

private:
    CItemLayerNode* m_layer;
    std::vector<std::unique_ptr<CItemFeature>> m_features;
};

} // namespace refhost::model
