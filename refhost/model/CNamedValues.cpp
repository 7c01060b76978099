// Ordered name/text pairs held as UTF-8.
#include "refhost/model/CNamedValues.h"

#include "refhost/model/SameText.h"

#include <algorithm>
#include <utility>

namespace refhost::model {

namespace {

// Writes `text` and its NUL at `offset` past `base`, moving `offset` on; where it went.
std::uint32_t PutText(char* base, std::uint32_t& offset, std::string_view text) {
    std::memcpy(base + offset, text.data(), text.size());
    base[offset + text.size()] = '\0';
    // The offset is taken before it moves on: "ab" put at 0 returns 0 and leaves `offset` at 3,
    // past the NUL.
    const std::uint32_t at = offset;
    offset += static_cast<std::uint32_t>(text.size()) + 1;
    return at;
}

} // namespace

CUtf8Name::CUtf8Name(std::wstring_view name) {
    std::size_t size = 0;
    for (const wchar_t wide : name) {
        const auto c = static_cast<char32_t>(wide);
        if (size + 4 > sizeof m_bytes || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            m_long = CString(name).ToUtf8();
            m_view = m_long;
            return;
        }
        if (c < 0x80) {
            m_bytes[size++] = static_cast<char>(c);
        } else if (c < 0x800) {
            m_bytes[size++] = static_cast<char>(0xC0 | (c >> 6));
            m_bytes[size++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            m_bytes[size++] = static_cast<char>(0xE0 | (c >> 12));
            m_bytes[size++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            m_bytes[size++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            m_bytes[size++] = static_cast<char>(0xF0 | (c >> 18));
            m_bytes[size++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            m_bytes[size++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            m_bytes[size++] = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    m_view = std::string_view(m_bytes, size);
}

char* CValueArena::Allocate(std::size_t bytes) {
    // With 1 MiB blocks, a request above 262144 bytes gets its own block, so starting a new shared
    // block abandons less than a quarter of the old one.
    constexpr std::size_t kBlock = 1 << 20;
    if (bytes > kBlock / 4) {
        // A large store has a block of its own; the current one goes on being filled.
        m_blocks.emplace_back(new char[bytes]);
        return m_blocks.back().get();
    }
    if (bytes > m_left) {
        m_blocks.emplace_back(new char[kBlock]);
        m_next = m_blocks.back().get();
        m_left = kBlock;
    }
    // Slots are read with memcpy, so a block needs no alignment.
    char* at = m_next;
    m_next += bytes;
    m_left -= bytes;
    return at;
}

CNamedValues::CNamedValues(const CNamedValues& other)
    : m_data(other.m_data), m_arena(other.m_arena), m_shared(other.m_shared),
      m_texts(other.m_texts), m_count(other.m_count), m_unused(other.m_unused),
      m_extras(other.m_extras ? std::make_unique<ExtrasByName>(*other.m_extras) : nullptr) {
    // A copy has bytes of its own: a copied entry, in another project maybe, must not keep the
    // whole file it was read from.
    if (m_arena) {
        m_arena->Retain();
        Own();
    }
}

CNamedValues::CNamedValues(CNamedValues&& other) noexcept
    : m_data(std::move(other.m_data)), m_arena(std::exchange(other.m_arena, nullptr)),
      m_shared(std::exchange(other.m_shared, nullptr)),
      m_texts(std::exchange(other.m_texts, nullptr)), m_count(std::exchange(other.m_count, 0)),
      m_unused(std::exchange(other.m_unused, 0)), m_extras(std::move(other.m_extras)) {
    // The count is already 0, so the bytes must go as well for the moved-from object to be a valid
    // empty one.
    other.m_data.clear();
}

CNamedValues& CNamedValues::operator=(const CNamedValues& other) {
    if (this != &other) {
        // The copy is made before anything here changes, so a failed allocation leaves the old
        // values in place.
        CNamedValues copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CNamedValues& CNamedValues::operator=(CNamedValues&& other) noexcept {
    if (this != &other) {
        // Lets go of the arena held so far before the pointer to it is overwritten, or that hold
        // would never be given back.
        Drop();
        m_data = std::move(other.m_data);
        other.m_data.clear();
        m_arena = std::exchange(other.m_arena, nullptr);
        m_shared = std::exchange(other.m_shared, nullptr);
        m_texts = std::exchange(other.m_texts, nullptr);
        m_count = std::exchange(other.m_count, 0);
        m_unused = std::exchange(other.m_unused, 0);
        m_extras = std::move(other.m_extras);
    }
    return *this;
}

// Moves shared slots and texts into m_data, and does nothing when they are there already. Methods
// that edit single entries call it first, because the arena's bytes are shared and must not be
// edited through one object.
void CNamedValues::Own() {
    if (!m_arena) {
        return;
    }
    std::size_t texts = 0;
    for (std::size_t i = 0; i < m_count; ++i) {
        const SlotRange slot = SlotAt(i);
        // The 2 is for the two NULs. The pair "kind" and "1" takes 4 + 1 + 2 = 7 bytes, with the
        // name at offset 0 and the value at offset 5, both counted from the end of the slots.
        texts += slot.nameLength + slot.valueLength + 2;
    }
    Bytes data;
    data.resize(m_count * sizeof(SlotRange) + texts);
    char* const base = data.data() + m_count * sizeof(SlotRange);
    std::uint32_t offset = 0;
    const auto put = [&](std::string_view text) { return PutText(base, offset, text); };
    for (std::size_t i = 0; i < m_count; ++i) {
        SlotRange slot = SlotAt(i);
        slot.name = put(View(slot.name, slot.nameLength));
        slot.value = put(View(slot.value, slot.valueLength));
        std::memcpy(data.data() + i * sizeof(SlotRange), &slot, sizeof slot);
    }
    // The texts were read from the arena up to here, so it is released only after the last one is
    // copied.
    Drop();
    m_data = std::move(data);
    m_unused = 0;
}

// Leaves m_count as it was, so a caller must then supply matching bytes in m_data or reset the
// count.
void CNamedValues::Drop() {
    if (m_arena) {
        m_arena->Release();
        m_arena = nullptr;
        m_shared = nullptr;
        m_texts = nullptr;
    }
}

// Searches in order and compares with SameText, so the first of several entries with the same name
// is the one found. Returns -1 when there is none.
int CNamedValues::Slot(std::string_view name) const {
    for (std::size_t i = 0; i < m_count; ++i) {
        const SlotRange slot = SlotAt(i);
        if (SameText(View(slot.name, slot.nameLength), name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Appends to the texts and returns the offset from the end of the slots, so a slot being added
// must already be in m_data and in m_count. `text` must not lie in m_data itself, which the insert
// may move.
std::uint32_t CNamedValues::Store(std::string_view text) {
    const std::uint32_t offset = TextsSize();
    m_data.insert(m_data.end(), text.begin(), text.end());
    m_data.push_back('\0');
    return offset;
}

// Overwrites in place or appends, and counts the bytes left behind in m_unused. Going from "100"
// to "7" leaves 2 bytes unused; going from "7" to "2500" leaves 2 more, the old digit and its NUL,
// and appends 5.
void CNamedValues::StoreValue(std::size_t index, std::string_view value) {
    Own();
    SlotRange slot = SlotAt(index);
    if (value.size() <= slot.valueLength) {
        // Fits where the old value was: no growth when a mark or count changes back and forth.
        m_unused += slot.valueLength - static_cast<std::uint32_t>(value.size());
        char* at = m_data.data() + m_count * sizeof(SlotRange) + slot.value;
        std::copy(value.begin(), value.end(), at);
        at[value.size()] = '\0';
    } else {
        m_unused += slot.valueLength + 1;
        slot.value = Store(value);
    }
    slot.valueLength = static_cast<std::uint32_t>(value.size());
    SetSlot(index, slot);
    // Compacts once more than 64 bytes and over half of the texts are unused: 70 of 130 does it,
    // 70 of 200 does not. The floor spares small stores a rebuild at nearly each change.
    if (m_unused > 64 && m_unused * 2 > TextsSize()) {
        Compact();
    }
}

// Rebuilds slots and live texts in a second buffer, in slot order. It works on owned bytes, which
// StoreValue ensures by calling Own before it.
void CNamedValues::Compact() {
    Bytes data(m_count * sizeof(SlotRange));
    // m_unused is exact, so this is the final size and the appends below do not reallocate.
    data.reserve(m_data.size() - m_unused);
    const auto append = [&](std::string_view text) {
        const auto offset = static_cast<std::uint32_t>(data.size() - m_count * sizeof(SlotRange));
        data.insert(data.end(), text.begin(), text.end());
        data.push_back('\0');
        return offset;
    };
    for (std::size_t i = 0; i < m_count; ++i) {
        SlotRange slot = SlotAt(i);
        slot.name = append(View(slot.name, slot.nameLength));
        slot.value = append(View(slot.value, slot.valueLength));
        std::memcpy(data.data() + i * sizeof(SlotRange), &slot, sizeof slot);
    }
    m_data = std::move(data);
    m_unused = 0;
}

CString CNamedValues::GetWide(std::wstring_view name, const CString& defaultValue) const {
    const int slot = Slot(CUtf8Name(name).View());
    return slot < 0 ? defaultValue : CString::FromUtf8(ValueUtf8At(slot));
}

bool CNamedValues::FindWide(std::wstring_view name, CString& value) const {
    const int slot = Slot(CUtf8Name(name).View());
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
    // The view points into this object's bytes or its arena, so use it before the values are next
    // changed.
    value = ValueUtf8At(slot);
    return true;
}

void CNamedValues::Set(const CString& name, const CString& value) {
    SetUtf8(CUtf8Name(name.view()).View(), value.ToUtf8());
}

void CNamedValues::SetUtf8(std::string_view name, std::string_view value) {
    const int slot = Slot(name);
    // A new name goes to the end, while a known one keeps its place and its spelling; only the
    // value changes.
    if (slot < 0) {
        AppendUtf8(name, value);
        return;
    }
    StoreValue(static_cast<std::size_t>(slot), value);
}

// Does not look for an entry of the same name, so a repeat is added after the first and Slot goes
// on finding the first. SetUtf8 does the check.
void CNamedValues::AppendUtf8(std::string_view name, std::string_view value) {
    Own();
    // Room for the slot and both texts at once, growing as a vector would.
    const std::size_t need = m_data.size() + sizeof(SlotRange) + name.size() + value.size() + 2;
    if (m_data.capacity() < need) {
        m_data.reserve(std::max(need, m_data.capacity() * 2));
    }
    // A new slot goes before the texts, whose offsets count from after the slots.
    m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(m_count * sizeof(SlotRange)),
                  sizeof(SlotRange), '\0');
    // Counted before the texts are stored, because Store measures its offsets from the end of the
    // slots, the new one included.
    ++m_count;
    SlotRange slot{};
    slot.nameLength = static_cast<std::uint32_t>(name.size());
    slot.valueLength = static_cast<std::uint32_t>(value.size());
    slot.name = Store(name);
    slot.value = Store(value);
    SetSlot(m_count - 1, slot);
}

// Replaces everything, extras included, with one block of slots followed by texts, laid out as Own
// does. Clear runs first, so the pairs must not view this object's own bytes. Repeated names are
// kept as given.
void CNamedValues::AssignUtf8(
    const std::vector<std::pair<std::string_view, std::string_view>>& pairs, CValueArena* arena) {
    Clear();
    std::size_t texts = 0;
    for (const auto& [name, value] : pairs) {
        texts += name.size() + value.size() + 2;
    }
    m_count = static_cast<std::uint32_t>(pairs.size());
    const std::size_t size = m_count * sizeof(SlotRange) + texts;
    char* data = nullptr;
    if (arena && size > 0) {
        data = arena->Allocate(size);
        // The hold keeps the arena alive for as long as this object points into it; Drop gives it
        // back.
        arena->Retain();
        m_arena = arena;
        m_shared = data;
        m_texts = data + m_count * sizeof(SlotRange);
        // m_data is empty after Clear and not needed while sharing, so its old capacity is offered
        // back.
        m_data.shrink_to_fit();
    } else {
        m_data.resize(size); // every byte is written below
        data = m_data.data();
    }
    char* base = data + m_count * sizeof(SlotRange);
    std::uint32_t offset = 0;
    const auto put = [&](std::string_view text) { return PutText(base, offset, text); };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SlotRange slot{};
        slot.nameLength = static_cast<std::uint32_t>(pairs[i].first.size());
        slot.valueLength = static_cast<std::uint32_t>(pairs[i].second.size());
        slot.name = put(pairs[i].first);
        slot.value = put(pairs[i].second);
        std::memcpy(data + i * sizeof(SlotRange), &slot, sizeof slot);
    }
}

void CNamedValues::ShareUtf8(
    const std::vector<std::pair<std::string_view, std::string_view>>& pairs, CValueArena* arena) {
    Clear();
    m_count = static_cast<std::uint32_t>(pairs.size());
    if (m_count == 0) {
        return;
    }
    char* const slots = arena->Allocate(m_count * sizeof(SlotRange));
    const CFileBytes& text = arena->Text();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [name, value] = pairs[i];
        // An empty value may come from no text at all: it stands at the string's own NUL.
        const SlotRange slot{
            static_cast<std::uint32_t>(name.data() - text.data()),
            static_cast<std::uint32_t>(name.size()),
            static_cast<std::uint32_t>(value.empty() ? text.size() : value.data() - text.data()),
            static_cast<std::uint32_t>(value.size())};
        std::memcpy(slots + i * sizeof(SlotRange), &slot, sizeof slot);
    }
    Share(slots, arena);
}

// Takes `count` records laid out as SlotRange, with offsets into the arena's text, and leaves out
// the one at `skip`; a `skip` of `count` or more leaves out none. Of 5 records, skip 2 gives two
// runs of 2, skip 0 gives one run of 4, and skip 9 keeps all 5.
void CNamedValues::ShareRecords(const void* records, std::size_t count, std::size_t skip,
                                CValueArena* arena) {
    Clear();
    const auto* bytes = static_cast<const char*>(records);
    const std::size_t before = std::min(skip, count);
    const std::size_t after = skip < count ? count - skip - 1 : 0;
    m_count = static_cast<std::uint32_t>(before + after);
    if (m_count == 0) {
        return;
    }
    // A single run is used in place without copying, so the caller's records must stay unchanged
    // for as long as this object shares them.
    if (before == 0 || after == 0) {
        // One run of the kept records: the skipped one, if any, is at either end.
        Share(bytes + (before == 0 && skip < count ? sizeof(SlotRange) : 0), arena);
        return;
    }
    // A record skipped in the middle splits the rest, and the slots must be contiguous, so both
    // runs are joined in arena memory.
    char* const copy = arena->Allocate(m_count * sizeof(SlotRange));
    std::memcpy(copy, bytes, before * sizeof(SlotRange));
    std::memcpy(copy + before * sizeof(SlotRange), bytes + (before + 1) * sizeof(SlotRange),
                after * sizeof(SlotRange));
    Share(copy, arena);
}

// m_count must be set before the call. The slots are read through the parameter because m_shared
// is not set until the end.
void CNamedValues::Share(const char* slots, CValueArena* arena) {
    // Only values get a NUL here; names in shared text are bounded by their length alone. An empty
    // value placed at the end of the text rewrites the string's own NUL.
    char* const text = arena->Text().data();
    for (std::size_t i = 0; i < m_count; ++i) {
        const SlotRange slot = SlotAt(slots, i);
        text[slot.value + slot.valueLength] = '\0'; // the quote that closed the value in the file
    }
    arena->Retain();
    m_arena = arena;
    m_shared = slots;
    m_texts = text;
}

bool CNamedValues::Remove(const CString& name) {
    const CUtf8Name key(name.view());
    const int index = Slot(key.View());
    if (index < 0) {
        return false;
    }
    SetExtras(key.View(), {});
    if (m_arena) {
        // The texts stay where they stand: only the other slots are taken, into the arena.
        if (--m_count == 0) {
            Drop();
            return true;
        }
        const std::size_t at = static_cast<std::size_t>(index) * sizeof(SlotRange);
        const std::size_t size = m_count * sizeof(SlotRange);
        char* const slots = m_arena->Allocate(size);
        std::memcpy(slots, m_shared, at);
        std::memcpy(slots + at, m_shared + at + sizeof(SlotRange), size - at);
        m_shared = slots;
        return true;
    }
    const SlotRange removed = SlotAt(static_cast<std::size_t>(index));
    m_unused += removed.nameLength + removed.valueLength + 2;
    const auto at = m_data.begin() + static_cast<std::ptrdiff_t>(index * sizeof(SlotRange));
    m_data.erase(at, at + sizeof(SlotRange));
    --m_count;
    if (m_count == 0) {
        m_data.clear();
        m_unused = 0;
    }
    return true;
}

void CNamedValues::Clear() {
    Drop();
    m_data.clear();
    m_count = 0;
    m_unused = 0;
    m_extras.reset();
}

CString CNamedValues::NameAt(int index) const {
    return CString::FromUtf8(NameUtf8At(index));
}

CString CNamedValues::ValueAt(int index) const {
    return CString::FromUtf8(ValueUtf8At(index));
}

// The index is not checked here, so callers keep it from 0 to GetCount() - 1.
std::string_view CNamedValues::NameUtf8At(int index) const {
    const SlotRange slot = SlotAt(static_cast<std::size_t>(index));
    return View(slot.name, slot.nameLength);
}

std::string_view CNamedValues::ValueUtf8At(int index) const {
    const SlotRange slot = SlotAt(static_cast<std::size_t>(index));
    return View(slot.value, slot.valueLength);
}

namespace {

// Binary search by the bytes of the name. It relies on m_extras being sorted that way, which
// SetExtras keeps by inserting at the position found here.
template <class Extras> auto LowerBound(Extras& extras, std::string_view name) {
    return std::lower_bound(extras.begin(), extras.end(), name,
                            [](const auto& entry, std::string_view key) {
                                return std::string_view(entry.first) < key;
                            });
}

} // namespace

void CNamedValues::SetExtras(std::string_view name, std::vector<Utf8Pair> extras) {
    if (!m_extras) {
        if (extras.empty()) {
            return;
        }
        m_extras = std::make_unique<ExtrasByName>();
    }
    auto it = LowerBound(*m_extras, name);
    const bool found = it != m_extras->end() && it->first == name;
    if (extras.empty()) {
        if (found) {
            m_extras->erase(it);
        }
    } else if (found) {
        it->second = std::move(extras);
    } else {
        m_extras->emplace(it, std::string(name), std::move(extras));
    }
}

const std::vector<CNamedValues::Utf8Pair>* CNamedValues::Extras(std::string_view name) const {
    if (!m_extras) {
        return nullptr;
    }
    auto it = LowerBound(*m_extras, name);
    return it != m_extras->end() && it->first == name ? &it->second : nullptr;
}

bool operator==(const CNamedValues& a, const CNamedValues& b) {
    static const CNamedValues::ExtrasByName kNone;
    if (a.GetCount() != b.GetCount() ||
        (a.m_extras ? *a.m_extras : kNone) != (b.m_extras ? *b.m_extras : kNone)) {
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
        // Built again from the copied names, so the table matches this object's own m_utf8.
        Index();
    }
    return *this;
}

namespace {

// Known names of one order differ in length or at their ends, and the table has four cells a
// name: that much of a name is hash enough, and cheaper than all of its bytes.
std::uint32_t HashName(std::string_view name) {
    // An empty name has no first or last byte to read.
    if (name.empty()) {
        return 0;
    }
    const std::uint32_t hash = static_cast<std::uint32_t>(name.size()) * 0x9E3779B1u ^
                               static_cast<unsigned char>(name.front()) * 0x85EBCA77u ^
                               static_cast<unsigned char>(name.back()) * 0xC2B2AE3Du;
    // Folds high bits into the low ones, since the table's mask looks only at the low bits.
    return hash ^ (hash >> 15);
}

} // namespace

// Builds an open-addressing table in which a cell holds a name's position plus one and 0 means
// free.
void CNameOrder::Index() {
    m_utf8.clear();
    m_utf8.reserve(m_names.size());
    for (const CString& name : m_names) {
        m_utf8.push_back(name.ToUtf8());
    }
    std::size_t size = 8;
    // Doubling from 8 keeps the size a power of two, so a mask can stand in for a modulo: 5 names
    // need 20 cells and get 32. At most a quarter is filled, so a search reaches a free cell.
    while (size < m_utf8.size() * 4) {
        size *= 2;
    }
    m_cells.assign(m_utf8.empty() ? 0 : size, 0);
    m_repeats = false;
    for (std::size_t i = 0; i < m_utf8.size(); ++i) {
        // Rank searches the table as filled so far, so it finds a name only if an equal one came
        // earlier; otherwise it returns the size.
        if (Rank(m_utf8[i]) < m_utf8.size()) {
            m_repeats = true;
            continue; // a repeated name keeps its first position
        }
        std::size_t cell = HashName(m_utf8[i]) & (m_cells.size() - 1);
        while (m_cells[cell] != 0) {
            cell = (cell + 1) & (m_cells.size() - 1);
        }
        m_cells[cell] = static_cast<std::uint32_t>(i + 1);
    }
}

// Gives the position of the first equal name, or the number of names when there is none, which
// ranks unknown names after the known ones.
std::size_t CNameOrder::Rank(std::string_view name) const {
    if (m_cells.empty()) {
        return m_utf8.size();
    }
    // Walks the same cells that Index probed, wrapping at the end. Cells are not freed one by one,
    // so the first 0 proves that the name is absent.
    for (std::size_t cell = HashName(name) & (m_cells.size() - 1); m_cells[cell] != 0;
         cell = (cell + 1) & (m_cells.size() - 1)) {
        const std::size_t at = m_cells[cell] - 1;
        if (SameText(m_utf8[at], name)) {
            return at;
        }
    }
    return m_utf8.size();
}

} // namespace refhost::model
