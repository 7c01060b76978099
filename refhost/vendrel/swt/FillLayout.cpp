// Fill layout: equal shares in one row or column.
#include "vendrel/swt/layout/FillLayout.h"

#include "vendrel/swt/widgets/Composite.h"

#include <algorithm>

namespace rcp::swt::layout {

// Divides a composite's inner area into equal shares along one axis and gives each child the full
// extent of the other. layout() places the children in list order, whether visible or not.
// computeSize() goes the other way and adds up the children's preferred sizes, the spacing and the
// margins.
void FillLayout::layout(widgets::Composite& composite) {
    const auto& children = composite.getChildren();
    if (children.empty())
        return;
    Rectangle area = innerArea(composite, marginWidth, marginHeight);
    const int count = static_cast<int>(children.size());
    const bool vertical = type == SWT::VERTICAL;
    const int total = (vertical ? area.height : area.width) - spacing * (count - 1);
    // Width 100 with three children and spacing 1 leaves 98, so the share is 32. When spacing
    // exceeds the area, the shares become 0.
    const int share = std::max(0, total) / count;
    int pos = vertical ? area.y : area.x;
    for (int i = 0; i < count; ++i) {
        // The last child takes the rounding remainder, 34 in that example, so the row ends exactly
        // at the edge.
        int extent = i == count - 1 ? std::max(0, total) - share * (count - 1) : share;
        if (vertical)
            children[i]->setBounds(area.x, pos, area.width, extent);
        else
            children[i]->setBounds(pos, area.y, extent, area.height);
        pos += extent + spacing;
    }
}

Point FillLayout::computeSize(const widgets::Composite& composite, int widthHint,
                              int heightHint) const {
    Point size;
    const bool vertical = type == SWT::VERTICAL;
    for (const widgets::Control* child : composite.getChildren()) {
        Point c = child->computeSize();
        if (vertical) {
            size.x = std::max(size.x, c.x);
            size.y += c.y + spacing;
        } else {
            size.x += c.x + spacing;
            size.y = std::max(size.y, c.y);
        }
    }
    // The loop added one spacing per child, one more than there are gaps; with no children there
    // is nothing to take back.
    if (!composite.getChildren().empty())
        (vertical ? size.y : size.x) -= spacing;
    size.x += 2 * marginWidth;
    size.y += 2 * marginHeight;
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

} // namespace rcp::swt::layout
