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

class CBillItemListImpl : public ZjQdProjectLib::IBillItemList {
public:
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    ZjQdProjectLib::IBillNode* GetAt(int index) const override;
    CItemBillNode* ItemAt(int index) const;
    CItemBillNode* Add(std::unique_ptr<CItemBillNode> item);
    void Reserve(std::size_t count) { m_items.reserve(count); }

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
    explicit CItemFeature(CChangeSink* sink, const CString& name = CString(),
                          const CString& value = CString());
    // A feature read from its element's attributes, which hold its name and value.
    CItemFeature(CChangeSink* sink, CNamedValues attributes)
        : m_sink(sink), m_attributes(std::move(attributes)) {}
    // One with no attributes at all, for a reader to fill (ReadAttributes).
    struct ForReading {};
    CItemFeature(CChangeSink* sink, ForReading) : m_sink(sink) {}
    CString GetFeatureName() const override { return CString::FromUtf8(NameUtf8()); }
    void SetFeatureName(const CString& name) override;
    CString GetFeatureValue() const override { return CString::FromUtf8(ValueUtf8()); }
    void SetFeatureValue(const CString& value) override;

    // Name and value as held, empty when the element had none.
    std::string_view NameUtf8() const { return Utf8Of("name"); }
    std::string_view ValueUtf8() const { return Utf8Of("value"); }
    // Every attribute of the element, name and value among them, kept for saving.
    const CNamedValues& Attributes() const { return m_attributes; }
    // The same store for the reader to fill.
    CNamedValues& ReadAttributes() { return m_attributes; }

private:
    std::string_view Utf8Of(std::string_view name) const {
        std::string_view value;
        m_attributes.FindUtf8(name, value);
        return value;
    }

    CChangeSink* m_sink;
    CNamedValues m_attributes;
};

class CItemBillNode : public ZjQdProjectLib::IItemBillNode, public CTreeNodeData {
public:
    CItemBillNode(CChangeSink* sink, CItemLayerNode* layer);

    // Items a file gives are laid out in its read's arena (`new (arena) CItemBillNode(...)`),
    // which they hold until deleted; others come from the heap. Either is deleted as usual.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, CValueArena* arena);
    static void operator delete(void* item);
    static void operator delete(void* item, CValueArena* arena);

    CString GetAttribute(const CString& name, const CString& defaultValue) const override;
    void SetAttribute(const CString& name, const CString& value) override;
    CString GetCode() const override { return xmlAttributes.Get(L"code"); }
    CString GetName() const override { return xmlAttributes.Get(L"name"); }
    CString GetUnit() const override { return xmlAttributes.Get(L"unit"); }
    double GetCompositeUnitPrice() const override;
    ZjQdProjectLib::IWastNodeList* GetWastageList() const override;
    int GetFeatureCount() const override {
        return static_cast<int>(m_ordered ? m_order.size() : m_read.size());
    }
    ZjQdProjectLib::IItemFeature* GetFeature(int index) const override;
    ZjQdProjectLib::IItemFeature* InsertFeature(int index) override;
    bool RemoveFeature(int index) override;
    CString GetExtendAttribute(const CString& key, const CString& defaultValue) const override;
    void SetExtendAttribute(const CString& key, const CString& value) override;

    // The bill item's own quantity (`quantity`), the parent amount of its entries.
    double GetQuantity() const;
    CItemLayerNode* Layer() const { return m_layer; }
    CItemFeature* FeatureAt(int index) const;
    // Room for the features a file gives the item, so reading them allocates once.
    void ReserveReadFeatures(std::size_t count);
    // A feature read from the file, after those before it: the store its attributes go into.
    CNamedValues& AddReadFeature();
    // A feature made apart, after the others.
    CItemFeature* AppendFeature(std::unique_ptr<CItemFeature> feature);
    CNamedValues extendAttributes;

private:
    CItemFeature* InsertAt(std::size_t index, std::unique_ptr<CItemFeature> feature);
    void StartOrder();

    CItemLayerNode* m_layer;
    // The features read are one run that never moves, so handed-out pointers stay valid; while
    // nothing was inserted or removed the run in order is the list, else `m_order` is.
    std::vector<CItemFeature> m_read;
    std::vector<std::unique_ptr<CItemFeature>> m_added;
    std::vector<CItemFeature*> m_order;
    bool m_ordered = false;
};

} // namespace refhost::model
