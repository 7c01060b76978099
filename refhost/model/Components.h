// Components, their sub-items and the sub-item lists of the model.
#pragma once

#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "model/WastageMaterials.h"
#include "refhost/model/CChangeSink.h"
#include "refhost/model/CNamedValues.h"
#include "refhost/model/CRawElement.h"

#include <memory>
#include <vector>

namespace refhost::model {

// Models a component as an ownership tree: a component holds its sub-item list by value, the list
// owns its sub-items, and a sub-item owns one wastage list. Inline getters such as the name look
// the text up in the ordered attribute sets on each call, so there is no second copy to keep in
// step. Elements the model does not interpret stay in unknownChildren and are saved with their
// owner. Changes are reported through a sink that is a plain pointer, so it must outlive the
// objects that hold it.
class CSubGroupwareItem : public BillGroupwareLib::ISubGroupwareItem {
public:
    explicit CSubGroupwareItem(CChangeSink* sink);
    ~CSubGroupwareItem() override;

    CString GetStorageGuid() const override { return xmlAttributes.Get(L"storageGuid"); }
    void SetStorageGuid(const CString& guid) override;
    CString GetName() const override { return xmlAttributes.Get(L"name"); }
    CString GetComponentType() const override { return xmlAttributes.Get(L"type"); }
    int GetFeatureSegment() const override;
    bool GetParam(const CString& name, CString& value) const override;
    int GetParamCount() const override { return params.GetCount(); }
    CString GetParamNameAt(int index) const override;
    CString GetParamValueAt(int index) const override;
    bool SetParam(const CString& name, const CString& value, bool add) override;
    CString GetAttribute(const CString& name, const CString& defaultValue) const override;
    void SetAttribute(const CString& name, const CString& value) override;
    IStatWastageMaterialList* GetWastageList() const override;
    // Taking the list as a unique_ptr means the caller gives up ownership with the call.
    void SetWastageList(std::unique_ptr<CBillWastageList> list) override;

    // Gives a writable list even from a const item, because constness does not pass through the
    // unique_ptr. It dereferences without a test, so m_materials must not be null.
    CBillWastageList& Materials() const { return *m_materials; }
    CChangeSink* Sink() const { return m_sink; }
    // Replaces the pointer of this item alone; the old and the new sink are neither notified nor
    // freed here.
    void SetSink(CChangeSink* sink) { m_sink = sink; }

    // name, type, segment, storageGuid first; any other attribute after them.
    CNamedValues xmlAttributes;
    CNamedValues params;
    CNamedValues attributes;
    std::vector<CRawElement> unknownChildren;

private:
    CChangeSink* m_sink;
    std::unique_ptr<CBillWastageList> m_materials;
};

class CSubGroupwareItemList : public BillGroupwareLib::ISubGroupwareItemList {
public:
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    BillGroupwareLib::ISubGroupwareItem* GetAt(int index) const override;
    // Ownership passes to the caller, who destroys the item by dropping the result.
    std::unique_ptr<BillGroupwareLib::ISubGroupwareItem> RemoveAt(int index) override;
    void Add(std::unique_ptr<BillGroupwareLib::ISubGroupwareItem> item) override;

    // Gives the concrete class that the XML writer needs. The writer dereferences the result, so
    // it stays within 0 to GetCount() - 1.
    CSubGroupwareItem* ItemAt(int index) const;
    // Destroys the owned items, so pointers to them that were handed out earlier must not be used
    // afterwards.
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<BillGroupwareLib::ISubGroupwareItem>> m_items;
};

class CGroupwareComponent : public IGroupwareComponent {
public:
    explicit CGroupwareComponent(CChangeSink* sink);
    ~CGroupwareComponent() override;

    CString GetCategory() const override { return xmlAttributes.Get(L"category"); }
    CString GetName() const override { return xmlAttributes.Get(L"name"); }
    BillGroupwareLib::ISubGroupwareItemList* GetSubItems() const override;
    void SaveXml(orvane::access::CXmlElement& element) const override;
    bool LoadXml(const orvane::access::CXmlElement& element) override;
    bool SaveXmdx(orvane::access::CXmdxDocumentWriter& writer) const override;
    bool LoadXmdx(const orvane::access::CXmlElement& element) override;
    std::unique_ptr<IGroupwareComponent>
    CloneFromXml(const orvane::access::CXmlElement& element) const override;
    std::unique_ptr<IGroupwareComponent>
    CloneFromXmdx(const orvane::access::CXmlElement& element) const override;

    CSubGroupwareItemList& SubItems() { return m_subItems; }
    const CSubGroupwareItemList& SubItems() const { return m_subItems; }
    CChangeSink* Sink() const { return m_sink; }

    // category and name first.
    CNamedValues xmlAttributes;
    std::vector<CRawElement> unknownChildren;

private:
    CChangeSink* m_sink;
    CSubGroupwareItemList m_subItems;
};

} // namespace refhost::model
