// A dialog template read back from a plug-in's resource table, in dialog units.
#pragma once

#include "orvane/CString.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace refhost::resources {

// What a control is, decided by its class name and its style bits (docs/resources.md).
enum class ControlKind {
    Static,
    Edit,
    PushButton,
    DefPushButton,
    CheckBox,
    AutoCheckBox,
    GroupBox,
    Other
};

struct CDialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const CDialogRect&, const CDialogRect&) = default;
};

// Dialog units to pixels with the base units of "MS Shell Dlg" 8 pt (6 x 13); each value on its
// own: x and width as (du*6+2)/4, y and height as (du*13+4)/8, rounded down.
CDialogRect DialogUnitsToPixels(const CDialogRect& units);

struct CDialogControl {
    ControlKind kind = ControlKind::Other;
    int id = -1; // -1: a control without id (IDC_STATIC)
    CString className;
    CString text;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    CDialogRect rect; // dialog units, relative to the client area

    // The widget state the style bits give (docs/resources.md, the style table).
    bool IsVisible() const;
    bool IsEnabled() const;
    bool IsReadOnly() const;
    bool IsRightAligned() const;
    bool HasBorder() const;
    bool IsAutoHScroll() const;
};

struct CDialogTemplate {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    CDialogRect rect; // x, y and the client size, in dialog units
    CString caption;
    CString fontName;
    int fontPointSize = 0;
    int fontWeight = 0;
    bool fontItalic = false;
    int fontCharset = 0;
    std::vector<CDialogControl> controls; // in template order

    // The first control with the id, or null.
    const CDialogControl* FindControl(int id) const;
};

// Reads the stored form. A truncated or foreign entry gives nullopt and, when `error` is
// given, the reason.
std::optional<CDialogTemplate> ParseDialogTemplate(std::span<const unsigned char> bytes,
                                                   std::string* error = nullptr);

} // namespace refhost::resources
