// Ordered name/text pairs.
#include "refhost/model/CNamedValues.h"

#include <algorithm>

namespace refhost::model {

const CString* CNamedValues::Find(const CString& name) const {
    for (const Item& item : m_items) {
        if (item.first == name) {
            return &item.second;
        }
    }
    return nullptr;
}

CString CNamedValues::Get(const CString& name, const CString& defaultValue) const {
    const CString* value = Find(name);
    return value ? *value : defaultValue;
}

void CNamedValues::Set(const CString& name, const CString& value) {
    for (Item& item : m_items) {
        if (item.first == name) {
            item.second = value;
            return;
        }
    }
    m_items.emplace_back(name, value);
}

bool CNamedValues::Remove(const CString& name) {
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [&](const Item& item) { return item.first == name; });
    if (it == m_items.end()) {
        return false;
    }
    m_items.erase(it);
    m_extras.erase(name);
    return true;
}

void CNamedValues::SetExtras(const CString& name, std::vector<Item> extras) {
    if (extras.empty()) {
        m_extras.erase(name);
    } else {
        m_extras[name] = std::move(extras);
    }
}

const std::vector<CNamedValues::Item>* CNamedValues::Extras(const CString& name) const {
    auto it = m_extras.find(name);
    return it == m_extras.end() ? nullptr : &it->second;
}

CNameOrder::CNameOrder(const std::vector<CString>& names) : m_names(names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        m_rank.emplace(names[i], i);
    }
}

std::size_t CNameOrder::Rank(const CString& name) const {
    auto it = m_rank.find(name);
    return it == m_rank.end() ? m_names.size() : it->second;
}

void SortCanonically(std::vector<CNamedValues::Item>& items, const CNameOrder& order) {
    auto rank = [&](const CString& name) { return order.Rank(name); };
    std::vector<std::pair<std::size_t, CNamedValues::Item>> ranked;
    ranked.reserve(items.size());
    for (auto& item : items) {
        ranked.emplace_back(rank(item.first), std::move(item));
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& entry : ranked) {
        items.push_back(std::move(entry.second));
    }
}

} // namespace refhost::model
