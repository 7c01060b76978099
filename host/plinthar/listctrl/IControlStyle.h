// Cell-by-cell presentation of a list, over what its list style gives.
#pragma once

#include "plinthar/listctrl/CellKind.h"
#include "vendrel/swt/WinApi.h"

class CString;

namespace plinthar::listctrl {

// Set on a list with SetControlStyle. Each hook is asked whenever the cell is shown or
// clicked; columnName is the style's name of the column, cellText what the cell shows.
class IControlStyle {
public:
    virtual ~IControlStyle();

    // True and `color` set: the column's text colour; false leaves the style
    // file's colour, or the list's.
    virtual bool GetTextColor(const CString& columnName, COLORREF& color) = 0;
    // A CellKind code (kCellKindAction, kCellKindPlain, ...); kCellKindDefault leaves the
    // style file's kind.
    virtual int GetCellKind(int row, const CString& columnName, const CString& cellText) = 0;
    // An index into the list's image list shown in front of the text, -1 for none. Used when
    // the list's own GetCellImage gives none.
    virtual int GetCellImage(int row, const CString& columnName, const CString& cellText) = 0;
    // The edit flag of CCustomEdit that typed text must pass in an editable text cell;
    // 0 takes any text.
    virtual int GetEditFlag(int row, const CString& columnName) = 0;
};

} // namespace plinthar::listctrl
