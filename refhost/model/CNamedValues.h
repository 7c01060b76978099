// Ordered name/text pairs: the one store behind attributes, parameters and record values.
#pragma once

#include "orvane/CString.h"
#include "refhost/model/CFileBytes.h"
#include "refhost/model/SameText.h"
#include "refhost/model/UninitializedAllocator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace refhost::model {

// Memory for the stores of one file read: handed out in order from large blocks and given
// back whole when the last store using it is gone, so reading a project allocates per block,
// not per element. Counted plainly: the model is used from one thread.
class CValueArena {
public:
    // A new arena held once by the caller (Release gives that hold back).
    static CValueArena* Make() { return new CValueArena(); }
    CValueArena(const CValueArena&) = delete;
    CValueArena& operator=(const CValueArena&) = delete;

    char* Allocate(std::size_t bytes);
    // The text a file was read from, which stores may point into (ShareUtf8) instead of copying.
    CFileBytes& Text() { return m_text; }
    // Keeps `held` as long as the arena: what stores point into besides its blocks and text.
    void Keep(std::shared_ptr<void> held) { m_kept.push_back(std::move(held)); }
    void Retain() { ++m_holds; }
    void Release() {
        if (--m_holds == 0) {
            delete this;
        }
    }

private:
    CValueArena() = default;
    ~CValueArena() = default;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    CFileBytes m_text;
    std::vector<std::shared_ptr<void>> m_kept;
    char* m_next = nullptr;
    std::size_t m_left = 0;
    std::size_t m_holds = 1;
};

// A wide name as the UTF-8 a store holds it in (what CString::ToUtf8 gives), made on the stack
// for a name as short as attribute names are: a lookup by a wide name allocates nothing.
class CUtf8Name {
public:
    explicit CUtf8Name(std::wstring_view name);
    CUtf8Name(const CUtf8Name&) = delete;
    CUtf8Name& operator=(const CUtf8Name&) = delete;
    std::string_view View() const { return m_view; }

private:
    char m_bytes[96];
    std::string m_long; // a longer name, or one ToUtf8 mends
    std::string_view m_view;
};

// Keeps the order of insertion; setting an existing name changes its value in place. Names and
// values are held as the UTF-8 a file spells them (well-formed, as CString writes it) in one
// buffer per store, and decoded only when asked for, so a large project costs about its file.
class CNamedValues {
public:
    using Utf8Pair = std::pair<std::string, std::string>;

    CNamedValues() = default;
    CNamedValues(const CNamedValues& other);
    CNamedValues(CNamedValues&& other) noexcept;
    CNamedValues& operator=(const CNamedValues& other);
    CNamedValues& operator=(CNamedValues&& other) noexcept;
    ~CNamedValues() {
        if (m_arena) {
            m_arena->Release();
        }
    }

    // Wide names are compared as the UTF-8 they convert to; the `const wchar_t*` forms save
    // making a CString of a literal.
    bool Has(const CString& name) const { return HasWide(name.view()); }
    bool Has(const wchar_t* name) const { return HasWide(std::wstring_view(name)); }
    CString Get(const CString& name, const CString& defaultValue = CString()) const {
        return GetWide(name.view(), defaultValue);
    }
    CString Get(const wchar_t* name, const CString& defaultValue = CString()) const {
        return GetWide(std::wstring_view(name), defaultValue);
    }
    // False (and `value` unchanged) when absent.
    bool Find(const CString& name, CString& value) const { return FindWide(name.view(), value); }
    bool Find(const wchar_t* name, CString& value) const {
        return FindWide(std::wstring_view(name), value);
    }
    void Set(const CString& name, const CString& value);
    bool Remove(const CString& name);
    void Clear();

    int GetCount() const { return static_cast<int>(m_count); }
    CString NameAt(int index) const;
    CString ValueAt(int index) const;

    // The held UTF-8 (no copy): a value's view stays valid until the store changes.
    std::string_view NameUtf8At(int index) const;
    std::string_view ValueUtf8At(int index) const;
    // False when absent; the value's data is followed by a NUL.
    bool FindUtf8(std::string_view name, std::string_view& value) const;
    // Sets from UTF-8 that IsWellFormedUtf8 accepts (the reader's texts, after checking); the
    // texts are not views into this store.
    void SetUtf8(std::string_view name, std::string_view value);
    // Appends a name the store does not hold yet, without looking it up.
    void AppendUtf8(std::string_view name, std::string_view value);
    // Replaces the content by these pairs, whose names are distinct, in one allocation (from
    // `arena` when given: the store then shares it until it first changes).
    void AssignUtf8(const std::vector<std::pair<std::string_view, std::string_view>>& pairs,
                    CValueArena* arena = nullptr);
    // The same with texts that stand in `arena`'s Text already, each value followed by a byte
    // nothing else reads (it becomes the NUL): only the slots are allocated, from the arena.
    void ShareUtf8(const std::vector<std::pair<std::string_view, std::string_view>>& pairs,
                   CValueArena* arena);
    // The same from `count` records of where each name and value stand in the arena's Text (four
    // 32-bit numbers: name offset and length, value offset and length), but the one at `skip`.
    // The arena keeps the records too (CValueArena::Keep), so a store whose records are a run of
    // them points at them instead of copying.
    void ShareRecords(const void* records, std::size_t count, std::size_t skip, CValueArena* arena);

