// A static text (or the placeholder of a picture); style LEFT, CENTER or RIGHT aligns the text.
#pragma once

#include "vendrel/swt/widgets/Control.h"

namespace rcp::swt::widgets {

class Label : public Control {
public:
    Label(Composite* parent, int style);
    const wchar_t* getKindName() const override;
    Point computeSize(int widthHint = -1, int heightHint = -1) const override;
};

} // namespace rcp::swt::widgets
