// CTreeListRows: depth-first walk of the expanded rows, without recursion.
#include "refhost/plinthar/listctrl/CTreeListRows.h"

#include "plinthar/listctrl/IStandardData.h"
#include "plinthar/listctrl/IStandardDatas.h"

namespace plinthar::listctrl {

// Flattens the row trees into a list in display order, with a map from each row back to its index.
// Changing the roots or the expansion rebuilds both from scratch. The set of collapsed rows
// survives a rebuild, but new roots clear it.
void CTreeListRows::SetRoots(std::vector<IStandardData*> roots) {
    m_roots = std::move(roots);
    m_collapsed.clear();
    Rebuild();
}

void CTreeListRows::Rebuild() {
    m_display.clear();
    m_index.clear();
    // Pending rows in reverse order, so the back is the next row to show.
    std::vector<Entry> pending;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it) {
        if (*it) {
            pending.push_back({*it, 0});
        }
    }
    while (!pending.empty()) {
        const Entry entry = pending.back();
        pending.pop_back();
        // The size before the push is this row's index. emplace keeps an existing entry, so a row
        // met twice maps to its first position.
        m_index.emplace(entry.row, static_cast<int>(m_display.size()));
        m_display.push_back(entry);
        // Depth starts at 0, so the deepest rows shown have depth 63. A collapsed row is shown
        // itself, but its children are not read.
        if (entry.depth + 1 >= kMaxDepth || !IsExpanded(entry.row)) {
            continue;
        }
        IStandardDatas* children = entry.row->GetChildren();
        const int count = children ? children->GetCount() : 0;
        // With children A and B, B is pushed first, so A and all its descendants come out before
        // B.
        for (int i = count - 1; i >= 0; --i) {
            if (IStandardData* child = children->GetAt(i)) {
                pending.push_back({child, entry.depth + 1});
            }
        }
    }
}

IStandardData* CTreeListRows::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_display[static_cast<std::size_t>(index)].row;
}

int CTreeListRows::GetDepth(int index) const {
    if (index < 0 || index >= GetCount()) {
        return 0;
    }
    return m_display[static_cast<std::size_t>(index)].depth;
}

int CTreeListRows::IndexOf(const IStandardData* row) const {
    const auto it = m_index.find(row);
    return it == m_index.end() ? -1 : it->second;
}

bool CTreeListRows::HasChildren(IStandardData* row) {
    IStandardDatas* children = row ? row->GetChildren() : nullptr;
    return children && children->GetCount() > 0;
}

void CTreeListRows::SetExpanded(IStandardData* row, bool expanded) {
    if (expanded) {
        m_collapsed.erase(row);
    } else {
        // A row stays in the set while hidden, so it is still collapsed when its parent opens
        // again.
        m_collapsed.insert(row);
    }
    Rebuild();
}

} // namespace plinthar::listctrl
