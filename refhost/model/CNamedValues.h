// Ordered name/text pairs: the one store behind attributes, parameters and record values.
#pragma once

#include "orvane/CString.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace refhost::model {

// Keeps the order of insertion; setting an existing name changes its value in place.
class CNamedValues {
public:
    using Item = std::pair<CString, CString>;

    const CString* Find(const CString& name) const;
    bool Has(const CString& name) const { return Find(name) != nullptr; }
    CString Get(const CString& name, const CString& defaultValue = CString()) const;
    void Set(const CString& name, const CString& value);
    bool Remove(const CString& name);
    void Clear() {
        m_items.clear();
        m_extras.clear();
    }

    // Further attributes of the element a value was read from (a name/value child), kept so
    // that saving writes them back.
    void SetExtras(const CString& name, std::vector<Item> extras);
    const std::vector<Item>* Extras(const CString& name) const;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    const std::vector<Item>& Items() const { return m_items; }
    std::vector<Item>& Items() { return m_items; }

    friend bool operator==(const CNamedValues&, const CNamedValues&) = default;

private:
    std::vector<Item> m_items;
    std::map<CString, std::vector<Item>> m_extras;
};

// A fixed order of known names, the canonical order of an element's attributes.
class CNameOrder {
public:
    CNameOrder() = default;
    explicit CNameOrder(const std::vector<CString>& names);
    // The position of `name`, or the count of known names for an unknown one.
    std::size_t Rank(const CString& name) const;
    const std::vector<CString>& Names() const { return m_names; }

private:
    std::vector<CString> m_names;
    std::unordered_map<CString, std::size_t> m_rank;
};

// Orders `items` canonically: the known names first, in their order, then every other name in
// the order given.
void SortCanonically(std::vector<CNamedValues::Item>& items, const CNameOrder& order);

} // namespace refhost::model
