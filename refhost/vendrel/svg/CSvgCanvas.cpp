// Writing SVG elements and the classic dialog pieces.
#include "refhost/vendrel/svg/CSvgCanvas.h"

#include "refhost/orvane/Utf8Text.h"
#include "refhost/orvane/WideText.h"
#include "vendrel/swt/GC.h"
#include "vendrel/swt/ImageList.h"

#include <algorithm>

namespace refhost::svg {

using rcp::swt::Font;
using rcp::swt::GC;
using rcp::swt::GCRecord;
using rcp::swt::Rectangle;

namespace {
// Builds an SVG document as one growing UTF-8 string, with a stack of open tag names that supplies
// both the indentation and the end tags. Open pushes a name and Close pops it, so the calls have
// to pair; Finish closes what is left and hands the string over. Shapes, edges and icons go
// through Open and Empty, which escape attribute values, while text passes through Utf8 first.
// TextElement starts its tag with Open but writes the content and end tag by hand, because blanks
// count there. Record turns a recorded drawing call into the same elements.
constexpr int kCheckBoxSize = 13;

// Works on text, so 7 becomes "7.5", the centre of pixel 7; a one-pixel stroke centred there fills
// exactly the span from 7 to 8.
std::string Half(int value) {
    return std::to_string(value) + ".5";
}

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Goes byte by byte, which suits UTF-8: the four escaped characters are ASCII, and their bytes do
// not occur inside a multi-byte sequence. The apostrophe needs no escape because Open puts values
// in double quotes.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// Emblems by icon name; a picture without one shows its initial on a plain tile.
struct Emblem {
    const wchar_t* name;
    COLORREF colour;
    // UTF-8 bytes; Icon converts them with FromUtf8 before writing.
    const char* glyph;
    // True draws a triangle with a black glyph, false a disc with a white one.
    bool triangle;
};
const Emblem kEmblems[] = {
    {L"information", RGB(0, 80, 200), "i", false},
    {L"warning", RGB(240, 190, 0), "!", true},
    {L"error", RGB(200, 0, 0), "\xC3\x97", false},
    {L"question", RGB(0, 80, 200), "?", false},
};

// A line of text with its "&" markers: the shown text and the index of the underlined one.
struct MnemonicLine {
    CString shown;
    int underline = -1;
    int underlineLength = 1;
};
MnemonicLine StripMnemonic(const CString& line) {
    MnemonicLine out;
    for (int i = 0; i < line.GetLength(); ++i) {
        wchar_t ch = line[i];
        if (ch == L'&' && i + 1 < line.GetLength()) {
            ch = line[++i];
            if (ch != L'&' && out.underline < 0)
                out.underline = out.shown.GetLength();
        }
        out.shown += ch;
    }
    // The underlined character is a whole surrogate pair where it takes two wchar_t.
    out.underlineLength =
        orvane::commkit::PartsPair(out.shown.view(), static_cast<std::size_t>(out.underline) + 1)
            ? 2
            : 1;
    return out;
}
} // namespace

// The red byte of a COLORREF is the lowest, so the order is reversed on the way out: 0x006A240A
// becomes "#0A246A".
std::string CSvgCanvas::Colour(COLORREF colour) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "#";
    for (int value : {GetRValue(colour), GetGValue(colour), GetBValue(colour)}) {
        out += kHex[(value >> 4) & 0xF];
        out += kHex[value & 0xF];
    }
    return out;
}

std::string CSvgCanvas::Number(int value) {
    return std::to_string(value);
}

std::string CSvgCanvas::Utf8(const CString& text) {
    // By code point: a surrogate pair is one character, an unpaired half none that XML takes.
    const std::wstring_view units = text.view();
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size();) {
        const char32_t ch = orvane::commkit::NextCodePoint(units, i);
        orvane::commkit::AppendUtf8(out, IsXmlChar(ch) ? ch : 0xFFFD);
    }
    return out;
}

