// The bill tree in the pictures: its lines are its children; here its scroll bar, beside them.
#include "refhost/vendrel/svg/CSvgCanvas.h"
#include "refhost/vendrel/svg/ISvgControlRenderer.h"
#include "refhost/vendrel/svg/ScrollBarSvg.h"
#include "refhost/vendrel/workbench/CBillTreeControl.h"

namespace refhost::svg {

namespace {
class CBillTreeSvg : public ISvgControlRenderer {
public:
    bool RenderControl(const rcp::swt::widgets::Control& control,
                       CSvgCanvas& canvas) const override {
        const auto* tree = dynamic_cast<const workbench::CBillTreeControl*>(&control);
        if (!tree)
            return false;
        const rcp::swt::Point size = tree->getSize();
        if (tree->hasBackground())
            canvas.FillRect({0, 0, size.x, size.y}, tree->getBackground(), "background");
        DrawScrollBar(canvas, {size.x - kScrollBarWidth, 0, kScrollBarWidth, size.y},
                      {tree->GetFirstLine(), tree->GetLinesInView(), tree->GetLineCount()},
                      tree->getFont());
        return true;
    }
};

const CBillTreeSvg kBillTreeSvg;
const CSvgRendererRegistration kBillTreeSvgRegistration(kBillTreeSvg);
} // namespace

} // namespace refhost::svg
