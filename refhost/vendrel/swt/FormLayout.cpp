// Form layout: sides attached at a percentage of the client area plus an offset.
#include "vendrel/swt/layout/FormLayout.h"

#include "vendrel/swt/widgets/Composite.h"

#include <algorithm>

namespace rcp::swt::layout {

// Places children by attaching their sides at a percentage of the client area plus an offset.
// layout() gets a preferred size from the child and resolves the horizontal and vertical axes
// separately by the same rule. Cloning lets each control keep its own copy of the attachments.
std::unique_ptr<LayoutData> FormData::clone() const {
    return std::make_unique<FormData>(*this);
}

namespace {
// One axis: the start and extent from the two attachments, an origin and a preferred extent.
void Resolve(const FormAttachment& low, const FormAttachment& high, int origin, int extent,
             int preferred, int& start, int& size) {
    // Two attached sides fix the extent and the preferred size is ignored: positions 10 and 90
    // with origin 5 give start 15 and size 80.
    if (low.attached && high.attached) {
        start = origin + low.position(extent);
        size = high.position(extent) - low.position(extent);
    } else if (low.attached) {
        start = origin + low.position(extent);
        size = preferred;
    } else if (high.attached) {
        size = preferred;
        // The far side is fixed and the control extends back from it: position 90, origin 5 and
        // preferred 30 give start 65.
        start = origin + high.position(extent) - preferred;
    } else {
        start = origin;
        size = preferred;
    }
    // Attachments that cross each other would give a negative extent.
    size = std::max(0, size);
}
} // namespace

void FormLayout::layout(widgets::Composite& composite) {
    Rectangle area = innerArea(composite, marginWidth, marginHeight);
    for (widgets::Control* child : composite.getChildren()) {
        auto* data = dynamic_cast<const FormData*>(child->getLayoutData());
        // A child without form data keeps the bounds it has.
        if (!data)
            continue;
        Point preferred = child->computeSize(data->width, data->height);
        Rectangle b;
        Resolve(data->left, data->right, area.x, area.width, preferred.x, b.x, b.width);
        Resolve(data->top, data->bottom, area.y, area.height, preferred.y, b.y, b.height);
        child->setBounds(b);
    }
}

// Measures the children's present bounds rather than their attachments, so the result depends on
// where they were last placed.
Point FormLayout::computeSize(const widgets::Composite& composite, int widthHint,
                              int heightHint) const {
    Point size;
    for (const widgets::Control* child : composite.getChildren()) {
        Rectangle b = child->getBounds();
        size.x = std::max(size.x, b.x + b.width);
        size.y = std::max(size.y, b.y + b.height);
    }
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

} // namespace rcp::swt::layout
