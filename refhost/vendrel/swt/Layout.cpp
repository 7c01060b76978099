// Layout bases.
#include "vendrel/swt/layout/Layout.h"

#include "vendrel/swt/widgets/Composite.h"

#include <algorithm>

namespace rcp::swt::layout {

// Holds the destructors of the layout bases and the step that takes margins off a composite's
// client area.
LayoutData::~LayoutData() = default;
Layout::~Layout() = default;

Rectangle Layout::innerArea(const widgets::Composite& composite, int marginWidth,
                            int marginHeight) {
    Rectangle area = composite.getClientArea();
    area.x += marginWidth;
    area.y += marginHeight;
    // Margins wider than the area give 0 rather than a negative size: 100 - 2 * 60 becomes 0.
    area.width = std::max(0, area.width - 2 * marginWidth);
    area.height = std::max(0, area.height - 2 * marginHeight);
    return area;
}

} // namespace rcp::swt::layout