    // Further attributes of the element a value was read from (a name/value child), kept so
    // that saving writes them back.
    void SetExtras(std::string_view name, std::vector<Utf8Pair> extras);
    const std::vector<Utf8Pair>* Extras(std::string_view name) const;

    // Reorders the pairs: those with the smaller rank first, equal ranks in their order.
    template <class RankOf> void SortBy(RankOf rankOf);

    friend bool operator==(const CNamedValues& a, const CNamedValues& b);

private:
    struct SlotRange {
        std::uint32_t name;
        std::uint32_t nameLength;
        std::uint32_t value;
        std::uint32_t valueLength;
    };
    bool HasWide(std::wstring_view name) const { return Slot(CUtf8Name(name).View()) >= 0; }
    CString GetWide(std::wstring_view name, const CString& defaultValue) const;
    bool FindWide(std::wstring_view name, CString& value) const;
    int Slot(std::string_view name) const;
    // The slots: the store's own bytes, or a block of an arena. Texts follow the own slots;
    // shared ones stand where m_texts says.
    const char* Data() const { return m_arena ? m_shared : m_data.data(); }
    // Takes the shared slots and texts into bytes of the store's own, before a change.
    void Own();
    void Drop();
    // Holds `m_count` slots at `slots` whose texts stand in `arena`'s Text, each value ended by
    // a NUL written there.
    void Share(const char* slots, CValueArena* arena);
    static SlotRange SlotAt(const char* slots, std::size_t index) {
        SlotRange slot;
        std::memcpy(&slot, slots + index * sizeof(SlotRange), sizeof slot);
        return slot;
    }
    SlotRange SlotAt(std::size_t index) const { return SlotAt(Data(), index); }
    void SetSlot(std::size_t index, const SlotRange& slot) {
        std::memcpy(m_data.data() + index * sizeof(SlotRange), &slot, sizeof slot);
    }
    // Texts start after the slots; their offsets count from there.
    const char* Texts() const {
        return m_arena ? m_texts : m_data.data() + m_count * sizeof(SlotRange);
    }
    std::string_view View(std::uint32_t offset, std::uint32_t length) const {
        return std::string_view(Texts() + offset, length);
    }
    std::uint32_t TextsSize() const {
        return static_cast<std::uint32_t>(m_data.size() - m_count * sizeof(SlotRange));
    }
    std::uint32_t Store(std::string_view text);
    void StoreValue(std::size_t index, std::string_view value);
    void Compact();

    // One allocation per store: the slots, then every text NUL-terminated.
    using Bytes = std::vector<char, CUninitializedAllocator<char>>;
    Bytes m_data;
    CValueArena* m_arena = nullptr; // held while m_shared points into it
    const char* m_shared = nullptr;
    const char* m_texts = nullptr;
    std::uint32_t m_count = 0;
    std::uint32_t m_unused = 0; // bytes of texts no slot points to any more
    // By name; rare, so a store without any spends one pointer on them.
    using ExtrasByName = std::vector<std::pair<std::string, std::vector<Utf8Pair>>>;
    std::unique_ptr<ExtrasByName> m_extras;
};

template <class RankOf> void CNamedValues::SortBy(RankOf rankOf) {
    // Most stores are read in their order already: that is told without allocating.
    std::size_t previous = 0;
    std::size_t i = 0;
    for (; i < m_count; ++i) {
        const SlotRange slot = SlotAt(i);
        const std::size_t rank = rankOf(View(slot.name, slot.nameLength));
        if (rank < previous) {
            break;
        }
        previous = rank;
    }
    if (i == m_count) {
        return;
    }
    Own();
    std::vector<std::pair<std::size_t, SlotRange>> ranked;
    ranked.reserve(m_count);
    for (i = 0; i < m_count; ++i) {
        const SlotRange slot = SlotAt(i);
        ranked.emplace_back(rankOf(View(slot.name, slot.nameLength)), slot);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        SetSlot(i, ranked[i].second);
    }
}

// A fixed order of known names, the canonical order of an element's attributes.
class CNameOrder {
public:
    CNameOrder() = default;
    explicit CNameOrder(const std::vector<CString>& names);
    CNameOrder(const CNameOrder& other) : CNameOrder(other.m_names) {}
    CNameOrder& operator=(const CNameOrder& other);
    // The position of `name`, or the count of known names for an unknown one.
    std::size_t Rank(std::string_view name) const;
    // The same, trying the name at `hint` first: names read in their order take one compare.
    std::size_t Rank(std::string_view name, std::size_t hint) const {
        return !m_repeats && hint < m_utf8.size() && SameText(m_utf8[hint], name) ? hint
                                                                                  : Rank(name);
    }
    std::size_t Rank(const CString& name) const { return Rank(name.ToUtf8()); }
    const std::vector<CString>& Names() const { return m_names; }

private:
    void Index();

    std::vector<CString> m_names;
    std::vector<std::string> m_utf8;
    // Open addressing by name hash: 1 + the position of a name, 0 for a free cell.
    std::vector<std::uint32_t> m_cells;
    bool m_repeats = false; // a name stands twice (the first position counts)
};

} // namespace refhost::model
