// Layout and layout-data bases: a composite's layout places its children in its client area.
#pragma once

#include "vendrel/swt/Geometry.h"

#include <memory>

namespace rcp::swt::widgets {
class Composite;
} // namespace rcp::swt::widgets

namespace rcp::swt::layout {

class LayoutData {
public:
    virtual ~LayoutData();
    virtual std::unique_ptr<LayoutData> clone() const = 0;
};

// Layouts have no margins or spacing unless they are set.
class Layout {
public:
    virtual ~Layout();
    virtual void layout(widgets::Composite& composite) = 0;
    // The size the composite would like; -1 hints mean none.
    virtual Point computeSize(const widgets::Composite& composite, int widthHint,
                              int heightHint) const = 0;

protected:
    // The composite's client area less the margins (never negative).
    static Rectangle innerArea(const widgets::Composite& composite, int marginWidth,
                               int marginHeight);
};

} // namespace rcp::swt::layout
