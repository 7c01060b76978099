// Window and control style bits by name: the one table the compiler and the reader share.
#pragma once

#include <cstdint>
#include <string_view>

namespace refhost::resources {

namespace style {
// Defines each style bit once as a typed constant and pairs the constants with their script
// spelling in kStyleNames, so a name and its number cannot drift apart. A new style needs both a
// constant and a table row; BS_TYPEMASK and WS_EX_NONE have no row and so cannot be found by name.
// The table works from name to value only: DS_MODALFRAME and ES_AUTOHSCROLL are both 0x0080, so a
// number alone does not identify a style.
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
// Two bits, one of them WS_BORDER: compare (style & WS_CAPTION) == WS_CAPTION, since a plain
// non-zero test also accepts a border alone.
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
inline constexpr std::uint32_t DS_SETFONT = 0x0040;
inline constexpr std::uint32_t DS_MODALFRAME = 0x0080;
inline constexpr std::uint32_t DS_FIXEDSYS = 0x0008;
// The zero styles name a default; a bit test against them is never true.
inline constexpr std::uint32_t SS_LEFT = 0x0000;
inline constexpr std::uint32_t ES_LEFT = 0x0000;
inline constexpr std::uint32_t ES_RIGHT = 0x0002;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr std::uint32_t ES_READONLY = 0x0800;
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0000;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr std::uint32_t BS_CHECKBOX = 0x0002;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x0003;
inline constexpr std::uint32_t BS_GROUPBOX = 0x0007;
// Button kinds are numbers, not flags (3 is not "1 and 2"), so mask before comparing: 0x50010003 &
// 0x000F = 3, an automatic check box.
inline constexpr std::uint32_t BS_TYPEMASK = 0x000F;
inline constexpr std::uint32_t WS_EX_NONE = 0;
} // namespace style

struct CStyleName {
    std::string_view name;
    std::uint32_t value;
};

// Every style name a resource script may use.
inline constexpr CStyleName kStyleNames[] = {
    {"WS_CHILD", style::WS_CHILD},
    {"WS_POPUP", style::WS_POPUP},
    {"WS_VISIBLE", style::WS_VISIBLE},
    {"WS_DISABLED", style::WS_DISABLED},
    {"WS_CAPTION", style::WS_CAPTION},
    {"WS_BORDER", style::WS_BORDER},
    {"WS_SYSMENU", style::WS_SYSMENU},
    {"WS_GROUP", style::WS_GROUP},
    {"WS_TABSTOP", style::WS_TABSTOP},
    {"DS_SETFONT", style::DS_SETFONT},
    {"DS_MODALFRAME", style::DS_MODALFRAME},
    {"DS_FIXEDSYS", style::DS_FIXEDSYS},
    {"SS_LEFT", style::SS_LEFT},
    {"ES_LEFT", style::ES_LEFT},
    {"ES_RIGHT", style::ES_RIGHT},
    {"ES_AUTOHSCROLL", style::ES_AUTOHSCROLL},
    {"ES_READONLY", style::ES_READONLY},
    {"BS_PUSHBUTTON", style::BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", style::BS_DEFPUSHBUTTON},
    {"BS_CHECKBOX", style::BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", style::BS_AUTOCHECKBOX},
    {"BS_GROUPBOX", style::BS_GROUPBOX},
};

} // namespace refhost::resources
