// Wastage entries: the record store, the per-kind interfaces and deep copies.
#include "refhost/model/WastNodes.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace refhost::model {

using namespace ZjQdProjectLib;

CChangeSink::~CChangeSink() = default;

namespace {

// A plain ASCII number parses the same from its UTF-8 as from its wide text.
bool IsAscii(std::string_view text) {
    // The cast matters where char is signed: a byte such as 0xE4 would be negative there and pass
    // as below 0x80.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// A missing value reads as 0.0, the same as a text that does not start with a number; "12.5kg"
// gives 12.5. strtod stops at a null character and not at the view's size, so the stored text must
// be null-terminated.
double CRecordValues::Number(const CString& name) const {
    std::string_view text;
    if (!values.FindUtf8(name.ToUtf8(), text)) {
        return 0.0;
    }
    return IsAscii(text) ? std::strtod(text.data(), nullptr)
                         : std::wcstod(CString::FromUtf8(text).GetString(), nullptr);
}

std::int64_t CRecordValues::Integer(const CString& name) const {
    std::string_view text;
    if (!values.FindUtf8(name.ToUtf8(), text)) {
        return 0;
    }
    return IsAscii(text) ? std::strtoll(text.data(), nullptr, 10)
                         : std::wcstoll(CString::FromUtf8(text).GetString(), nullptr, 10);
}

// Two spellings count as set, which serves both the "TRUE" and the "True" value types. Other
// texts, "true" and "1" among them, read as false, and so does a missing value.
bool CRecordValues::Flag(const CString& name) const {
    std::string_view text;
    return values.FindUtf8(name.ToUtf8(), text) && (text == "TRUE" || text == "True");
}

IWastNode* CWastNodeList::GetAt(int index) const {
    CWastCore* core = CoreAt(index);
    return core ? core->Node() : nullptr;
}

CWastCore* CWastNodeList::CoreAt(int index) const {
    // Tested while still signed: cast to size_t first, -1 would become a huge index.
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)].get();
}

void CWastNodeList::Add(std::unique_ptr<CWastCore> node) {
    // Null is dropped here so that the list holds no empty slot; Remove, RemoveIf, SetSink and
    // CloneWastNode dereference items without a check.
    if (node) {
        m_items.push_back(std::move(node));
    }
}

CWastCore::CWastCore(WastKind kind, CChangeSink* sink, IBillNode* parent)
    : m_kind(kind), m_sink(sink), m_parent(parent) {}

CWastCore::~CWastCore() = default;

// A kind whose table lacks the role has a null name here and gives an empty text, as GetModel does
// for a ration.
CString CWastCore::RoleText(Role role) const {
    const wchar_t* name = Schema().roleNames[static_cast<int>(role)];
    return name ? record.Text(name) : CString();
}

CWastExtras& CWastCore::Extras() {
    if (!m_extras) {
        m_extras = std::make_unique<CWastExtras>();
    }
    return *m_extras;
}

const CWastExtras& CWastCore::ExtrasOrNone() const {
    static const CWastExtras kNone;
    return m_extras ? *m_extras : kNone;
}

// `attributes` is a store apart from `record`: a value set here is found by GetAttribute but not
// by GetRecordText or the named accessors.
void CWastCore::SetAttributeValue(const CString& name, const CString& value) {
    attributes.Set(name, value);
    NotifyChanged(m_sink);
}