void CSvgCanvas::Indent() {
    m_out.append(m_open.size() * 1, ' ');
}

// Only values are escaped, so the tag and attribute names must already be valid XML names.
void CSvgCanvas::Open(std::string_view tag, const SvgAttributes& attributes) {
    Indent();
    m_out += '<';
    m_out += tag;
    for (const auto& [name, value] : attributes) {
        m_out += ' ' + name + "=\"";
        AppendEscaped(m_out, value);
        m_out += '"';
    }
    m_out += ">\n";
    // Pushed after the start tag is written, so the tag itself sits at the parent's depth and its
    // children one blank deeper.
    m_open.emplace_back(tag);
}

// Without an open element this does nothing. The name is popped before Indent runs, which lines
// the end tag up with its start tag.
void CSvgCanvas::Close() {
    if (m_open.empty())
        return;
    std::string tag = std::move(m_open.back());
    m_open.pop_back();
    Indent();
    m_out += "</" + tag + ">\n";
}

// Reuses Open, then takes back its two effects: the pushed name and the final ">" with its
// newline. The cut of two characters depends on Open ending in exactly those.
void CSvgCanvas::Empty(std::string_view tag, const SvgAttributes& attributes) {
    Open(tag, attributes);
    m_open.pop_back();
    m_out.resize(m_out.size() - 2);
    m_out += "/>\n";
}

// Adds indentation and a newline around the text, so it does not suit elements whose blanks are
// preserved; TextElement writes its content itself for that reason.
void CSvgCanvas::Content(const CString& text) {
    Indent();
    AppendEscaped(m_out, Utf8(text));
    m_out += '\n';
}

// Moves the buffer out, so this has to be the last call on a canvas.
std::string CSvgCanvas::Finish() {
    while (!m_open.empty())
        Close();
    return std::move(m_out);
}

void CSvgCanvas::FillRect(const Rectangle& rect, COLORREF colour, std::string_view cls) {
    SvgAttributes attributes;
    if (!cls.empty())
        attributes.emplace_back("class", cls);
    // SVG does not allow a negative width or height, so a rectangle shrunk below nothing is
    // written with size 0, which shows nothing.
    attributes.insert(attributes.end(), {{"x", Number(rect.x)},
                                         {"y", Number(rect.y)},
                                         {"width", Number(std::max(0, rect.width))},
                                         {"height", Number(std::max(0, rect.height))},
                                         {"fill", Colour(colour)}});
    Empty("rect", attributes);
}

// Only the axis across the line is moved to the pixel centre. From (2, 5) to (10, 5) the line runs
// from x 2 to 10 at y 5.5 and covers pixels 2 to 9 of row 5; shifting x too would spill half a
// pixel past the end. Equal end points give a line of no length.
void CSvgCanvas::Line(int x1, int y1, int x2, int y2, COLORREF colour, std::string_view cls) {
    SvgAttributes attributes;
    if (!cls.empty())
        attributes.emplace_back("class", cls);
    // Pixel centres, so a one-pixel line covers exactly one row or column of pixels.
    if (y1 == y2) {
        attributes.insert(
            attributes.end(),
            {{"x1", Number(x1)}, {"y1", Half(y1)}, {"x2", Number(x2)}, {"y2", Half(y2)}});
    } else if (x1 == x2) {
        attributes.insert(
            attributes.end(),
            {{"x1", Half(x1)}, {"y1", Number(y1)}, {"x2", Half(x2)}, {"y2", Number(y2)}});
    } else {
        attributes.insert(attributes.end(),
                          {{"x1", Half(x1)}, {"y1", Half(y1)}, {"x2", Half(x2)}, {"y2", Half(y2)}});
    }
    attributes.insert(attributes.end(), {{"stroke", Colour(colour)}, {"stroke-width", "1"}});
    Empty("line", attributes);
}

