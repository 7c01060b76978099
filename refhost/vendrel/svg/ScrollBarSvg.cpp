// The scroll bar of lists and the bill tree in the pictures.
#include "refhost/vendrel/svg/ScrollBarSvg.h"

#include "refhost/vendrel/svg/CSvgCanvas.h"

#include <algorithm>

namespace refhost::svg {

namespace {
constexpr int kMinThumb = 12;
constexpr COLORREF kTrackColour = 0x00F0F0F0;
} // namespace

void DrawScrollBar(CSvgCanvas& canvas, const rcp::swt::Rectangle& bounds,
                   const CScrolledLines& lines, rcp::swt::Font font) {
    if (lines.count <= lines.inView) {
        return;
    }
    const int width = bounds.width;
    const int height = bounds.height;
    const int track = std::max(0, height - 2 * width);
    const int thumb = std::min(track, std::max(kMinThumb, track * lines.inView / lines.count));
    const int thumbTop = width + static_cast<int>(static_cast<long long>(track - thumb) *
                                                  lines.first / (lines.count - lines.inView));
    canvas.Open("svg", {{"class", "scrollbar"},
                        {"data-top", CSvgCanvas::Number(lines.first)},
                        {"data-in-view", CSvgCanvas::Number(lines.inView)},
                        {"data-rows", CSvgCanvas::Number(lines.count)},
                        {"data-track", CSvgCanvas::Number(track)},
                        {"data-thumb", CSvgCanvas::Number(thumb)},
                        {"x", CSvgCanvas::Number(bounds.x)},
                        {"y", CSvgCanvas::Number(bounds.y)},
                        {"width", CSvgCanvas::Number(width)},
                        {"height", CSvgCanvas::Number(height)}});
    canvas.FillRect({0, 0, width, height}, kTrackColour, "scroll-track");
    const struct {
        const char* cls;
        int y;
        const wchar_t* glyph;
    } arrows[] = {{"scroll-up", 0, L"▲"}, {"scroll-down", height - width, L"▼"}};
    font.height = -8;
    for (const auto& arrow : arrows) {
        canvas.Open("g", {{"class", arrow.cls}});
        canvas.FillRect({0, arrow.y, width, width}, GetSysColor(COLOR_BTNFACE));
        canvas.RaisedEdge({0, arrow.y, width, width});
        canvas.Text(arrow.glyph, {0, arrow.y, width, width}, font, kDarkShadow,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        canvas.Close();
    }
    canvas.Open("g", {{"class", "scroll-thumb"}});
    canvas.FillRect({0, thumbTop, width, thumb}, GetSysColor(COLOR_BTNFACE));
    canvas.RaisedEdge({0, thumbTop, width, thumb});
    canvas.Close();
    canvas.Close();
}

} // namespace refhost::svg
