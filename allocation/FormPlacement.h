// Form data from a table row of attachments: numerator in percent and offset in pixels per side.
#pragma once

#include "vendrel/swt/layout/FormLayout.h"

struct FormSide {
    int numerator;
    int offset;
};

inline rcp::swt::layout::FormData FormPlacement(FormSide top, FormSide bottom, FormSide left,
                                                FormSide right) {
    rcp::swt::layout::FormData data;
    data.top = {top.numerator, top.offset};
    data.bottom = {bottom.numerator, bottom.offset};
    data.left = {left.numerator, left.offset};
    data.right = {right.numerator, right.offset};
    return data;
}
