// The GUI style's named colours and the system colours.
#include "vendrel/swt/GuiStyle.h"

#include <string_view>

namespace rcp::swt {

// Looks up colours from fixed tables, by name for the one shared GuiStyle and by index for the
// system colours.
GuiStyle& GuiStyle::getDefault() {
    static GuiStyle style;
    return style;
}

COLORREF GuiStyle::getColor(const wchar_t* name) const {
    struct Entry {
        const wchar_t* name;
        COLORREF colour;
    };
    static const Entry kColours[] = {
        {L"background", RGB(255, 255, 255)},
        {L"separator", RGB(204, 204, 204)},
        {L"text", RGB(0, 0, 0)},
        {L"text_sub", RGB(102, 102, 102)},
    };
    for (const Entry& entry : kColours) {
        // The null test has to come first, since a wstring_view must not be built from a null
        // pointer.
        if (name && std::wstring_view(name) == entry.name)
            return entry.colour;
    }
    // An unknown name gives 0, the same value as RGB(0, 0, 0), so callers can't tell it from the
    // black of "text".
    return 0;
}

} // namespace rcp::swt

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
        return RGB(0, 0, 0);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    default:
        return 0;
    }
}
