// Ordered name/text pairs held as UTF-8.
#include "refhost/model/CNamedValues.h"

#include <algorithm>

namespace refhost::model {

int CNamedValues::Slot(std::string_view name) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const SlotRange& slot = m_slots[i];
        if (View(slot.name, slot.nameLength) == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::uint32_t CNamedValues::Store(std::string_view text) {
    const auto offset = static_cast<std::uint32_t>(m_bytes.size());
    m_bytes.append(text);
    m_bytes += '\0';
    return offset;
}

void CNamedValues::StoreValue(SlotRange& slot, std::string_view value) {
    if (value.size() <= slot.valueLength) {
        // Fits where the old value was: no growth when a mark or count changes back and forth.
        m_unused += slot.valueLength - value.size();
        std::copy(value.begin(), value.end(), m_bytes.begin() + slot.value);
        m_bytes[slot.value + value.size()] = '\0';
    } else {
        m_unused += slot.valueLength + 1;
        slot.value = Store(value);
    }
    slot.valueLength = static_cast<std::uint32_t>(value.size());
    if (m_unused > 64 && m_unused * 2 > m_bytes.size()) {
        Compact();
    }
}

void CNamedValues::Compact() {
    std::string bytes;
    bytes.reserve(m_bytes.size() - m_unused);
    for (SlotRange& slot : m_slots) {
        const std::string_view name = View(slot.name, slot.nameLength);
        const std::string_view value = View(slot.value, slot.valueLength);
        slot.name = static_cast<std::uint32_t>(bytes.size());
        bytes.append(name);
        bytes += '\0';
        slot.value = static_cast<std::uint32_t>(bytes.size());
        bytes.append(value);
        bytes += '\0';
    }
    m_bytes = std::move(bytes);
    m_unused = 0;
}

CString CNamedValues::Get(const CString& name, const CString& defaultValue) const {
    CString value = defaultValue;
    Find(name, value);
    return value;
}

bool CNamedValues::Find(const CString& name, CString& value) const {
    const int slot = Slot(Key(name));
    if (slot < 0) {
        return false;
    }
    value = CString::FromUtf8(ValueUtf8At(slot));
    return true;
}

bool CNamedValues::FindUtf8(std::string_view name, std::string_view& value) const {
    const int slot = Slot(name);
    if (slot < 0) {
        return false;
    }
    value = ValueUtf8At(slot);
    return true;
}

void CNamedValues::Set(const CString& name, const CString& value) {
    SetUtf8(Key(name), value.ToUtf8());
}

void CNamedValues::SetUtf8(std::string_view name, std::string_view value) {
    const int slot = Slot(name);
    if (slot < 0) {
        AppendUtf8(name, value);
        return;
    }
    StoreValue(m_slots[static_cast<std::size_t>(slot)], value);
}

void CNamedValues::AppendUtf8(std::string_view name, std::string_view value) {
    SlotRange slot{};
    slot.nameLength = static_cast<std::uint32_t>(name.size());
    slot.valueLength = static_cast<std::uint32_t>(value.size());
    slot.name = Store(name);
    slot.value = Store(value);
    m_slots.push_back(slot);
}

void CNamedValues::Reserve(std::size_t count, std::size_t bytes) {
    m_slots.reserve(count);
    m_bytes.reserve(bytes + 2 * count);
}

bool CNamedValues::Remove(const CString& name) {
    const std::string key = Key(name);
    const int slot = Slot(key);
    if (slot < 0) {
        return false;
    }
    const SlotRange removed = m_slots[static_cast<std::size_t>(slot)];
    m_unused += removed.nameLength + removed.valueLength + 2;
    m_slots.erase(m_slots.begin() + slot);
    SetExtras(key, {});
    if (m_slots.empty()) {
        m_bytes.clear();
        m_unused = 0;
    }
    return true;
}

void CNamedValues::Clear() {
    m_slots.clear();
    m_bytes.clear();
    m_unused = 0;
    m_extras.clear();
}

CString CNamedValues::NameAt(int index) const {
    return CString::FromUtf8(NameUtf8At(index));
}

CString CNamedValues::ValueAt(int index) const {
    return CString::FromUtf8(ValueUtf8At(index));
}

std::string_view CNamedValues::NameUtf8At(int index) const {
    const SlotRange& slot = m_slots[static_cast<std::size_t>(index)];
    return View(slot.name, slot.nameLength);
}

std::string_view CNamedValues::ValueUtf8At(int index) const {
    const SlotRange& slot = m_slots[static_cast<std::size_t>(index)];
    return View(slot.value, slot.valueLength);
}

namespace {

template <class Extras> auto LowerBound(Extras& extras, std::string_view name) {
    return std::lower_bound(extras.begin(), extras.end(), name,
                            [](const auto& entry, std::string_view key) {
                                return std::string_view(entry.first) < key;
                            });
}

} // namespace

void CNamedValues::SetExtras(std::string_view name, std::vector<Utf8Pair> extras) {
    auto it = LowerBound(m_extras, name);
    const bool found = it != m_extras.end() && it->first == name;
    if (extras.empty()) {
        if (found) {
            m_extras.erase(it);
        }
    } else if (found) {
        it->second = std::move(extras);
    } else {
        m_extras.emplace(it, std::string(name), std::move(extras));
    }
}

const std::vector<CNamedValues::Utf8Pair>* CNamedValues::Extras(std::string_view name) const {
    if (m_extras.empty()) {
        return nullptr;
    }
    auto it = LowerBound(m_extras, name);
    return it != m_extras.end() && it->first == name ? &it->second : nullptr;
}

bool operator==(const CNamedValues& a, const CNamedValues& b) {
    if (a.GetCount() != b.GetCount() || a.m_extras != b.m_extras) {
        return false;
    }
    for (int i = 0; i < a.GetCount(); ++i) {
        if (a.NameUtf8At(i) != b.NameUtf8At(i) || a.ValueUtf8At(i) != b.ValueUtf8At(i)) {
            return false;
        }
    }
    return true;
}

CNameOrder::CNameOrder(const std::vector<CString>& names) : m_names(names) {
    Index();
}

CNameOrder& CNameOrder::operator=(const CNameOrder& other) {
    if (this != &other) {
        m_names = other.m_names;
        Index();
    }
    return *this;
}

namespace {

std::uint32_t HashName(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

} // namespace

void CNameOrder::Index() {
    m_utf8.clear();
    m_utf8.reserve(m_names.size());
    for (const CString& name : m_names) {
        m_utf8.push_back(name.ToUtf8());
    }
    std::size_t size = 8;
    while (size < m_utf8.size() * 4) {
        size *= 2;
    }
    m_cells.assign(m_utf8.empty() ? 0 : size, 0);
    for (std::size_t i = 0; i < m_utf8.size(); ++i) {
        if (Rank(m_utf8[i]) < m_utf8.size()) {
            continue; // a repeated name keeps its first position
        }
        std::size_t cell = HashName(m_utf8[i]) & (m_cells.size() - 1);
        while (m_cells[cell] != 0) {
            cell = (cell + 1) & (m_cells.size() - 1);
        }
        m_cells[cell] = static_cast<std::uint32_t>(i + 1);
    }
}

std::size_t CNameOrder::Rank(std::string_view name) const {
    if (m_cells.empty()) {
        return m_utf8.size();
    }
    for (std::size_t cell = HashName(name) & (m_cells.size() - 1); m_cells[cell] != 0;
         cell = (cell + 1) & (m_cells.size() - 1)) {
        const std::size_t at = m_cells[cell] - 1;
        if (m_utf8[at] == name) {
            return at;
        }
    }
    return m_utf8.size();
}

} // namespace refhost::model