namespace {

// The IWastNode face of a core, shared by every kind.
template <class Interface> class CWastNodeImpl : public Interface, public CWastCore {
public:
    CWastNodeImpl(WastKind kind, CChangeSink* sink, IBillNode* parent)
        : CWastCore(kind, sink, parent) {}

    // The object has two base classes at different addresses, so the way from core to interface is
    // this conversion, and the way back is CoreOf.
    IWastNode* Node() override { return this; }

    CString GetAttribute(const CString& name, const CString& defaultValue) const override {
        return attributes.Get(name, defaultValue);
    }
    void SetAttribute(const CString& name, const CString& value) override {
        SetAttributeValue(name, value);
    }

    bool HasRecordValue(const CString& name) const override { return record.Has(name); }
    CString GetRecordText(const CString& name) const override { return record.Text(name); }
    double GetRecordNumber(const CString& name) const override { return record.Number(name); }
    std::int64_t GetRecordInteger(const CString& name) const override {
        return record.Integer(name);
    }
    bool GetRecordFlag(const CString& name) const override { return record.Flag(name); }

    std::int64_t GetId() const override { return Integer(Role::Id); }
    int GetResType() const override { return static_cast<int>(Integer(Role::ResType)); }
    CString GetCode() const override { return RoleText(Role::Code); }
    CString GetName() const override { return RoleText(Role::Name); }
    CString GetUnit() const override { return RoleText(Role::Unit); }
    CString GetModel() const override { return RoleText(Role::Model); }
    double GetQuantity() const override { return Number(Role::Quantity); }
    double GetPrice() const override { return Number(Role::Price); }
    double GetBudgetPrice() const override { return Number(Role::BudgetPrice); }
    double GetMarketPrice() const override { return Number(Role::MarketPrice); }
    int GetProviderType() const override { return static_cast<int>(Integer(Role::ProviderType)); }
    CString GetFormula() const override { return RoleText(Role::Formula); }
    bool UsesParentAmount() const override { return Flag(Role::UsesParentAmount); }
    bool IsAuto() const override { return Flag(Role::IsAuto); }
    bool IsDeleted() const override { return Flag(Role::IsDeleted); }
    CString GetMarkText() const override { return RoleText(Role::MarkText); }
    CString GetRemarkText() const override { return RoleText(Role::RemarkText); }
    CString GetDisciplineName() const override { return RoleText(Role::DisciplineName); }
    CString GetPostileText() const override { return RoleText(Role::PostileText); }

    int GetChildCount() const override { return children.GetCount(); }
    IWastNode* GetChildAt(int index) const override { return children.GetAt(index); }

protected:
    const wchar_t* RoleName(Role role) const { return Schema().roleNames[static_cast<int>(role)]; }
    std::int64_t Integer(Role role) const {
        const wchar_t* name = RoleName(role);
        return name ? record.Integer(name) : 0;
    }
    double Number(Role role) const {
        const wchar_t* name = RoleName(role);
        return name ? record.Number(name) : 0.0;
    }
    bool Flag(Role role) const {
        const wchar_t* name = RoleName(role);
        return name && record.Flag(name);
    }
};

class CWastRatAdjustImpl : public IWastRatAdjust {
public:
    explicit CWastRatAdjustImpl(CRecordValues* values) : m_values(values) {}
    bool HasRecordValue(const CString& name) const override { return m_values->Has(name); }
    CString GetRecordText(const CString& name) const override { return m_values->Text(name); }
    double GetRecordNumber(const CString& name) const override { return m_values->Number(name); }
    std::int64_t GetRecordInteger(const CString& name) const override {
        return m_values->Integer(name);
    }
    bool GetRecordFlag(const CString& name) const override { return m_values->Flag(name); }

private:
    // Not owned: it points into the ration's adjustment vector and is good only until that vector
    // reallocates or is replaced.
    CRecordValues* m_values;
};

// A view over the core's adjustment records, rebuilt when their number changes.
class CWastRatAdjustListImpl : public IWastRatAdjustList {
public:
    explicit CWastRatAdjustListImpl(std::vector<CRecordValues>* items) : m_items(items) {}
    int GetCount() const override { return static_cast<int>(m_items->size()); }
    IWastRatAdjust* GetAt(int index) const override {
        if (index < 0 || index >= GetCount()) {
            return nullptr;
        }
        Sync();
        return m_views[static_cast<std::size_t>(index)].get();
    }

private:
    // Views hold pointers into the vector, so they are rebuilt when its size or its storage
    // changes: with two views and a third record added, 2 differs from 3 and all three are made
    // anew. A rebuild destroys the old views, so a pointer from GetAt must not be kept across such
    // a change. Editing a record in place needs no rebuild.
    void Sync() const {
        if (m_views.size() == m_items->size() &&
            (m_views.empty() || m_viewedData == m_items->data())) {
            return;
        }
        m_views.clear();
        // Taken by reference, since the view stores the address of the element itself; a loop copy
        // would be gone at the end of each turn.
        for (CRecordValues& values : *m_items) {
            m_views.push_back(std::make_unique<CWastRatAdjustImpl>(&values));
        }
        m_viewedData = m_items->data();
    }
    std::vector<CRecordValues>* m_items;
    mutable std::vector<std::unique_ptr<CWastRatAdjustImpl>> m_views;
    mutable const CRecordValues* m_viewedData = nullptr;
};

class CWastRatNodeImpl : public CWastNodeImpl<IWastRatNode> {
public:
    using CWastNodeImpl::CWastNodeImpl;
    IWastRatAdjustList* GetAdjustList() const override {
        if (!ExtrasOrNone().adjustments) {
            return nullptr;
        }
        if (!m_adjustList) {
            m_adjustList = std::make_unique<CWastRatAdjustListImpl>(
                &const_cast<CWastRatNodeImpl*>(this)->Extras().adjustments.value());
        }
        return m_adjustList.get();
    }
    IWastNodeList* GetSecondRecordList() const override {
        // The list only reads, so an entry without extras hands out the shared empty one.
        return const_cast<CWastNodeList*>(&ExtrasOrNone().secondRecords);
    }

private:
    mutable std::unique_ptr<CWastRatAdjustListImpl> m_adjustList;
};

class CWastEquipNodeImpl : public CWastNodeImpl<IWastEquipNode> {
public:
    using CWastNodeImpl::CWastNodeImpl;
    int GetEquipType() const override { return static_cast<int>(Integer(Role::EquipType)); }
};

} // namespace

// The class decides which interface a caller can cast to, while the stored kind decides which
// table the accessors read, so both must come from the same value. The new entry belongs to the
// caller and is in no list yet, even though it already has a parent.
std::unique_ptr<CWastCore> MakeWastNode(WastKind kind, CChangeSink* sink, IBillNode* parent) {
    switch (kind) {
    case WastKind::Ration:
        return std::make_unique<CWastRatNodeImpl>(kind, sink, parent);
    case WastKind::Material:
        return std::make_unique<CWastNodeImpl<IWastMatNode>>(kind, sink, parent);
    case WastKind::Equipment:
        return std::make_unique<CWastEquipNodeImpl>(kind, sink, parent);
    case WastKind::RcjRecord:
        return std::make_unique<CWastNodeImpl<IWastRatRcjRecord>>(kind, sink, parent);
    case WastKind::DisRecord:
        return std::make_unique<CWastNodeImpl<IWastDisRecord>>(kind, sink, parent);
    default:
        // Other, Entered and Adjust end up here. An entered entry thus offers only the plain
        // interface, although its table includes the ration and material fields.
        return std::make_unique<CWastNodeImpl<IWastNode>>(kind, sink, parent);
    }
}

CWastCore* CoreOf(const IWastNode* node) {
    // A cast between sibling bases, which works only when the object is also a CWastCore; null or
    // a foreign implementation gives null. The const is dropped, so the result can be written to.
    return dynamic_cast<CWastCore*>(const_cast<IWastNode*>(node));
}

} // namespace refhost::model
