// Presents the "操作" column of the unconverted-component list as a blue link.
#pragma once

#include "plinthar/listctrl/IControlStyle.h"

class CGsUnConvGWControlStyle : public plinthar::listctrl::IControlStyle {
public:
    bool GetTextColor(const CString& columnName, COLORREF& color) override;
    // An action cell while it has text, plain text when empty; other columns keep the style's.
    int GetCellKind(int row, const CString& columnName, const CString& cellText) override;
    int GetCellImage(int row, const CString& columnName, const CString& cellText) override;
    int GetEditFlag(int row, const CString& columnName) override;
};
