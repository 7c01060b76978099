// Classic dialog drawings of the toolkit's controls: labels, buttons, check boxes, fields,
// group boxes, tab folders, tab containers, banners and splitters.
#include "refhost/vendrel/svg/StandardControlSvg.h"

#include "refhost/vendrel/svg/CSvgCanvas.h"
#include "refhost/vendrel/svg/ISvgControlRenderer.h"
#include "vendrel/swt/GC.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"
#include "vendrel/swt/widgets/Group.h"
#include "vendrel/swt/widgets/ImageTitle.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Splitter.h"
#include "vendrel/swt/widgets/Text.h"

#include <algorithm>
#include <string>

namespace refhost::svg {

using rcp::swt::GC;
using rcp::swt::Point;
using rcp::swt::Rectangle;
using rcp::swt::SWT;
namespace widgets = rcp::swt::widgets;

namespace {
// Draws the faces of the toolkit's controls as SVG. StandardSvgRenderers hands out one list of
// static renderers; each derives from CKindSvg, whose RenderControl tests the control's type and
// passes a match to Draw. The Draw methods read the control and write to the canvas in the
// control's own coordinates, keeping no state between calls. The two tab renderers share TabFace,
// OpenTab and DrawTab, while the banner and the fallback replay the calls recorded by a GC. Since
// a type test also accepts derived classes, the order of the list decides which renderer gets a
// control.
constexpr int kTabPadding = 24;
constexpr int kTabIcon = 16;
// The 13-pixel tick box and a gap of 4.
constexpr int kCheckTextLeft = 17;

// Starts at 0, 0 and not at the control's position, because the canvas origin is already the
// control's top-left corner.
Rectangle Area(const widgets::Control& control) {
    const Point size = control.getSize();
    return {0, 0, size.x, size.y};
}

COLORREF TextColour(const widgets::Control& control) {
    return control.hasForeground() ? control.getForeground() : GetSysColor(COLOR_WINDOWTEXT);
}

// Gives a colour in every case, for faces that must be opaque; OwnBackground is the counterpart
// that paints only a colour set on the control.
COLORREF FaceColour(const widgets::Control& control) {
    return control.hasBackground() ? control.getBackground() : GetSysColor(COLOR_BTNFACE);
}

// Without a background of its own the control paints nothing here, so whatever was drawn beneath
// it stays visible.
void OwnBackground(const widgets::Control& control, CSvgCanvas& canvas) {
    if (control.hasBackground())
        canvas.FillRect(Area(control), control.getBackground(), "background");
}

// CENTER is tested first and wins if both bits are set; with neither, the text starts at the left.
UINT Alignment(const widgets::Control& control) {
    if (control.getStyle() & SWT::CENTER)
        return DT_CENTER;
    if (control.getStyle() & SWT::RIGHT)
        return DT_RIGHT;
    return DT_LEFT;
}

// Binds a renderer to the control type T, so a subclass supplies only Draw and gets a reference
// already cast. The cast also succeeds for classes derived from T, which is why a renderer for a
// base class has to come after those for its derived classes.
template <class T> class CKindSvg : public ISvgControlRenderer {
public:
    bool RenderControl(const widgets::Control& control, CSvgCanvas& canvas) const final {
        const auto* typed = dynamic_cast<const T*>(&control);
        if (!typed)
            return false;
        Draw(*typed, canvas);
        return true;
    }

protected:
    virtual void Draw(const T& control, CSvgCanvas& canvas) const = 0;
};

class CShellSvg : public CKindSvg<widgets::Shell> {
    void Draw(const widgets::Shell& shell, CSvgCanvas& canvas) const override {
        // The face is filled even when no background is set, giving the other controls an opaque
        // ground.
        canvas.FillRect(Area(shell), FaceColour(shell), "face");
    }
};

class CLabelSvg : public CKindSvg<widgets::Label> {
    void Draw(const widgets::Label& label, CSvgCanvas& canvas) const override {
        OwnBackground(label, canvas);
        // Wraps to the label's width and starts at the top, since no vertical flag is given; "&"
        // markers become underlines.
        canvas.Text(label.getText(), Area(label), label.getFont(), TextColour(label),
                    DT_WORDBREAK | Alignment(label), true, !label.isEnabled(), "caption");
    }
};

// Covers two looks: a check box, which returns early, and a push button. For the push button the
// order matters: face, frame and edge, caption, then the focus mark on top.
class CButtonSvg : public CKindSvg<widgets::Button> {
    void Draw(const widgets::Button& button, CSvgCanvas& canvas) const override {
        const Rectangle all = Area(button);
        if (button.isCheckBox()) {
            OwnBackground(button, canvas);
            canvas.CheckBox(all, button.getSelection(), button.isEnabled());
            const Rectangle text{kCheckTextLeft, 0, all.width - kCheckTextLeft, all.height};
            canvas.Text(button.getText(), text, button.getFont(), TextColour(button),
                        DT_SINGLELINE | DT_VCENTER, true, !button.isEnabled(), "caption");
            if (button.isFocusControl()) {
                const Point extent = GC::textExtent(button.getText(), button.getFont());
                const int height = extent.y + 2;
                // The mark starts one pixel left of the caption and is capped at the button's
                // right side. For a button 100 wide, text.width is 83, so the cap is 84 and 16 +
                // 84 ends exactly at 100; a wider rectangle would lose its right side to the
                // clipping.
                canvas.FocusRect({kCheckTextLeft - 1, (all.height - height) / 2,
                                  std::min(extent.x + 2, text.width + 1), height});
            }
            return;
        }
        canvas.FillRect(all, FaceColour(button), "face");
        Rectangle edge = all;
        if (button.isDefaultButton()) {
            // Placed at 0.5 with the size reduced by 1, so the black stroke fills the outermost
            // pixels and is not cut in half by the clipping.
            canvas.Empty("rect", {{"class", "default-frame"},
                                  {"x", "0.5"},
                                  {"y", "0.5"},
                                  {"width", CSvgCanvas::Number(std::max(0, all.width - 1))},
                                  {"height", CSvgCanvas::Number(std::max(0, all.height - 1))},
                                  {"fill", "none"},
                                  {"stroke", "#000000"}});
            // The raised edge moves inside the black frame. The caption below still uses the full
            // area, so it does not shift when the button becomes the default.
            edge = {1, 1, all.width - 2, all.height - 2};
        }
        canvas.RaisedEdge(edge);
        canvas.Text(button.getText(), all, button.getFont(), TextColour(button),
                    DT_SINGLELINE | DT_CENTER | DT_VCENTER, true, !button.isEnabled(), "caption");
        // An inset of 4 clears the default frame (1) and the raised edge (2) with a pixel to
        // spare.
        if (button.isFocusControl())
            canvas.FocusRect({4, 4, all.width - 8, all.height - 8});
    }
};

class CTextSvg : public CKindSvg<widgets::Text> {
    void Draw(const widgets::Text& field, CSvgCanvas& canvas) const override {
        const Rectangle all = Area(field);
        COLORREF fill = GetSysColor(COLOR_WINDOW);
        if (field.hasBackground())
            fill = field.getBackground();
        else if (field.isReadOnly() || !field.isEnabled())
            fill = GetSysColor(COLOR_BTNFACE);
        canvas.FillRect(all, fill, "field");
        const bool border = (field.getStyle() & SWT::BORDER) != 0;
        if (border)
            canvas.SunkenEdge(all);
        else if (field.isReadOnly())
            canvas.StaticEdge(all); // so an empty read-only field still shows where it is
        const int inset = border ? 3 : 1;
        const Rectangle text{inset, 0, all.width - 2 * inset, all.height};
        canvas.Text(field.getText(), text, field.getFont(),
                    field.isEnabled() ? TextColour(field) : kGrayText,
                    DT_SINGLELINE | DT_VCENTER | (field.getStyle() & SWT::RIGHT ? DT_RIGHT : 0),
                    false, false, "value");
    }
};

class CGroupSvg : public CKindSvg<widgets::Group> {
    void Draw(const widgets::Group& group, CSvgCanvas& canvas) const override {
        const Rectangle all = Area(group);
        // The frame's top line runs through the middle of the caption: with a 12-pixel font it
        // starts at y 6.
        const int half = group.getFont().pixelHeight() / 2;
        canvas.EtchedFrame({0, half, all.width, all.height - half});
        const Point extent = GC::textExtent(group.getText(), group.getFont());
        // With no caption the frame stays unbroken, so neither the gap nor the text is written.
        if (group.getText().IsEmpty())
            return;
        // Painted over the frame to interrupt its line behind the caption, so it has to follow
        // EtchedFrame and precede the text. The gap begins 2 pixels before the caption at 8. Its
        // width is capped so that it ends at all.width - 2, which leaves the two columns of the
        // frame's right side intact.
        canvas.FillRect({6, 0, std::min(extent.x + 4, all.width - 8), extent.y}, FaceColour(group),
                        "caption-gap");
        canvas.Text(group.getText(), {8, 0, all.width - 10, extent.y}, group.getFont(),
                    TextColour(group), DT_SINGLELINE, true, !group.isEnabled(), "caption");
    }
};

// A tab of a folder or a container: raised on three sides, the selected one larger and joined
// to the pane under it.
struct TabFace {
    // In the coordinates of the folder or container; DrawTab uses only its size, as OpenTab has
    // already moved the origin.
    Rectangle bounds;
    CString title;
    HICON icon = 0;
    bool selected = false;
    COLORREF textColour = 0;
    // True when the tabs hang below the pane, which moves the free edge to the bottom.
    bool bottom = false;
};

// Draws inside the element OpenTab has opened, with the tab's corner at 0, 0. The side towards the
// pane gets no line, so the selected tab can run into the pane.
void DrawTab(CSvgCanvas& canvas, const TabFace& tab, const rcp::swt::Font& font) {
    const Rectangle& r = tab.bounds;
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    canvas.FillRect({0, 0, r.width, r.height}, GetSysColor(COLOR_BTNFACE), "tab-face");
    // The free edge is the top one in highlight, or for tabs below the pane the bottom one in dark
    // shadow.
    const int edgeY = tab.bottom ? r.height - 1 : 0;
    canvas.FillRect({1, edgeY, r.width - 2, 1}, tab.bottom ? kDarkShadow : light);
    // The side lines leave out the first and last row, which makes the corners look rounded.
    canvas.FillRect({0, 1, 1, r.height - 2}, light);
    canvas.FillRect({r.width - 1, 1, 1, r.height - 2}, kDarkShadow);
    canvas.FillRect({r.width - 2, 1, 1, r.height - 2}, GetSysColor(COLOR_BTNSHADOW));
    int left = 0;
    if (tab.icon) {
        canvas.Icon(tab.icon, {6, (r.height - kTabIcon) / 2, kTabIcon, kTabIcon});
        left = kTabIcon + 4;
    }
    // A copy, so that making the selected caption bold does not touch the control's font.
    rcp::swt::Font face = font;
    face.bold = face.bold || tab.selected;
    canvas.Text(tab.title, {left, 0, r.width - left, r.height}, face, tab.textColour,
                DT_SINGLELINE | DT_CENTER | DT_VCENTER, false, false, "caption");
}

// Leaves its element open: the caller draws the tab and then calls Close. The nested svg moves the
// origin to the tab's corner and clips what is drawn to its bounds. The extra attributes go right
// after the class.
void OpenTab(CSvgCanvas& canvas, const TabFace& tab, int index, SvgAttributes extra) {
    SvgAttributes attributes = {{"class", tab.selected ? "tab selected" : "tab"}};
    attributes.insert(attributes.end(), extra.begin(), extra.end());
    attributes.insert(attributes.end(), {{"data-index", CSvgCanvas::Number(index)},
                                         {"data-title", CSvgCanvas::Utf8(tab.title)},
                                         {"data-selected", tab.selected ? "true" : "false"},
                                         {"x", CSvgCanvas::Number(tab.bounds.x)},
                                         {"y", CSvgCanvas::Number(tab.bounds.y)},
                                         {"width", CSvgCanvas::Number(tab.bounds.width)},
                                         {"height", CSvgCanvas::Number(tab.bounds.height)},
                                         {"overflow", "hidden"}});
    canvas.Open("svg", attributes);
}

// For a caption 40 wide with an icon this gives 40 + 24 + 20 = 84. DrawTab then centres the
// caption in the 64 pixels right of the icon's share, which leaves 12 on each side.
int TabWidth(const CString& title, HICON icon, const rcp::swt::Font& font) {
    return GC::textExtent(title, font).x + kTabPadding + (icon ? kTabIcon + 4 : 0);
}

class CTabFolderSvg : public CKindSvg<widgets::CTabFolder> {
    void Draw(const widgets::CTabFolder& folder, CSvgCanvas& canvas) const override {
        OwnBackground(folder, canvas);
        const Rectangle pane = folder.getClientArea();
        const bool bottom = (folder.getStyle() & SWT::BOTTOM) != 0;
        const int strip = widgets::CTabFolder::TAB_STRIP_HEIGHT;
        // The pane's raised border; the selected tab covers its edge where they join.
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const Rectangle frame{pane.x, pane.y, pane.width, pane.height};
        canvas.Open("g", {{"class", "tab-pane-frame"}});
        canvas.FillRect({frame.x, frame.y, frame.width, 1}, light);
        canvas.FillRect({frame.x, frame.y, 1, frame.height}, light);
        canvas.FillRect({frame.x, frame.y + frame.height - 1, frame.width, 1}, kDarkShadow);
        canvas.FillRect({frame.x + frame.width - 1, frame.y, 1, frame.height}, kDarkShadow);
        canvas.Close();
        canvas.Open("g", {{"class", "tab-strip"}});
        // Leaves room for a selected first tab, which reaches 2 pixels further left and so starts
        // at 0.
        int x = 2;
        for (int i = 0; i < folder.getItemCount(); ++i) {
            const widgets::CTabItem* item = folder.getItem(i);
            TabFace tab;
            tab.title = item->getText();
            tab.icon = item->getImage();
            tab.selected = i == folder.getSelectionIndex();
            tab.textColour = TextColour(folder);
            tab.bottom = bottom;
            // Measured in the folder's own font, not the bold one of a selected caption, so the
            // layout does not depend on the selection.
            const int width = TabWidth(tab.title, tab.icon, folder.getFont());
            const int top = bottom ? pane.y + pane.height : 0;
            // The selected tab is 4 pixels wider and lies one row over the pane's border. With the
            // strip below a pane that ends at 200, it starts at 199 and covers the pane's last
            // row. Tabs that are not selected stop at the border and are 2 pixels shorter on the
            // free side.
            tab.bounds = tab.selected
                             ? Rectangle{x - 2, bottom ? top - 1 : top, width + 4, strip + 1}
                             : Rectangle{x, bottom ? top : top + 2, width, strip - 2};
            OpenTab(canvas, tab, i,
                    {{"id", "hwnd-" + CSvgCanvas::Number(static_cast<int>(item->getHandle()))},
                     {"data-kind", CSvgCanvas::Utf8(item->getKindName())},
                     {"data-handle", CSvgCanvas::Number(static_cast<int>(item->getHandle()))}});
            DrawTab(canvas, tab, folder.getFont());
            canvas.Close();
            // Advances by the plain width and not the enlarged one, so selecting a tab does not
            // move its neighbours.
            x += width;
        }
        canvas.Close();
    }
};

class CTabPaneSvg : public CKindSvg<widgets::CTabPaneContainer> {
    void Draw(const widgets::CTabPaneContainer& container, CSvgCanvas& canvas) const override {
        const Rectangle all = Area(container);
        const int header = widgets::CTabPaneContainer::HEADER_HEIGHT;
        OwnBackground(container, canvas);
        canvas.Open("g", {{"class", "pane-header"}});
        canvas.FillRect({0, 0, all.width, header}, GetSysColor(COLOR_BTNFACE), "header-face");
        canvas.FillRect({0, header - 1, all.width, 1}, GetSysColor(COLOR_BTNSHADOW));
        int x = 0;
        for (int i = 0; i < container.GetItemCount(); ++i) {
            const widgets::CTabPaneItem* item = container.getTabItem(i);
            TabFace tab;
            tab.title = item->getTitle();
            tab.selected = i == container.GetSelIndex();
            const COLORREF text = TextColour(container);
            tab.textColour = tab.selected ? container.getTabTheme()->getTabColor(1, text) : text;
            // The container places its header buttons after captions this wide.
            const int width = GC::textExtent(tab.title, container.getFont()).x + kTabPadding;
            tab.bounds =
                tab.selected ? Rectangle{x, 0, width, header} : Rectangle{x, 3, width, header - 4};
            OpenTab(canvas, tab, i, {});
            DrawTab(canvas, tab, container.getFont());
            canvas.Close();
            x += width;
        }
        if (!container.GetHeaderTitle().IsEmpty()) {
            // Between the captions and left buttons, and the first right-aligned button.
            int left = x;
            int right = all.width;
            for (int i = 0; i < container.GetButtonCount(); ++i) {
                const widgets::CTabPaneButton* button = container.GetButtonAt(i);
                const Rectangle b = button->getBounds();
                if (button->IsAlignLeft())
                    left = std::max(left, b.x + b.width);
                else
                    right = std::min(right, b.x);
            }
            rcp::swt::Font bold = container.getFont();
            bold.bold = true;
            canvas.Text(container.GetHeaderTitle(), {left + 8, 0, right - left - 16, header}, bold,
                        TextColour(container), DT_SINGLELINE | DT_VCENTER, false, false,
                        "header-title");
        }
        canvas.Close();
        if (container.getTabTheme()->GetUseStaticEdge()) {
            canvas.StaticEdge(container.getClientArea());
        }
    }
};

// Header buttons are flat until checked, then sunken.
class CPaneButtonSvg : public CKindSvg<widgets::CTabPaneButton> {
    void Draw(const widgets::CTabPaneButton& button, CSvgCanvas& canvas) const override {
        const Rectangle all = Area(button);
        // Both are asked, so a button that is not checkable is drawn flat whatever its check
        // state.
        const bool checked = button.IsCheckable() && button.GetCheck();
        if (checked) {
            canvas.FillRect(all, GetSysColor(COLOR_WINDOW), "face");
            canvas.Open("g", {{"class", "edge-pressed"}});
            canvas.FillRect({0, 0, all.width, 1}, GetSysColor(COLOR_BTNSHADOW));
            canvas.FillRect({0, 0, 1, all.height}, GetSysColor(COLOR_BTNSHADOW));
            canvas.FillRect({0, all.height - 1, all.width, 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
            canvas.FillRect({all.width - 1, 0, 1, all.height}, GetSysColor(COLOR_BTNHIGHLIGHT));
            canvas.Close();
        } else {
            OwnBackground(button, canvas);
        }
        int left = 4;
        // The disabled picture is used only when the button is disabled and has one; otherwise the
        // normal picture stands in.
        const HICON image = button.isEnabled() || !button.GetDisabledImage()
                                ? button.GetImage()
                                : button.GetDisabledImage();
        // Mode 0 leaves out the picture and mode 2 the caption; other modes show both. Without a
        // picture the caption starts at 4, with one at 20 plus the button's spacing.
        if (image && button.GetImageMode() != 0) {
            canvas.Icon(image, {left, (all.height - kTabIcon) / 2, kTabIcon, kTabIcon});
            left += kTabIcon + button.GetSpacing();
        }
        if (button.GetImageMode() != 2)
            canvas.Text(button.getText(), {left, 0, all.width - left, all.height}, button.getFont(),
                        TextColour(button), DT_SINGLELINE | DT_VCENTER, true, !button.isEnabled(),
                        "caption");
    }
};

// The banner as its paint routine draws it: one element per call its GC received.
class CBannerSvg : public CKindSvg<widgets::ImageTitle> {
    void Draw(const widgets::ImageTitle& banner, CSvgCanvas& canvas) const override {
        // A fresh context for each drawing, so its records hold only this banner's calls, and they
        // are replayed in the order they come.
        rcp::swt::GC gc;
        // Painting reads the banner and writes only into the context.
        const_cast<widgets::ImageTitle&>(banner).paint(gc);
        for (const rcp::swt::GCRecord& record : gc.getRecords())
            canvas.Record(record);
    }
};

class CSplitterSvg : public CKindSvg<widgets::Splitter> {
    void Draw(const widgets::Splitter& splitter, CSvgCanvas& canvas) const override {
        OwnBackground(splitter, canvas);
        const Rectangle bar = splitter.getBarBounds();
        // The nested element puts the origin at the bar's corner, so the fills below need only the
        // bar's size; Close at the end matches it.
        canvas.Open("svg", {{"class", "splitter-bar"},
                            {"x", CSvgCanvas::Number(bar.x)},
                            {"y", CSvgCanvas::Number(bar.y)},
                            {"width", CSvgCanvas::Number(bar.width)},
                            {"height", CSvgCanvas::Number(bar.height)}});
        canvas.FillRect({0, 0, bar.width, bar.height}, GetSysColor(COLOR_BTNFACE));
        // The lit and shaded lines run along the bar: left and right for a vertical splitter, top
        // and bottom otherwise.
        if (splitter.getStyle() & SWT::VERTICAL) {
            canvas.FillRect({0, 0, 1, bar.height}, GetSysColor(COLOR_BTNHIGHLIGHT));
            canvas.FillRect({bar.width - 1, 0, 1, bar.height}, GetSysColor(COLOR_BTNSHADOW));
        } else {
            canvas.FillRect({0, 0, bar.width, 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
            canvas.FillRect({0, bar.height - 1, bar.width, 1}, GetSysColor(COLOR_BTNSHADOW));
        }
        canvas.Close();
    }
};

// Draws no more than a background, as the children are drawn by the caller. It matches containers
// that have no renderer earlier in the list.
class CCompositeSvg : public CKindSvg<widgets::Composite> {
    void Draw(const widgets::Composite& composite, CSvgCanvas& canvas) const override {
        OwnBackground(composite, canvas);
    }
};

// Any other control: its own background, then what its paint routine records.
class CPaintedSvg : public CKindSvg<widgets::Control> {
    // The background goes first, so that the recorded drawing lies on top. As T is Control itself,
    // the type test accepts any control.
    void Draw(const widgets::Control& control, CSvgCanvas& canvas) const override {
        OwnBackground(control, canvas);
        rcp::swt::GC gc;
        const_cast<widgets::Control&>(control).paint(gc);
        for (const rcp::swt::GCRecord& record : gc.getRecords())
            canvas.Record(record);
    }
};
} // namespace

// The renderers are static and hold no data, so the pointers stay valid after the call and the
// same list can be handed out each time.
const std::vector<const ISvgControlRenderer*>& StandardSvgRenderers() {
    // Most derived kinds first: a shell, a group or a tab folder is also a composite.
    static const CShellSvg shell;
    static const CLabelSvg label;
    static const CButtonSvg button;
    static const CTextSvg text;
    static const CGroupSvg group;
    static const CTabFolderSvg tabFolder;
    static const CTabPaneSvg tabPane;
    static const CPaneButtonSvg paneButton;
    static const CBannerSvg banner;
    static const CSplitterSvg splitter;
    static const CCompositeSvg composite;
    static const CPaintedSvg painted;
    // This order counts, not that of the declarations above. The composite entry follows the more
    // specific containers, and the painted one must stay last: it accepts any control, so a caller
    // that stops at the first true would not reach an entry behind it.
    static const std::vector<const ISvgControlRenderer*> renderers = {
        &shell,   &label,      &button, &text,     &group,     &tabFolder,
        &tabPane, &paneButton, &banner, &splitter, &composite, &painted};
    return renderers;
}

} // namespace refhost::svg
