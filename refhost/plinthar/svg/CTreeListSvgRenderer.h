// The tree list in the SVG pictures of windows: header, rows with indent, cells as painted.
#pragma once

#include "refhost/vendrel/svg/ISvgControlRenderer.h"

namespace plinthar::listctrl {

// Registered with the window pictures while libplinthar is loaded. The cells come from the
// list's own paint (colours, images, selection), laid out under a classic header; tick cells
// show a tick box.
class CTreeListSvgRenderer : public refhost::svg::ISvgControlRenderer {
public:
    bool RenderControl(const rcp::swt::widgets::Control& control,
                       refhost::svg::CSvgCanvas& canvas) const override;
};

} // namespace plinthar::listctrl
