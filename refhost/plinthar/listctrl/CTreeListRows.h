// The display rows of a tree list: root rows and their expanded descendants, depth first.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plinthar::listctrl {

class IStandardData;

class CTreeListRows {
public:
    // Row trees deeper than this are cut there, so a row that lists itself as its own
    // descendant cannot make the list loop.
    static constexpr int kMaxDepth = 64;

    // Replaces the roots (not owned); every row starts expanded.
    void SetRoots(std::vector<IStandardData*> roots);
    void Clear() { SetRoots({}); }
    // Reads the row trees again (children may have changed).
    void Rebuild();

    int GetCount() const { return static_cast<int>(m_display.size()); }
    // Null outside 0..GetCount()-1.
    IStandardData* GetAt(int index) const;
    int GetDepth(int index) const;
    // The display index of a row, -1 when it is not shown.
    int IndexOf(const IStandardData* row) const;
    const std::vector<IStandardData*>& GetRoots() const { return m_roots; }

    static bool HasChildren(IStandardData* row);
    bool IsExpanded(const IStandardData* row) const { return !m_collapsed.count(row); }
    // Expanding or collapsing rebuilds the display rows.
    void SetExpanded(IStandardData* row, bool expanded);

private:
    struct Entry {
        IStandardData* row;
        int depth;
    };

    std::vector<IStandardData*> m_roots;
    std::vector<Entry> m_display;
    std::unordered_map<const IStandardData*, int> m_index; // first display index of each row
    std::unordered_set<const IStandardData*> m_collapsed;
};

} // namespace plinthar::listctrl
