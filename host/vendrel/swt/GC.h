// A drawing context that records every call, so drawing code can be tested.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/Font.h"
#include "vendrel/swt/Geometry.h"
#include "vendrel/swt/WinApi.h"

#include <vector>

namespace rcp::swt {

struct GCRecord {
    enum class Kind { FillRectangle, Line, Icon, Text };
    Kind kind = Kind::FillRectangle;
    Rectangle rect;      // fill, icon and text rectangles
    Point from;          // line start
    Point to;            // line end
    COLORREF colour = 0; // fill colour, line colour, text colour
    Font font;           // texts
    CString text;        // texts
    UINT flags = 0;      // texts: DT_* flags
    HICON icon = 0;      // icons
};

class GC {
public:
    void setForeground(COLORREF colour) { m_foreground = colour; }
    COLORREF getForeground() const { return m_foreground; }
    void setBackground(COLORREF colour) { m_background = colour; }
    COLORREF getBackground() const { return m_background; }
    void setFont(const Font& font) { m_font = font; }
    const Font& getFont() const { return m_font; }

    // Fills with the background colour (or the given one).
    void fillRectangle(const Rectangle& rect);
    void fillRectangle(const Rectangle& rect, COLORREF colour);
    // A one-pixel line in the foreground colour.
    void drawLine(int x1, int y1, int x2, int y2);
    // Icons are 32 x 32 unless a size is given.
    void drawIcon(HICON icon, int x, int y, int width = 32, int height = 32);
    // Draws text into rect with DT_* flags, in the current font and foreground colour, and
    // returns the height of the drawn text. With DT_CALCRECT nothing is drawn or recorded and
    // rect's width and height become the measured extent (DT_WORDBREAK wraps at rect's width).
    int drawText(const CString& text, Rectangle& rect, UINT flags);

    // The measuring rule: every character is half the font's pixel height wide (rounded down),
    // CJK characters and full-width forms the full height; each line is one pixel height high.
    Point textExtent(const CString& text) const { return textExtent(text, m_font); }
    static Point textExtent(const CString& text, const Font& font);
    static int charWidth(wchar_t ch, const Font& font);
    // Breaks text into lines at LF (a CR before it is dropped) and, when width > 0, wherever the
    // next character would pass the width.
    static std::vector<CString> wrapLines(const CString& text, const Font& font, int width);

    const std::vector<GCRecord>& getRecords() const { return m_records; }
    void clearRecords() { m_records.clear(); }

private:
    COLORREF m_foreground = 0;
    COLORREF m_background = 0xFFFFFF;
    Font m_font;
    std::vector<GCRecord> m_records;
};

} // namespace rcp::swt
