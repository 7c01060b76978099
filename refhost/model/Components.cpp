// Components, sub-items, installed materials and the wastage manager.
#include "refhost/model/Components.h"

#include "orvane/CMemoryDataWriteStream.h"
#include "orvane/CStringToolkit.h"
#include "orvane/CXmdxDocumentWriter.h"
#include "orvane/CXmlElement.h"
#include "refhost/model/CBillWastageMaterialImpl.h"
#include "refhost/model/ProjectXml.h"

namespace refhost::model {

using BillGroupwareLib::ISubGroupwareItem;
using orvane::access::CXmlElement;

// Each sub-item starts with an empty material list of its own, so GetWastageList has a list to
// return before any material is added.
CSubGroupwareItem::CSubGroupwareItem(CChangeSink* sink)
    : m_sink(sink), m_materials(std::make_unique<CBillWastageList>(nullptr, this, false)) {}

CSubGroupwareItem::~CSubGroupwareItem() = default;

void CSubGroupwareItem::SetStorageGuid(const CString& guid) {
    // Stored in xmlAttributes, which is separate from attributes and params, so GetAttribute and
    // GetParam do not look here.
    xmlAttributes.Set(L"storageGuid", guid);
    NotifyChanged(m_sink);
}

int CSubGroupwareItem::GetFeatureSegment() const {
    return orvane::commkit::CStringToolkit::StrToIntW(xmlAttributes.Get(L"segment"));
}

bool CSubGroupwareItem::GetParam(const CString& name, CString& value) const {
    return params.Find(name, value);
}

// An index out of range gives an empty string, so callers should bound their loops by the count
// and not by an empty name.
CString CSubGroupwareItem::GetParamNameAt(int index) const {
    if (index < 0 || index >= params.GetCount()) {
        return CString();
    }
    return params.NameAt(index);
}

CString CSubGroupwareItem::GetParamValueAt(int index) const {
    if (index < 0 || index >= params.GetCount()) {
        return CString();
    }
    return params.ValueAt(index);
}

bool CSubGroupwareItem::SetParam(const CString& name, const CString& value, bool add) {
    // With add false only an existing parameter is changed; a missing one returns false without a
    // change notice. Callers that may be the first to write a parameter, such as the allocator,
    // pass true.
    if (!add && !params.Has(name)) {
        return false;
    }
    params.Set(name, value);
    NotifyChanged(m_sink);
    return true;
}

CString CSubGroupwareItem::GetAttribute(const CString& name, const CString& defaultValue) const {
    return attributes.Get(name, defaultValue);
}

void CSubGroupwareItem::SetAttribute(const CString& name, const CString& value) {
    attributes.Set(name, value);
    NotifyChanged(m_sink);
}

IStatWastageMaterialList* CSubGroupwareItem::GetWastageList() const {
    return m_materials.get();
}

void CSubGroupwareItem::SetWastageList(std::unique_ptr<CBillWastageList> list) {
    // Null means an empty list, which keeps m_materials set. The former list is destroyed here, so
    // pointers obtained earlier from GetWastageList, and to its materials, become invalid.
    m_materials = list ? std::move(list) : std::make_unique<CBillWastageList>(nullptr, this, false);
    NotifyChanged(m_sink);
}

ISubGroupwareItem* CSubGroupwareItemList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)].get();
}

CSubGroupwareItem* CSubGroupwareItemList::ItemAt(int index) const {
    // The static_cast depends on Add admitting only CSubGroupwareItem objects. A null from GetAt
    // stays null.
    return static_cast<CSubGroupwareItem*>(GetAt(index));
}

// Hands ownership to the caller and moves later items down by one index, so a loop that removes
// items must not advance past the gap.
std::unique_ptr<ISubGroupwareItem> CSubGroupwareItemList::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    auto it = m_items.begin() + index;
    std::unique_ptr<ISubGroupwareItem> removed = std::move(*it);
    m_items.erase(it);
    return removed;
}

// Takes ownership even of an item it does not keep: one of another class is destroyed when the
// parameter ends, without any report to the caller.
void CSubGroupwareItemList::Add(std::unique_ptr<ISubGroupwareItem> item) {
    // Only sub-items of this model can be saved with it.
    if (item && dynamic_cast<CSubGroupwareItem*>(item.get())) {
        m_items.push_back(std::move(item));
    }
}

CGroupwareComponent::CGroupwareComponent(CChangeSink* sink) : m_sink(sink) {}

CGroupwareComponent::~CGroupwareComponent() = default;

// The list can be changed through a const component. Changes made through it directly, such as Add
// and RemoveAt, send no notice to the component's sink.
BillGroupwareLib::ISubGroupwareItemList* CGroupwareComponent::GetSubItems() const {
    return const_cast<CSubGroupwareItemList*>(&m_subItems);
}

void CGroupwareComponent::SaveXml(CXmlElement& element) const {
    WriteComponent(element, *this);
}

