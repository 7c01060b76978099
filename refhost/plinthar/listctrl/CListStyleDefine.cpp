// CListStyleDefine: column lookup by index and by name.
#include "plinthar/listctrl/CListStyleDefine.h"

namespace plinthar::listctrl {

// Finds columns by index or by name. GetColumn holds the range check, so GetColumnName can turn a
// bad index into an empty string.
const CListColumnDefine* CListStyleDefine::GetColumn(int index) const {
    if (index < 0 || index >= GetColumnCount()) {
        return nullptr;
    }
    return &m_columns[static_cast<std::size_t>(index)];
}

CString CListStyleDefine::GetColumnName(int index) const {
    const CListColumnDefine* column = GetColumn(index);
    return column ? column->name : CString();
}

int CListStyleDefine::FindColumn(const CString& name) const {
    for (int i = 0; i < GetColumnCount(); ++i) {
        // Names must match exactly; when two columns share one, the lower index wins.
        if (m_columns[static_cast<std::size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

} // namespace plinthar::listctrl
