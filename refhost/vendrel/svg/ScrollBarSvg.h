// The vertical scroll bar of the pictures, for every control that shows a part of its lines.
#pragma once

#include "vendrel/swt/Font.h"
#include "vendrel/swt/Geometry.h"

namespace refhost::svg {

class CSvgCanvas;

inline constexpr int kScrollBarWidth = 16;

// What a scrolled control shows: `count` lines, `inView` of them from `first` on.
struct CScrolledLines {
    int first;
    int inView;
    int count;
};

// Arrows at both ends of `bounds` and the thumb, whose length and place tell which lines are in
// view; nothing when every line is. The element (class "scrollbar") carries data-top,
// data-in-view, data-rows, data-track and data-thumb, so the page scrolls from them. `font`
// is the control's: its arrows are drawn in it at 8 pixels.
void DrawScrollBar(CSvgCanvas& canvas, const rcp::swt::Rectangle& bounds,
                   const CScrolledLines& lines, rcp::swt::Font font);

} // namespace refhost::svg
