// Points and rectangles in pixels.
#pragma once

namespace rcp::swt {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
    // The left and top edges count as inside, the right and bottom do not: x 10 with width 5 takes
    // 10 to 14, and zero width or height contains nothing.
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

} // namespace rcp::swt
