// Form layout: each side of a child is attached at a percentage of the client area plus an
// offset in pixels.
#pragma once

#include "vendrel/swt/layout/Layout.h"

namespace rcp::swt::layout {

// An unset attachment (default-constructed) leaves the side to the other side and the
// control's preferred size; with both sides of an axis unset the control starts at 0.
struct FormAttachment {
    FormAttachment() = default;
    FormAttachment(int numerator, int offset = 0)
        : numerator(numerator), offset(offset), attached(true) {}
    int numerator = 0; // percent of the client width or height
    int offset = 0;    // pixels
    bool attached = false;
    // The position inside an extent of the given size: extent * numerator / 100 + offset.
    int position(int extent) const { return extent * numerator / 100 + offset; }
};

class FormData : public LayoutData {
public:
    FormData() = default;
    FormData(int width, int height) : width(width), height(height) {}
    std::unique_ptr<LayoutData> clone() const override;

    FormAttachment top;
    FormAttachment bottom;
    FormAttachment left;
    FormAttachment right;
    int width = -1; // preferred size used when one side is unset; -1: the control's own
    int height = -1;
};

// Children without FormData keep their bounds.
class FormLayout : public Layout {
public:
    void layout(widgets::Composite& composite) override;
    Point computeSize(const widgets::Composite& composite, int widthHint,
                      int heightHint) const override;

    int marginWidth = 0;
    int marginHeight = 0;
};

} // namespace rcp::swt::layout
