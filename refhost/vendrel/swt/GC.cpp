// The recording drawing context and the text-measuring rule.
#include "vendrel/swt/GC.h"

#include "refhost/orvane/WideText.h"

#include <algorithm>

namespace rcp::swt {

namespace {
using orvane::commkit::NextCodePoint;

// Past the basic plane: the emoji blocks and the CJK ideographs of planes 2 and 3.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// A code point is measured once, whether it takes one wchar_t or a surrogate pair.
int CodePointWidth(char32_t c, const Font& font) {
    return IsWide(c) ? font.pixelHeight() : font.pixelHeight() / 2;
}
} // namespace

int GC::charWidth(wchar_t ch, const Font& font) {
    return CodePointWidth(static_cast<char32_t>(ch), font);
}

std::vector<CString> GC::wrapLines(const CString& text, const Font& font, int width) {
    std::vector<CString> lines;
    std::wstring line;
    int lineWidth = 0;
    const std::wstring_view all = text.view();
    for (std::size_t i = 0; i < all.size();) {
        const std::size_t first = i;
        const char32_t ch = NextCodePoint(all, i);
        if (ch == U'\r')
            continue;
        if (ch == U'\n') {
            lines.emplace_back(line);
            line.clear();
            lineWidth = 0;
            continue;
        }
        int w = CodePointWidth(ch, font);
        if (width > 0 && !line.empty() && lineWidth + w > width) {
            lines.emplace_back(line);
            line.clear();
            lineWidth = 0;
        }
        line += all.substr(first, i - first);
        lineWidth += w;
    }
    lines.emplace_back(line);
    return lines;
}

Point GC::textExtent(const CString& text, const Font& font) {
    if (text.IsEmpty())
        return {0, font.pixelHeight()};
    Point size;
    for (const CString& line : wrapLines(text, font, 0)) {
        int w = 0;
        const std::wstring_view units = line.view();
        for (std::size_t i = 0; i < units.size();)
            w += CodePointWidth(NextCodePoint(units, i), font);
        size.x = std::max(size.x, w);
        size.y += font.pixelHeight();
    }
    return size;
}

void GC::fillRectangle(const Rectangle& rect) {
    fillRectangle(rect, m_background);
}

void GC::fillRectangle(const Rectangle& rect, COLORREF colour) {
    GCRecord record;
    record.kind = GCRecord::Kind::FillRectangle;
    record.rect = rect;
    record.colour = colour;
    m_records.push_back(record);
}

void GC::drawLine(int x1, int y1, int x2, int y2) {
    GCRecord record;
    record.kind = GCRecord::Kind::Line;
    record.from = {x1, y1};
    record.to = {x2, y2};
    record.colour = m_foreground;
    m_records.push_back(record);
}

void GC::drawIcon(HICON icon, int x, int y, int width, int height) {
    GCRecord record;
    record.kind = GCRecord::Kind::Icon;
    record.rect = {x, y, width, height};
    record.icon = icon;
    m_records.push_back(record);
}

int GC::drawText(const CString& text, Rectangle& rect, UINT flags) {
    // DT_SINGLELINE overrides DT_WORDBREAK.
    const bool wrap = (flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE);
    std::vector<CString> lines;
    if (flags & DT_SINGLELINE) {
        CString single = text;
        // Line breaks are removed without a space, so the text on both sides is joined.
        single.Replace(L"\r", L"");
        single.Replace(L"\n", L"");
        lines.push_back(single);
    } else {
        lines = wrapLines(text, m_font, wrap ? rect.width : 0);
    }
    int width = 0;
    for (const CString& line : lines)
        width = std::max(width, textExtent(line, m_font).x);
    const int height = static_cast<int>(lines.size()) * m_font.pixelHeight();
    // Measuring changes the caller's rectangle and records nothing; its position is kept.
    if (flags & DT_CALCRECT) {
        rect.width = width;
        rect.height = height;
        return height;
    }
    GCRecord record;
    record.kind = GCRecord::Kind::Text;
    record.rect = rect;
    record.colour = m_foreground;
    record.font = m_font;
    // The record keeps the text as passed in, not the wrapped lines; flags and rectangle go with
    // it.
    record.text = text;
    record.flags = flags;
    m_records.push_back(record);
    return height;
}

} // namespace rcp::swt
