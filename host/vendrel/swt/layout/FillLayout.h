// Children share the client area in one row (HORIZONTAL) or one column (VERTICAL).
#pragma once

#include "vendrel/swt/SWT.h"
#include "vendrel/swt/layout/Layout.h"

namespace rcp::swt::layout {

// Visible children get equal shares; the last one takes the pixels left by rounding. A single
// child fills the whole client area.
class FillLayout : public Layout {
public:
    explicit FillLayout(int type = SWT::HORIZONTAL) : type(type) {}
    void layout(widgets::Composite& composite) override;
    Point computeSize(const widgets::Composite& composite, int widthHint,
                      int heightHint) const override;

    int type;
    int marginWidth = 0;
    int marginHeight = 0;
    int spacing = 0;
};

} // namespace rcp::swt::layout