bool CGroupwareComponent::LoadXml(const CXmlElement& element) {
    // Reads into a temporary first, so a failed read leaves this component as it was.
    CGroupwareComponent loaded(m_sink);
    CXmlReadContext context;
    context.sink = m_sink;
    if (element.IsNull() || !ReadComponent(element, 1, context, loaded)) {
        return false;
    }
    xmlAttributes = std::move(loaded.xmlAttributes);
    unknownChildren = std::move(loaded.unknownChildren);
    // The previous sub-items are released here, so pointers to them do not survive a successful
    // load.
    m_subItems.Clear();
    // Taking index 0 each time empties the loaded list and keeps its order: A, B, C arrive as A,
    // B, C.
    while (loaded.m_subItems.GetCount() > 0) {
        m_subItems.Add(loaded.m_subItems.RemoveAt(0));
    }
    NotifyChanged(m_sink);
    return true;
}

// The element tree must be filled before Write. The result is that of Write alone, as SaveXml
// returns nothing.
bool CGroupwareComponent::SaveXmdx(orvane::access::CXmdxDocumentWriter& writer) const {
    CXmlElement root = writer.GetElementRoot();
    SaveXml(root);
    return writer.Write();
}

bool CGroupwareComponent::LoadXmdx(const CXmlElement& element) {
    return LoadXml(element);
}

std::unique_ptr<IGroupwareComponent>
CGroupwareComponent::CloneFromXml(const CXmlElement& element) const {
    // The copy is built without a sink, so later changes to it do not mark a project as changed.
    // Nothing of the present component goes into it; its content comes from element alone.
    auto copy = std::make_unique<CGroupwareComponent>(nullptr);
    if (!copy->LoadXml(element)) {
        return nullptr;
    }
    return copy;
}

std::unique_ptr<IGroupwareComponent>
CGroupwareComponent::CloneFromXmdx(const CXmlElement& element) const {
    return CloneFromXml(element);
}

} // namespace refhost::model

// Installed materials: the contract's concrete classes.

CBillWastageMaterial::CBillWastageMaterial() : m_impl(std::make_unique<Impl>()) {
    // The node is made at once and without a parent or sink, because GetWastNode dereferences it
    // unchecked.
    m_impl->node =
        refhost::model::MakeWastNode(refhost::model::WastKind::Material, nullptr, nullptr);
}

// Defaulted here, where Impl is a complete type, as deleting it through m_impl requires.
CBillWastageMaterial::~CBillWastageMaterial() = default;

ZjQdProjectLib::IWastNode* CBillWastageMaterial::GetWastNode() const {
    return m_impl->node->Node();
}

CBillWastageList::CBillWastageList(IWastageManager* manager,
                                   BillGroupwareLib::ISubGroupwareItem* owner, bool ownsManager)
    : m_manager(manager) {
    (void)owner;
    // The manager is borrowed unless ownsManager is set; a borrowed one must outlive its use
    // through this list. Passing true for a manager that something else deletes would destroy it
    // twice.
    if (ownsManager) {
        m_ownedManager.reset(manager);
    }
}

CBillWastageList::~CBillWastageList() = default;

int CBillWastageList::GetCount() const {
    return static_cast<int>(m_items.size());
}

// The list keeps ownership of the returned material, which lives no longer than its entry.
IStatWastageMaterial* CBillWastageList::GetWastage(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)].get();
}

void CBillWastageList::SaveXmlStorage(orvane::access::CXmlElement& element) const {
    element.SetElementName(L"Materials");
    // Clearing the children first lets the same element be saved to again without repeating
    // materials.
    element.RemoveAllChildren();
    refhost::model::WriteMaterials(element, *this);
}

bool CBillWastageList::LoadXmlStorage(const orvane::access::CXmlElement& element) {
    // As with components, a temporary list takes the read, so a failure leaves the present
    // materials alone. On success only the items are replaced, and this list keeps its own
    // manager.
    CBillWastageList loaded(nullptr, nullptr, false);
    refhost::model::CXmlReadContext context;
    if (element.IsNull() || !refhost::model::ReadMaterials(element, 1, context, loaded)) {
        return false;
    }
    m_items = std::move(loaded.m_items);
    return true;
}

void CBillWastageList::Add(std::unique_ptr<CBillWastageMaterial> item) {
    if (item) {
        m_items.push_back(std::move(item));
    }
}

namespace {

class CWastageManager : public IWastageManager {
public:
    bool Initialize(ZjQdProjectLib::IBillProject* project, int, int, int) override {
        // Stored even when null, so a failed call also drops the project set earlier. The project
        // is not owned and must outlive its use through this manager; the three numbers are
        // ignored.
        m_project = project;
        return project != nullptr;
    }
    ZjQdProjectLib::IBillProject* GetProject() const override { return m_project; }

private:
    ZjQdProjectLib::IBillProject* m_project = nullptr;
};

} // namespace

// The caller owns the new manager and can pass that on to a CBillWastageList by setting
// ownsManager. Initialize has to be called before GetProject returns a project.
IWastageManager* BILLAPI_NewWastageManager() {
    return new CWastageManager();
}