namespace {
// The four one-pixel sides of a rectangle: top and left in one colour, bottom and right in
// the other.
void Sides(CSvgCanvas& canvas, const Rectangle& r, COLORREF topLeft, COLORREF bottomRight) {
    // Inset can leave nothing of a small rectangle, so an empty one draws no sides.
    if (r.width <= 0 || r.height <= 0)
        return;
    canvas.FillRect({r.x, r.y, r.width, 1}, topLeft);
    canvas.FillRect({r.x, r.y, 1, r.height}, topLeft);
    // Drawn after the top and left sides, so the top-right and bottom-left corner pixels take this
    // second colour.
    canvas.FillRect({r.x, r.y + r.height - 1, r.width, 1}, bottomRight);
    canvas.FillRect({r.x + r.width - 1, r.y, 1, r.height}, bottomRight);
}

// The size may come out as zero or less, for instance width 2 inset by 1; Sides skips such a
// rectangle.
Rectangle Inset(const Rectangle& r, int by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}
} // namespace

// Light falls from the top left: the outer ring runs from highlight to dark shadow, and the inner
// ring, one pixel in, from face to shadow.
void CSvgCanvas::RaisedEdge(const Rectangle& rect) {
    Open("g", {{"class", "edge-raised"}});
    Sides(*this, rect, GetSysColor(COLOR_BTNHIGHLIGHT), kDarkShadow);
    Sides(*this, Inset(rect, 1), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
    Close();
}

// The rings of RaisedEdge with light and dark exchanged, so the inside looks lower than its
// surroundings.
void CSvgCanvas::SunkenEdge(const Rectangle& rect) {
    Open("g", {{"class", "edge-sunken"}});
    Sides(*this, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    Sides(*this, Inset(rect, 1), kDarkShadow, GetSysColor(COLOR_BTNFACE));
    Close();
}

void CSvgCanvas::StaticEdge(const Rectangle& rect) {
    Open("g", {{"class", "static-edge"}});
    Sides(*this, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    Close();
}

void CSvgCanvas::EtchedFrame(const Rectangle& rect) {
    Open("g", {{"class", "edge-etched"}});
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The light rectangle is one pixel down and right of the shadow one, and both are one pixel
    // smaller than rect, so together they just fill it: for width 100, light spans columns 1 to 99
    // and shadow 0 to 98. Shadow comes second and wins where the two cross.
    Sides(*this, {rect.x + 1, rect.y + 1, rect.width - 1, rect.height - 1}, light, light);
    Sides(*this, {rect.x, rect.y, rect.width - 1, rect.height - 1}, shadow, shadow);
    Close();
}

// The stroke is centred on its path, so the path runs half a pixel inside rect. With x 4 and width
// 10 it goes from 4.5 to 13.5, and the stroke covers 4 to 14. Dashes of 1,1 give the dotted look.
void CSvgCanvas::FocusRect(const Rectangle& rect) {
    Empty("rect", {{"class", "focus"},
                   {"x", Half(rect.x)},
                   {"y", Half(rect.y)},
                   {"width", Number(std::max(0, rect.width - 1))},
                   {"height", Number(std::max(0, rect.height - 1))},
                   {"fill", "none"},
                   {"stroke", "#000000"},
                   {"stroke-dasharray", "1,1"}});
}

void CSvgCanvas::CheckBox(const Rectangle& rect, bool checked, bool enabled) {
    // In a row 20 pixels high the box starts (20 - 13) / 2 = 3 pixels down.
    const Rectangle box{rect.x, rect.y + (rect.height - kCheckBoxSize) / 2, kCheckBoxSize,
                        kCheckBoxSize};
    Open("g", {{"class", checked ? "tick-box checked" : "tick-box"}});
    FillRect(box, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
    SunkenEdge(box);
    if (checked) {
        // From the box's corner the tick starts at (3, 5), drops to (5.5, 7.5) and rises to (10,
        // 3), which stays within the two-pixel edge on either side of the 13 pixels.
        const int x = box.x + 3;
        const int y = box.y + 5;
        Empty("path", {{"class", "tick"},
                       {"d", "M" + Number(x) + "," + Number(y) + " l2.5,2.5 l4.5,-4.5"},
                       {"fill", "none"},
                       {"stroke", Colour(enabled ? GetSysColor(COLOR_WINDOWTEXT) : kGrayText)},
                       {"stroke-width", "2"}});
    }
    Close();
}

// Draws on a 32 by 32 grid that the viewBox scales to rect, so a 16-pixel icon appears at half
// size. An unknown name gets the plain tile, and an empty name also gets the title "icon" and no
// letter.
void CSvgCanvas::Icon(HICON icon, const Rectangle& rect, std::string_view cls) {
    const CString name = rcp::swt::GetIconName(icon);
    const Emblem* emblem = nullptr;
    for (const Emblem& candidate : kEmblems) {
        if (name == candidate.name)
            emblem = &candidate;
    }
    Open("svg", {{"class", std::string(cls)},
                 {"data-icon", Utf8(name)},
                 {"x", Number(rect.x)},
                 {"y", Number(rect.y)},
                 {"width", Number(rect.width)},
                 {"height", Number(rect.height)},
                 {"viewBox", "0 0 32 32"}});
    Open("title", {});
    Content(name.IsEmpty() ? CString(L"icon") : name);
    Close();
    const COLORREF colour = emblem ? emblem->colour : RGB(70, 110, 160);
    if (emblem && emblem->triangle)
        Empty("path",
              {{"d", "M16,2 L30,29 L2,29 Z"}, {"fill", Colour(colour)}, {"stroke", "#000000"}});
    else if (emblem)
        Empty("circle", {{"cx", "16"},
                         {"cy", "16"},
                         {"r", "14"},
                         {"fill", Colour(colour)},
                         {"stroke", "#FFFFFF"}});
    else
        Empty("rect", {{"x", "2"},
                       {"y", "2"},
                       {"width", "28"},
                       {"height", "28"},
                       {"rx", "5"},
                       {"fill", Colour(colour)}});
    // A name without an emblem is reduced to its first letter, so "folder" shows "F".
    const CString glyph = emblem ? CString::FromUtf8(emblem->glyph) : name.Left(1).MakeUpper();
    Open("text", {{"x", "16"},
                  {"y", "24"},
                  {"font-size", "22"},
                  {"font-weight", "bold"},
                  {"text-anchor", "middle"},
                  {"fill", emblem && emblem->triangle ? "#000000" : "#FFFFFF"}});
    Content(glyph);
    Close();
    Close();
}

// Empty text writes no element at all. Disabled text ignores the given colour and is written
// twice, the relief first so that the grey copy lies on top; only the grey copy carries cls.
void CSvgCanvas::Text(const CString& text, const Rectangle& box, const Font& font, COLORREF colour,
                      UINT flags, bool mnemonic, bool disabled, std::string_view cls) {
    if (text.IsEmpty())
        return;
    if (disabled) {
        // The classic grey text with its white relief one pixel below and right.
        TextElement(text, {box.x + 1, box.y + 1, box.width, box.height}, font,
                    GetSysColor(COLOR_BTNHIGHLIGHT), flags, mnemonic, "relief");
        TextElement(text, box, font, kGrayText, flags, mnemonic, cls);
        return;
    }
    TextElement(text, box, font, colour, flags, mnemonic, cls);
}

void CSvgCanvas::TextElement(const CString& text, const Rectangle& box, const Font& font,
                             COLORREF colour, UINT flags, bool mnemonic, std::string_view cls) {
    std::vector<CString> lines;
    if (flags & DT_SINGLELINE) {
        CString one = text;
        one.Replace(L"\r\n", L" ");
        one.Replace(L'\n', L' ');
        one.Replace(L'\r', L' ');
        // A text too wide for its box ends in "…" where the drawing asks for it, so it never
        // runs past the box; the mark is given a full character, as CJK fonts draw it.
        if ((flags & DT_END_ELLIPSIS) && GC::textExtent(one, font).x > box.width) {
            while (!one.IsEmpty() && GC::textExtent(one, font).x + font.pixelHeight() > box.width) {
                one = one.Left(one.GetLength() - 1);
            }
            one += L"…";
        }
        lines.push_back(one);
    } else {
        lines = GC::wrapLines(text, font, (flags & DT_WORDBREAK) ? box.width : 0);
    }
    const int lineHeight = std::max(1, font.pixelHeight());
    const int total = lineHeight * static_cast<int>(lines.size());
    int top = box.y;
    if (flags & DT_VCENTER)
        top = box.y + (box.height - total) / 2;
    else if (flags & DT_BOTTOM)
        top = box.y + box.height - total;
    int x = box.x;
    const char* anchor = "start";
    if (flags & DT_CENTER) {
        x = box.x + box.width / 2;
        anchor = "middle";
    } else if (flags & DT_RIGHT) {
        x = box.x + box.width;
        anchor = "end";
    }
    // The baseline sits a sixth of the character height above the line's bottom.
    auto baseline = [&](std::size_t line) {
        return top + static_cast<int>(line) * lineHeight + lineHeight - lineHeight / 6;
    };
    SvgAttributes attributes;
    if (!cls.empty())
        attributes.emplace_back("class", cls);
    attributes.insert(
        attributes.end(),
        {{"x", Number(x)}, {"y", Number(baseline(0))}, {"font-size", Number(lineHeight)}});
    if (font.bold)
        attributes.emplace_back("font-weight", "bold");
    attributes.insert(
        attributes.end(),
        {{"fill", Colour(colour)}, {"text-anchor", anchor}, {"xml:space", "preserve"}});
    Open("text", attributes);
    m_out.pop_back(); // text content follows on the same line: blanks inside <text> show
    for (std::size_t i = 0; i < lines.size(); ++i) {
        MnemonicLine line = mnemonic ? StripMnemonic(lines[i]) : MnemonicLine{lines[i]};
        const bool tspan = lines.size() > 1;
        if (tspan)
            m_out += "<tspan x=\"" + Number(x) + "\" y=\"" + Number(baseline(i)) + "\">";
        if (line.underline < 0) {
            AppendEscaped(m_out, Utf8(line.shown));
        } else {
            AppendEscaped(m_out, Utf8(line.shown.Left(line.underline)));
            m_out += "<tspan text-decoration=\"underline\">";
            AppendEscaped(m_out, Utf8(line.shown.Mid(line.underline, line.underlineLength)));
            m_out += "</tspan>";
            AppendEscaped(m_out, Utf8(line.shown.Mid(line.underline + line.underlineLength)));
        }
        if (tspan)
            m_out += "</tspan>";
    }
    m_open.pop_back();
    m_out += "</text>\n";
}

// Text goes straight to TextElement with markers off, so a recorded "&" is shown as it is. A kind
// without a case writes nothing.
void CSvgCanvas::Record(const GCRecord& record) {
    switch (record.kind) {
    case GCRecord::Kind::FillRectangle:
        FillRect(record.rect, record.colour, "gc-fill");
        break;
    case GCRecord::Kind::Line:
        Line(record.from.x, record.from.y, record.to.x, record.to.y, record.colour, "gc-line");
        break;
    case GCRecord::Kind::Icon:
        Icon(record.icon, record.rect, "gc-icon");
        break;
    case GCRecord::Kind::Text:
        // An empty text is still one call: it keeps its element, with nothing in it.
        if (record.text.IsEmpty())
            Empty(
                "text",
                {{"class", "gc-text"}, {"x", Number(record.rect.x)}, {"y", Number(record.rect.y)}});
        else
            TextElement(record.text, record.rect, record.font, record.colour, record.flags, false,
                        "gc-text");
        break;
    }
}

} // namespace refhost::svg
