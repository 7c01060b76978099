// Two panes and a 4-pixel bar; pane 0 takes the ratio.
#include "vendrel/swt/widgets/Splitter.h"

#include "vendrel/swt/SWT.h"

#include <algorithm>

namespace rcp::swt::widgets {

// Divides a client area between two owned panes with a bar between them. getBarBounds() turns the
// percentage into the bar's rectangle, and layoutChildren() fits the panes to either side of it;
// setRatio() clamps the percentage and lays out again. With VERTICAL the panes sit side by side,
// otherwise one above the other.
Splitter::Splitter(Composite* parent, int style) : Composite(parent, style) {
    for (auto& pane : m_panes) {
        pane = std::make_unique<Composite>(this, SWT::NONE);
        pane->createWidget();
    }
}

Splitter::~Splitter() {
    for (auto& pane : m_panes)
        pane.reset();
}

const wchar_t* Splitter::getKindName() const {
    return L"Splitter";
}

Composite* Splitter::getPane(int index) const {
    if (index < 0 || index > 1)
        return nullptr;
    return m_panes[index].get();
}

void Splitter::setRatio(int percent) {
    m_ratio = std::clamp(percent, 0, 100);
    layoutChildren();
}

Rectangle Splitter::getBarBounds() const {
    Rectangle area = getClientArea();
    if (getStyle() & SWT::VERTICAL) {
        int first = area.width * m_ratio / 100;
        // The bar shrinks when the first pane leaves too little room: at width 200 and ratio 99
        // the pane takes 198 and the bar 2, leaving the second pane width 0.
        return {area.x + first, area.y, std::min(BAR_SIZE, area.width - first), area.height};
    }
    int first = area.height * m_ratio / 100;
    return {area.x, area.y + first, area.width, std::min(BAR_SIZE, area.height - first)};
}

void Splitter::layoutChildren() {
    if (!m_panes[0] || !m_panes[1])
        return;
    Rectangle area = getClientArea();
    Rectangle bar = getBarBounds();
    if (getStyle() & SWT::VERTICAL) {
        m_panes[0]->setBounds(area.x, area.y, bar.x - area.x, area.height);
        int start = bar.x + bar.width;
        m_panes[1]->setBounds(start, area.y, area.x + area.width - start, area.height);
        return;
    }
    m_panes[0]->setBounds(area.x, area.y, area.width, bar.y - area.y);
    int start = bar.y + bar.height;
    m_panes[1]->setBounds(area.x, start, area.width, area.y + area.height - start);
}

} // namespace rcp::swt::widgets
