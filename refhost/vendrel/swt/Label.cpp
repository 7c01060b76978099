// Static texts.
#include "vendrel/swt/widgets/Label.h"

#include "vendrel/swt/GC.h"

namespace rcp::swt::widgets {

// Sizes a text control by measuring its text in its own font.
Label::Label(Composite* parent, int style) : Control(parent, style) {}

const wchar_t* Label::getKindName() const {
    return L"Label";
}

Point Label::computeSize(int widthHint, int heightHint) const {
    Point size = GC::textExtent(getText(), getFont());
    // A hint of 0 is taken as a real size; only a negative one asks for the measured extent.
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

} // namespace rcp::swt::widgets
