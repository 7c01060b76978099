// An SVG document being written: nested elements, escaped text and the classic dialog pieces.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/Font.h"
#include "vendrel/swt/Geometry.h"
#include "vendrel/swt/WinApi.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rcp::swt {
struct GCRecord;
} // namespace rcp::swt

namespace refhost::svg {

using SvgAttributes = std::vector<std::pair<std::string, std::string>>;

// Colours of the classic look that the system colours do not name.
inline constexpr COLORREF kDarkShadow = 0x00404040;
inline constexpr COLORREF kGrayText = 0x00808080;
inline constexpr COLORREF kCaptionLeft = 0x006A240A;
inline constexpr COLORREF kCaptionRight = 0x00F0CAA6;
inline constexpr COLORREF kCaptionText = 0x00FFFFFF;

// Coordinates are those of the innermost open element (widgets open a nested <svg> at their
// bounds, so their drawing starts at 0, 0 and is clipped to them).
class CSvgCanvas {
public:
    // "#RRGGBB" of a COLORREF (0x00BBGGRR).
    static std::string Colour(COLORREF colour);
    // An attribute value of a whole number.
    static std::string Number(int value);
    // UTF-8 of the text; characters XML cannot carry become U+FFFD.
    static std::string Utf8(const CString& text);

    // Attribute values are plain UTF-8; they are escaped here.
    void Open(std::string_view tag, const SvgAttributes& attributes);
    void Close();
    void Empty(std::string_view tag, const SvgAttributes& attributes);
    // Escaped text inside the open element.
    void Content(const CString& text);
    // The document so far, with every open element closed.
    std::string Finish();

    // `cls`, when given, becomes the element's class.
    void FillRect(const rcp::swt::Rectangle& rect, COLORREF colour, std::string_view cls = {});
    // A one-pixel line over the pixels from (x1, y1) up to, not including, (x2, y2).
    void Line(int x1, int y1, int x2, int y2, COLORREF colour, std::string_view cls = {});
    // Two-pixel edges: raised (buttons, tabs), sunken (fields, lists), etched (group frames).
    void RaisedEdge(const rcp::swt::Rectangle& rect);
    void SunkenEdge(const rcp::swt::Rectangle& rect);
    void EtchedFrame(const rcp::swt::Rectangle& rect);
    // The one-pixel static edge: shadow above and left, highlight below and right.
    void StaticEdge(const rcp::swt::Rectangle& rect);
    void FocusRect(const rcp::swt::Rectangle& rect);
    // A 13-pixel tick box centred vertically in rect, starting at its left.
    void CheckBox(const rcp::swt::Rectangle& rect, bool checked, bool enabled);
    // A named picture (the toolkit's icon name) drawn as a small emblem.
    void Icon(HICON icon, const rcp::swt::Rectangle& rect, std::string_view cls = "icon");
    // Text placed by DT_* flags (DT_SINGLELINE, DT_WORDBREAK, DT_CENTER, DT_RIGHT, DT_VCENTER,
    // DT_BOTTOM). With `mnemonic`, "&x" underlines x and "&&" is one "&". Disabled text is
    // embossed.
    void Text(const CString& text, const rcp::swt::Rectangle& box, const rcp::swt::Font& font,
              COLORREF colour, UINT flags, bool mnemonic = false, bool disabled = false,
              std::string_view cls = {});
    // One element for one call a recording GC received.
    void Record(const rcp::swt::GCRecord& record);

private:
    void Indent();
    void TextElement(const CString& text, const rcp::swt::Rectangle& box,
                     const rcp::swt::Font& font, COLORREF colour, UINT flags, bool mnemonic,
                     std::string_view cls);
    std::string m_out;
    std::vector<std::string> m_open;
};

} // namespace refhost::svg
