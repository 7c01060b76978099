// Layers, bill items and features.
#include "refhost/model/ProjectNodes.h"

#include "orvane/CStringToolkit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

namespace refhost::model {

using namespace ZjQdProjectLib;

// Implements the lists, layers, bill items and features of the tree over named values. List access
// checks the index and then hands out a plain pointer to an object that the list or another owner
// keeps alive. Setters store first and notify the sink second, so a listener already sees the new
// value. Numbers are parsed from their stored text at each call.
IBillNode* CLayerList::GetAt(int index) const {
    return LayerAt(index);
}

IItemLayerNode* CLayerList::GetNodeAt(int index) const {
    return LayerAt(index);
}

CItemLayerNode* CLayerList::LayerAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_view[static_cast<std::size_t>(index)];
}

CItemLayerNode* CLayerList::Add(std::unique_ptr<CItemLayerNode> layer) {
    // Taken before the move, because layer is null once m_owned has it.
    CItemLayerNode* added = layer.get();
    m_owned.push_back(std::move(layer));
    // GetCount and LayerAt read m_view alone, so an owned layer missing from it could not be
    // reached.
    m_view.push_back(added);
    return added;
}

IBillNode* CBillItemListImpl::GetAt(int index) const {
    return ItemAt(index);
}

CItemBillNode* CBillItemListImpl::ItemAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)].get();
}

CItemBillNode* CBillItemListImpl::Add(std::unique_ptr<CItemBillNode> item) {
    m_items.push_back(std::move(item));
    // The item lives on the heap, so this pointer stays valid when the vector grows.
    return m_items.back().get();
}

CItemLayerNode::CItemLayerNode(CChangeSink* sink, CItemLayerNode* parent)
    : CTreeNodeData(sink), m_parent(parent) {}

CString CItemLayerNode::GetAttribute(const CString& name, const CString& defaultValue) const {
    return attributes.Get(name, defaultValue);
}

void CItemLayerNode::SetAttribute(const CString& name, const CString& value) {
    attributes.Set(name, value);
    NotifyChanged(Sink());
}

int CItemLayerNode::GetNodeKind() const {
    return orvane::commkit::CStringToolkit::StrToIntW(xmlAttributes.Get(L"kind"));
}

IItemLayerNodeList* CItemLayerNode::GetChildList() const {
    // The interface returns a changeable list from a const method, hence the cast; it is valid as
    // long as the layer object itself was not created const.
    return const_cast<CLayerList*>(&m_children);
}

IBillItemList* CItemLayerNode::GetBillItemList() const {
    return const_cast<CBillItemListImpl*>(&m_billItems);
}

IWastNodeList* CItemLayerNode::GetWastageList() const {
    return const_cast<CWastNodeList*>(&wastage);
}

CItemFeature::CItemFeature(CChangeSink* sink, const CString& name, const CString& value)
    : m_sink(sink) {
    m_attributes.AppendUtf8("name", name.ToUtf8());
    m_attributes.AppendUtf8("value", value.ToUtf8());
}

void CItemFeature::SetFeatureName(const CString& name) {
    m_attributes.SetUtf8("name", name.ToUtf8());
    NotifyChanged(m_sink);
}

void CItemFeature::SetFeatureValue(const CString& value) {
    m_attributes.SetUtf8("value", value.ToUtf8());
    NotifyChanged(m_sink);
}

CItemBillNode::CItemBillNode(CChangeSink* sink, CItemLayerNode* layer)
    : CTreeNodeData(sink), m_layer(layer) {}

namespace {

// Before each item: the arena it stands in, or null for the heap.
constexpr std::size_t kItemHeader = alignof(std::max_align_t);

CValueArena*& ArenaOf(void* item) {
    return *reinterpret_cast<CValueArena**>(static_cast<char*>(item) - kItemHeader);
}

} // namespace

void* CItemBillNode::operator new(std::size_t size) {
    char* item = static_cast<char*>(::operator new(size + kItemHeader)) + kItemHeader;
    ArenaOf(item) = nullptr;
    return item;
}

void* CItemBillNode::operator new(std::size_t size, CValueArena* arena) {
    if (arena == nullptr) {
        return operator new(size);
    }
    const auto raw = reinterpret_cast<std::uintptr_t>(arena->Allocate(size + 2 * kItemHeader));
    char* item =
        reinterpret_cast<char*>((raw + kItemHeader - 1) / kItemHeader * kItemHeader + kItemHeader);
    ArenaOf(item) = arena;
    arena->Retain();
    return item;
}

