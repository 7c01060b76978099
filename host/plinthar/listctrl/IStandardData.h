// One row of a list: its place in the row tree and its cell values by column tag.
#pragma once

#include "plinthar/listctrl/DataValue.h"

class CString;

namespace plinthar::listctrl {

class IStandardDatas;

class IStandardData {
public:
    virtual ~IStandardData();

    // The row this one hangs under, null for a root row. Not owned.
    virtual IStandardData* GetParent() = 0;
    // The rows under this one; null or empty for a leaf. Owned by the row.
    virtual IStandardDatas* GetChildren() = 0;
    // The value of the cell whose column carries this tag. Asked each time the cell is shown.
    virtual DataValue GetValue(const CString& tag) = 0;
    // The collection that holds this row: the parent's children, null for a root row.
    virtual IStandardDatas* GetBelongDatas();
};

} // namespace plinthar::listctrl
