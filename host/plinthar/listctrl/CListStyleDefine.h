// A named list style: the columns a list shows, in order.
#pragma once

#include "orvane/CString.h"
#include "plinthar/listctrl/CListColumnDefine.h"

#include <vector>

namespace plinthar::listctrl {

class CListStyleDefine {
public:
    CListStyleDefine() = default;
    CListStyleDefine(CString name, std::vector<CListColumnDefine> columns)
        : m_name(std::move(name)), m_columns(std::move(columns)) {}

    const CString& GetName() const { return m_name; }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Null for an index outside the columns.
    const CListColumnDefine* GetColumn(int index) const;
    // Empty for an index outside the columns.
    CString GetColumnName(int index) const;
    // The index of the first column with this name, or -1.
    int FindColumn(const CString& name) const;
    const std::vector<CListColumnDefine>& GetColumns() const { return m_columns; }

private:
    CString m_name;
    std::vector<CListColumnDefine> m_columns;
};

} // namespace plinthar::listctrl