void CItemBillNode::operator delete(void* item) {
    if (item == nullptr) {
        return;
    }
    if (CValueArena* arena = ArenaOf(item)) {
        arena->Release();
        return;
    }
    ::operator delete(static_cast<char*>(item) - kItemHeader);
}

void CItemBillNode::operator delete(void* item, CValueArena* arena) {
    // The constructor threw: the arena's room stays with the arena, its hold is given back.
    if (arena == nullptr) {
        ::operator delete(static_cast<char*>(item) - kItemHeader);
        return;
    }
    arena->Release();
}

CString CItemBillNode::GetAttribute(const CString& name, const CString& defaultValue) const {
    return attributes.Get(name, defaultValue);
}

void CItemBillNode::SetAttribute(const CString& name, const CString& value) {
    attributes.Set(name, value);
    NotifyChanged(Sink());
}

double CItemBillNode::GetCompositeUnitPrice() const {
    // wcstod reads the leading number and gives 0 when there is none, so an empty price counts as
    // 0.
    return std::wcstod(xmlAttributes.Get(L"price").GetString(), nullptr);
}

double CItemBillNode::GetQuantity() const {
    return std::wcstod(xmlAttributes.Get(L"quantity").GetString(), nullptr);
}

IWastNodeList* CItemBillNode::GetWastageList() const {
    return const_cast<CWastNodeList*>(&wastage);
}

IItemFeature* CItemBillNode::GetFeature(int index) const {
    return FeatureAt(index);
}

CItemFeature* CItemBillNode::FeatureAt(int index) const {
    if (index < 0 || index >= GetFeatureCount()) {
        return nullptr;
    }
    const auto at = static_cast<std::size_t>(index);
    return m_ordered ? m_order[at] : const_cast<CItemFeature*>(&m_read[at]);
}

void CItemBillNode::ReserveReadFeatures(std::size_t count) {
    if (!m_ordered && m_read.empty()) {
        m_read.reserve(count);
    }
}

CNamedValues& CItemBillNode::AddReadFeature() {
    // The run may not grow past its room: that would move the features already there.
    if (m_ordered || m_read.size() == m_read.capacity()) {
        return AppendFeature(std::make_unique<CItemFeature>(Sink(), CItemFeature::ForReading()))
            ->ReadAttributes();
    }
    return m_read.emplace_back(Sink(), CItemFeature::ForReading()).ReadAttributes();
}

CItemFeature* CItemBillNode::AppendFeature(std::unique_ptr<CItemFeature> feature) {
    return InsertAt(static_cast<std::size_t>(GetFeatureCount()), std::move(feature));
}

void CItemBillNode::StartOrder() {
    if (m_ordered) {
        return;
    }
    m_order.reserve(m_read.size() + 1);
    for (CItemFeature& feature : m_read) {
        m_order.push_back(&feature);
    }
    m_ordered = true;
}

CItemFeature* CItemBillNode::InsertAt(std::size_t index, std::unique_ptr<CItemFeature> feature) {
    StartOrder();
    CItemFeature* added = feature.get();
    m_added.push_back(std::move(feature));
    m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(index), added);
    return added;
}

IItemFeature* CItemBillNode::InsertFeature(int index) {
    if (index < 0 || index > GetFeatureCount()) {
        return nullptr;
    }
    CItemFeature* added =
        InsertAt(static_cast<std::size_t>(index), std::make_unique<CItemFeature>(Sink()));
    NotifyChanged(Sink());
    return added;
}

bool CItemBillNode::RemoveFeature(int index) {
    if (index < 0 || index >= GetFeatureCount()) {
        return false;
    }
    StartOrder();
    const auto at = m_order.begin() + index;
    CItemFeature* removed = *at;
    m_order.erase(at);
    // One made apart ends now; one of the run ends with the item.
    const auto owned = std::find_if(m_added.begin(), m_added.end(),
                                    [&](const auto& feature) { return feature.get() == removed; });
    if (owned != m_added.end()) {
        m_added.erase(owned);
    }
    NotifyChanged(Sink());
    return true;
}

CString CItemBillNode::GetExtendAttribute(const CString& key, const CString& defaultValue) const {
    return extendAttributes.Get(key, defaultValue);
}

void CItemBillNode::SetExtendAttribute(const CString& key, const CString& value) {
    extendAttributes.Set(key, value);
    NotifyChanged(Sink());
}

} // namespace refhost::model
