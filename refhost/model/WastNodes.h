// The wastage entries of the model: one record store per entry, one class per kind.
#pragma once

#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CChangeSink.h"
#include "refhost/model/CNamedValues.h"
#include "refhost/model/CRawElement.h"
#include "refhost/model/WastageSchema.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace refhost::model {

// The typed record store of every entry and adjustment: values keyed by attribute name.
class CRecordValues {
public:
    CNamedValues values;

    bool Has(const CString& name) const { return values.Has(name); }
    CString Text(const CString& name) const { return values.Get(name); }
    double Number(const CString& name) const;
    std::int64_t Integer(const CString& name) const;
    bool Flag(const CString& name) const;
};

class CWastCore;

// An owning list of entries; the model's every wastage list is one.
class CWastNodeList : public ZjQdProjectLib::IWastNodeList {
public:
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    ZjQdProjectLib::IWastNode* GetAt(int index) const override;

    CWastCore* CoreAt(int index) const;
    void Add(std::unique_ptr<CWastCore> node);
    // Removes (and destroys) every entry for which `take` is true, in one pass; how many.
    template <class Take> int RemoveIf(Take take);
    const std::vector<std::unique_ptr<CWastCore>>& Items() const { return m_items; }

private:
    std::vector<std::unique_ptr<CWastCore>> m_items;
};

// What few rations hold, kept apart so that every other entry is smaller: the adjustment list
// (absent when the ration has none) and the second records.
struct CWastExtras {
    std::optional<std::vector<CRecordValues>> adjustments;
    CWastNodeList secondRecords;
};

// What every entry holds, whatever its kind. The interface face is reached with Node().
class CWastCore {
public:
    CWastCore(WastKind kind, CChangeSink* sink, ZjQdProjectLib::IBillNode* parent);
    virtual ~CWastCore();

    virtual ZjQdProjectLib::IWastNode* Node() = 0;
    const ZjQdProjectLib::IWastNode* Node() const { return const_cast<CWastCore*>(this)->Node(); }

    WastKind Kind() const { return m_kind; }
    const KindSchema& Schema() const { return GetKindSchema(m_kind); }
    CString RoleText(Role role) const;

    CChangeSink* Sink() const { return m_sink; }
    ZjQdProjectLib::IBillNode* Parent() const { return m_parent; }
    void SetParent(ZjQdProjectLib::IBillNode* parent) { m_parent = parent; }

    void SetAttributeValue(const CString& name, const CString& value);

    // The extras, made when first asked for.
    CWastExtras& Extras();
    // The extras, or empty ones (shared, never changed) for an entry that has none.
    const CWastExtras& ExtrasOrNone() const;

    CRecordValues record;
    CNamedValues attributes;
    CWastNodeList children;
    std::vector<CRawElement> unknownChildren;

private:
    std::unique_ptr<CWastExtras> m_extras;
    WastKind m_kind;
    CChangeSink* m_sink;
    ZjQdProjectLib::IBillNode* m_parent;
};

// A new entry of `kind` with the interface of its kind.
std::unique_ptr<CWastCore> MakeWastNode(WastKind kind, CChangeSink* sink,
                                        ZjQdProjectLib::IBillNode* parent);
// The core behind an entry of this model, or null.
CWastCore* CoreOf(const ZjQdProjectLib::IWastNode* node);

template <class Take> int CWastNodeList::RemoveIf(Take take) {
    const auto kept = std::stable_partition(m_items.begin(), m_items.end(),
                                            [&](const auto& item) { return !take(*item); });
    const int removed = static_cast<int>(m_items.end() - kept);
    m_items.erase(kept, m_items.end());
    return removed;
}

} // namespace refhost::model
