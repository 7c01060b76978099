// One-column grid layout.
#include "vendrel/swt/layout/GridLayout.h"

#include "vendrel/swt/widgets/Composite.h"

#include <algorithm>

namespace rcp::swt::layout {

// Stacks a composite's children in one column, in the order getChildren gives them. layout first
// settles a height for each row, then shares the spare height among the grabbing rows, and last
// aligns each child within its row and sets its bounds. computeSize adds up the same children to
// get the size the column would like. Both read a child's settings through DataOf, and layout
// matches heights to children by index, so the child list must not change between its passes.
std::unique_ptr<LayoutData> GridData::clone() const {
    return std::make_unique<GridData>(*this);
}

namespace {
const GridData kDefaultData;
const GridData& DataOf(const widgets::Control& control) {
    // Missing layout data and data of another type both give a null cast, and the child then gets
    // the defaults.
    auto* data = dynamic_cast<const GridData*>(control.getLayoutData());
    return data ? *data : kDefaultData;
}
} // namespace

void GridLayout::layout(widgets::Composite& composite) {
    const auto& children = composite.getChildren();
    // With no children the gap count below would be -1.
    if (children.empty())
        return;
    Rectangle area = innerArea(composite, marginWidth, marginHeight);

    std::vector<int> heights;
    int used = verticalSpacing * (static_cast<int>(children.size()) - 1);
    int grabbers = 0;
    for (const widgets::Control* child : children) {
        const GridData& data = DataOf(*child);
        int h = data.heightHint >= 0 ? data.heightHint : child->computeSize(data.widthHint).y;
        // Grabbing rows are stored too, to keep the indices in step; the next pass overwrites
        // their height.
        heights.push_back(h);
        if (data.grabExcessVerticalSpace)
            ++grabbers;
        else
            used += h;
    }
    // Grabbing rows share what the fixed rows leave.
    int rest = std::max(0, area.height - used);
    int seen = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!DataOf(*children[i]).grabExcessVerticalSpace)
            continue;
        ++seen;
        // The last grabber takes the rounding remainder: a rest of 100 over three rows gives 33,
        // 33 and 100 - 66 = 34.
        heights[i] = seen == grabbers ? rest - (rest / grabbers) * (grabbers - 1) : rest / grabbers;
    }

    int y = area.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        widgets::Control* child = children[i];
        const GridData& data = DataOf(*child);
        int rowHeight = heights[i];
        Point preferred = child->computeSize(data.widthHint, data.heightHint);
        // Capping at the area's width keeps the offsets below from going negative. A centred child
        // 60 wide in an area of 200 starts 70 in.
        int width = data.horizontalAlignment == GridData::FILL ? area.width
                                                               : std::min(preferred.x, area.width);
        int x = area.x;
        if (data.horizontalAlignment == GridData::CENTER)
            x += (area.width - width) / 2;
        else if (data.horizontalAlignment == GridData::END)
            x += area.width - width;
        // In these cases the child is as tall as its row, so the vertical offsets below come to 0.
        int height = data.verticalAlignment == GridData::FILL || data.grabExcessVerticalSpace ||
                             data.heightHint >= 0
                         ? rowHeight
                         : std::min(preferred.y, rowHeight);
        int top = y;
        if (data.verticalAlignment == GridData::CENTER)
            top += (rowHeight - height) / 2;
        else if (data.verticalAlignment == GridData::END)
            top += rowHeight - height;
        child->setBounds(x, top, width, height);
        y += rowHeight + verticalSpacing;
    }
}

Point GridLayout::computeSize(const widgets::Composite& composite, int widthHint,
                              int heightHint) const {
    Point size;
    for (const widgets::Control* child : composite.getChildren()) {
        const GridData& data = DataOf(*child);
        Point c = child->computeSize(data.widthHint, data.heightHint);
        size.x = std::max(size.x, c.x);
        size.y += c.y + verticalSpacing;
    }
    // The loop adds a gap after each child, so the one after the last is taken off again.
    if (!composite.getChildren().empty())
        size.y -= verticalSpacing;
    size.x += 2 * marginWidth;
    size.y += 2 * marginHeight;
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

} // namespace rcp::swt::layout
