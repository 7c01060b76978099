// Composites: children, layout and client area.
#include "vendrel/swt/widgets/Composite.h"

#include "vendrel/swt/layout/Layout.h"

#include <algorithm>

namespace rcp::swt::widgets {

// Keeps a list of child controls and arranges them, through a layout object if one is set.
// Resizing leads to layout(), which runs that object first and then layoutChildren, where the tab
// containers place their own contents. Children are not deleted here.
Composite::Composite(Composite* parent, int style) : Control(parent, style) {}

// Children that outlive the composite would otherwise try to remove themselves from a destroyed
// list.
Composite::~Composite() {
    for (Control* child : m_children)
        child->m_parent = nullptr;
}

const wchar_t* Composite::getKindName() const {
    return L"Composite";
}

// Takes ownership and drops the previous layout; null leaves the children where they are.
void Composite::setLayout(std::unique_ptr<layout::Layout> layout) {
    m_layout = std::move(layout);
    this->layout();
}

void Composite::layout() {
    if (m_layout)
        m_layout->layout(*this);
    layoutChildren();
}

Rectangle Composite::getClientArea() const {
    Point size = getSize();
    return {0, 0, size.x, size.y};
}

Point Composite::computeSize(int widthHint, int heightHint) const {
    Point size;
    if (m_layout) {
        size = m_layout->computeSize(*this, widthHint, heightHint);
    } else {
        // Without a layout, the size reaches the furthest child edges: a child at x 10 with width
        // 50 needs 60.
        for (const Control* child : m_children) {
            Rectangle b = child->getBounds();
            size.x = std::max(size.x, b.x + b.width);
            size.y = std::max(size.y, b.y + b.height);
        }
    }
    if (widthHint >= 0)
        size.x = widthHint;
    if (heightHint >= 0)
        size.y = heightHint;
    return size;
}

void Composite::onResized() {
    layout();
}

} // namespace rcp::swt::widgets
