// A font description: face, height and weight.
#pragma once

#include "orvane/CString.h"

namespace rcp::swt {

// A negative height is the character height in pixels (-12: 12 pixels); a positive height is
// the cell height and measures the same way. The screen is 96 dpi, so nothing is scaled.
struct Font {
    CString face = L"MS Shell Dlg";
    int height = -12;
    bool bold = false;

    int pixelHeight() const { return height < 0 ? -height : height; }
    // The system's default GUI font (12-pixel characters, normal weight).
    static Font systemDefault() { return Font{}; }
    friend bool operator==(const Font&, const Font&) = default;
};

} // namespace rcp::swt
