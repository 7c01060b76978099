// Presents the "操作" column of the unconverted-component list as a blue link.
#include "CGsUnConvGWControlStyle.h"

#include "AllocationTexts.h"
#include "orvane/CString.h"

namespace {
// Gives the operation column its link look and leaves the colour and cell kind of other columns to
// the list's own style. COLORREF holds blue in its high byte, so 0xFF0000 is blue, not red.
constexpr COLORREF kLinkBlue = 0xFF0000;
}

bool CGsUnConvGWControlStyle::GetTextColor(const CString& columnName, COLORREF& color) {
    if (columnName != kColumnOperation) {
        return false;
    }
    color = kLinkBlue;
    return true;
}

// The text decides the kind: clearing an operation cell also stops it from being an action cell.
int CGsUnConvGWControlStyle::GetCellKind(int, const CString& columnName, const CString& cellText) {
    if (columnName != kColumnOperation) {
        return plinthar::listctrl::kCellKindDefault;
    }
    return cellText.IsEmpty() ? plinthar::listctrl::kCellKindPlain
                              : plinthar::listctrl::kCellKindAction;
}

int CGsUnConvGWControlStyle::GetCellImage(int, const CString&, const CString&) {
    return -1;
}

int CGsUnConvGWControlStyle::GetEditFlag(int, const CString&) {
    return 0;
}
