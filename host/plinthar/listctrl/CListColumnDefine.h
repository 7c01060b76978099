// One column of a list style.
#pragma once

#include "orvane/CString.h"
#include "plinthar/listctrl/CellKind.h"
#include "vendrel/swt/WinApi.h"

namespace plinthar::listctrl {

struct CListColumnDefine {
    CString name;  // what code calls the column
    CString title; // what the header shows
    CString tag;   // what the rows' GetValue is asked with
    int width = 80;
    CellKind kind = kCellKindPlain;
    bool editable = false;
    bool hasTextColor = false;
    COLORREF textColor = 0; // used when hasTextColor
};

} // namespace plinthar::listctrl
