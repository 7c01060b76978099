// Window pictures: the frame, then each visible control drawn by the first renderer that takes it.
#include "refhost/vendrel/svg/WindowSvg.h"

#include "orvane/CFileToolkit.h"
#include "refhost/vendrel/svg/CSvgCanvas.h"
#include "refhost/vendrel/svg/ISvgControlRenderer.h"
#include "refhost/vendrel/svg/StandardControlSvg.h"
#include "refhost/vendrel/svg/SvgRendererRegistry.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Shell.h"

#include <string>

namespace refhost::svg {

using rcp::swt::Rectangle;
using rcp::swt::SWT;
namespace widgets = rcp::swt::widgets;

namespace {
// Added on all four sides of the client area: a 300 by 200 client with a title bar gives a picture
// 308 wide and 230 high (4 + 22 + 200 + 4).
constexpr int kBorder = 4;
// The caption bar is drawn one pixel lower than this, 21 high, which leaves a row of the frame's
// face between it and the client area.
constexpr int kCaptionHeight = 22;
constexpr int kCaptionButton = 16;
// Set once on the root element, so text without a family of its own inherits it. A viewer takes
// the first family it has, so the fonts with Chinese glyphs must stand before the generic one.
constexpr const char* kFontFamily =
    "'MS Shell Dlg', 'Microsoft YaHei', SimSun, 'Noto Sans CJK SC', 'Source Han Sans SC', "
    "'WenQuanYi Micro Hei', 'WenQuanYi Zen Hei', 'Droid Sans Fallback', sans-serif";
constexpr const wchar_t* kNotCreatedText = L"(not created)";
// COLORREF keeps red in the low byte. In these two greys the three channels are equal, so the
// order makes no difference.
constexpr COLORREF kInactiveCaptionLeft = 0x00808080;
constexpr COLORREF kInactiveCaptionRight = 0x00C0C0C0;

// The caption buttons a window style asks for, right to left.
struct CaptionButton {
    int styleBit;
    const char* cls;
    // UTF-8 bytes, which is why DrawFrame converts them with FromUtf8 before drawing.
    const char* glyph;
};
// The order decides the place: DrawFrame moves its right edge only for a button it draws, so a
// style bit that is not set leaves no gap.
const CaptionButton kCaptionButtons[] = {
    {SWT::CLOSE, "close-box", "\xC3\x97"},
    {SWT::MAX, "maximize-box", "\xE2\x96\xA1"},
    {SWT::MIN, "minimize-box", "_"},
};

// The bounds are a parameter because the shell is placed inside the drawn frame, not where its own
// getBounds would put it; children are passed their own bounds.
SvgAttributes WidgetAttributes(const widgets::Control& control, const Rectangle& bounds) {
    const int handle = static_cast<int>(control.getHandle());
    SvgAttributes attributes = {{"id", "hwnd-" + CSvgCanvas::Number(handle)},
                                {"class", "widget"},
                                {"data-kind", CSvgCanvas::Utf8(control.getKindName())},
                                {"data-handle", CSvgCanvas::Number(handle)}};
    // An id of 0 counts as no id; AutoUICreate gives 0 to template controls without a positive
    // one.
    if (control.getId() != 0)
        attributes.emplace_back("data-control-id", CSvgCanvas::Number(control.getId()));
    // A nested svg element starts a new origin at x and y, so a child's parent-relative bounds can
    // be used unchanged, and overflow hidden cuts off what reaches past the control.
    attributes.insert(attributes.end(), {{"x", CSvgCanvas::Number(bounds.x)},
                                         {"y", CSvgCanvas::Number(bounds.y)},
                                         {"width", CSvgCanvas::Number(bounds.width)},
                                         {"height", CSvgCanvas::Number(bounds.height)},
                                         {"overflow", "hidden"}});
    if (!control.getText().IsEmpty())
        attributes.emplace_back("data-text", CSvgCanvas::Utf8(control.getText()));
    std::vector<CString> words;
    control.renderState(words);
    if (!words.empty()) {
        // The words become one value, so a ticked default check box gives "checked, default".
        CString joined;
        for (std::size_t i = 0; i < words.size(); ++i)
            joined += (i ? L", " : L"") + words[i];
        attributes.emplace_back("data-state", CSvgCanvas::Utf8(joined));
    }
    // Colours are written only when set on the control itself, so a reader can tell a chosen
    // colour from an inherited or default one.
    if (control.hasForeground())
        attributes.emplace_back("data-foreground", CSvgCanvas::Colour(control.getForeground()));
    if (control.hasBackground())
        attributes.emplace_back("data-background", CSvgCanvas::Colour(control.getBackground()));
    if (!control.isEnabled())
        attributes.emplace_back("data-enabled", "false");
    if (control.isFocusControl())
        attributes.emplace_back("data-focus", "true");
    return attributes;
}

// The first renderer to return true ends the search, so a registered one can replace a standard
// drawing. Nothing is rolled back here: marks a renderer makes before returning false stay under
// those of the next.
void DrawFace(const widgets::Control& control, CSvgCanvas& canvas,
              const std::vector<const ISvgControlRenderer*>& registered) {
    for (const ISvgControlRenderer* renderer : registered) {
        if (renderer->RenderControl(control, canvas))
            return;
    }
    for (const ISvgControlRenderer* renderer : StandardSvgRenderers()) {
        if (renderer->RenderControl(control, canvas))
            return;
    }
}

// The face goes first so that the children lie on top of it, and the element is closed only after
// them so that they nest inside it. The renderer list is handed down, which keeps one selection
// for the whole picture.
void DrawControl(const widgets::Control& control, const Rectangle& bounds, CSvgCanvas& canvas,
                 const std::vector<const ISvgControlRenderer*>& registered) {
    canvas.Open("svg", WidgetAttributes(control, bounds));
    DrawFace(control, canvas, registered);
    if (auto* composite = dynamic_cast<const widgets::Composite*>(&control)) {
        for (const widgets::Control* child : composite->getChildren()) {
            // Skipping a hidden child skips its whole subtree. The control passed in is not
            // tested, so a shell is drawn even while it is hidden.
            if (child->getVisible())
                DrawControl(*child, child->getBounds(), canvas, registered);
        }
    }
    canvas.Close();
}

// Paints the face over the full picture first; the caption and later the client area cover parts
// of it.
void DrawFrame(const widgets::Shell& shell, int width, int height, bool caption,
               CSvgCanvas& canvas) {
    canvas.Open("g", {{"class", "frame"}});
    canvas.FillRect({0, 0, width, height}, GetSysColor(COLOR_BTNFACE), "frame-face");
    canvas.RaisedEdge({0, 0, width, height});
    if (caption) {
        const int captionWidth = width - 2 * kBorder;
        // The fill refers by id to the gradients OpenDocument defines, so the ids in both places
        // must agree.
        canvas.Empty(
            "rect", {{"class", "caption"},
                     {"x", CSvgCanvas::Number(kBorder)},
                     {"y", CSvgCanvas::Number(kBorder)},
                     {"width", CSvgCanvas::Number(captionWidth)},
                     {"height", CSvgCanvas::Number(kCaptionHeight - 1)},
                     {"fill", shell.isOpen() ? "url(#caption-active)" : "url(#caption-inactive)"}});
        rcp::swt::Font font = rcp::swt::Font::systemDefault();
        font.bold = true;
        // Right edge of the free caption space. With a width of 208 the caption spans 4 to 204 and
        // this starts at 202; the first button then begins at 184 and ends at 200, the next begins
        // at 166.
        int right = kBorder + captionWidth - 2;
        for (const CaptionButton& button : kCaptionButtons) {
            if (!(shell.getStyle() & button.styleBit))
                continue;
            right -= kCaptionButton + 2;
            // Centres a box 14 high in the 21 pixel bar: 4 + (21 - 14) / 2 is 7 in whole numbers,
            // leaving 3 pixels above and 4 below.
            const Rectangle box{right, kBorder + (kCaptionHeight - 1 - 14) / 2, kCaptionButton, 14};
            canvas.Open("svg", {{"class", button.cls},
                                {"x", CSvgCanvas::Number(box.x)},
                                {"y", CSvgCanvas::Number(box.y)},
                                {"width", CSvgCanvas::Number(box.width)},
                                {"height", CSvgCanvas::Number(box.height)}});
            canvas.FillRect({0, 0, box.width, box.height}, GetSysColor(COLOR_BTNFACE));
            canvas.RaisedEdge({0, 0, box.width, box.height});
            canvas.Text(CString::FromUtf8(button.glyph), {0, 0, box.width, box.height}, font,
                        GetSysColor(COLOR_WINDOWTEXT), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
            canvas.Close();
        }
        // Drawn after the loop because its width depends on how far the buttons reached. With one
        // button at 184 the title runs from 8 for 174 pixels and ends at 182, two short of the
        // button.
        canvas.Text(shell.getText(),
                    {kBorder + 4, kBorder, right - kBorder - 6, kCaptionHeight - 1}, font,
                    kCaptionText, DT_SINGLELINE | DT_VCENTER, false, false, "title");
    }
    canvas.Close();
}

// The coordinates are fractions of the filled shape's box, so the blend runs from its left edge to
// its right edge at any caption width.
void Gradient(CSvgCanvas& canvas, const char* id, COLORREF left, COLORREF right) {
    canvas.Open("linearGradient", {{"id", id}, {"x1", "0"}, {"y1", "0"}, {"x2", "1"}, {"y2", "0"}});
    canvas.Empty("stop", {{"offset", "0"}, {"stop-color", CSvgCanvas::Colour(left)}});
    canvas.Empty("stop", {{"offset", "1"}, {"stop-color", CSvgCanvas::Colour(right)}});
    canvas.Close();
}

// Leaves the root element open for the caller to draw in; both callers end with Finish. The
// viewBox repeats the size, so one unit is one pixel.
void OpenDocument(CSvgCanvas& canvas, int width, int height, const CString& title) {
    canvas.Open("svg",
                {{"xmlns", "http://www.w3.org/2000/svg"},
                 {"version", "1.1"},
                 {"width", CSvgCanvas::Number(width)},
                 {"height", CSvgCanvas::Number(height)},
                 {"viewBox", "0 0 " + CSvgCanvas::Number(width) + " " + CSvgCanvas::Number(height)},
                 {"font-family", kFontFamily},
                 {"shape-rendering", "crispEdges"}});
    canvas.Open("title", {});
    canvas.Content(title);
    canvas.Close();
    canvas.Open("defs", {});
    // Both gradients are defined every time, since DrawFrame picks between them later by whether
    // the shell is open.
    Gradient(canvas, "caption-active", kCaptionLeft, kCaptionRight);
    Gradient(canvas, "caption-inactive", kInactiveCaptionLeft, kInactiveCaptionRight);
    canvas.Close();
}
} // namespace

// The shell's size is taken as the client area and the frame is added around it. Without a title
// bar the top inset is only the border, so a client 200 high gives a picture 208 high.
std::string RenderWindowSvg(const widgets::Shell& shell) {
    const rcp::swt::Point size = shell.getSize();
    const bool caption = (shell.getStyle() & SWT::TITLE) != 0;
    const int top = kBorder + (caption ? kCaptionHeight : 0);
    const int width = size.x + 2 * kBorder;
    const int height = size.y + top + kBorder;
    CSvgCanvas canvas;
    OpenDocument(canvas, width, height, shell.getText());
    DrawFrame(shell, width, height, caption, canvas);
    // The shell is drawn as the root control just inside the frame, so its position on the screen
    // does not enter the picture. The temporary renderer list lives until this call returns, which
    // covers the whole recursion.
    DrawControl(shell, {kBorder, top, size.x, size.y}, canvas, RegisteredSvgRenderers());
    return canvas.Finish();
}

// Without a shell there is no size to take, so a fixed 200 by 40 picture carries the message as
// both title and text.
std::string RenderWindowSvg(const rcp::application::Window& window) {
    if (const widgets::Shell* shell = window.getShell())
        return RenderWindowSvg(*shell);
    CSvgCanvas canvas;
    OpenDocument(canvas, 200, 40, kNotCreatedText);
    canvas.Text(kNotCreatedText, {0, 0, 200, 40}, rcp::swt::Font::systemDefault(),
                GetSysColor(COLOR_WINDOWTEXT), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    return canvas.Finish();
}

// The picture is complete in memory before the write begins, so drawing never happens with the
// file half written.
bool SaveWindowSvg(const widgets::Shell& shell, const CString& path, CString* error) {
    return orvane::commkit::CFileToolkit::WriteFileAtomic(path, RenderWindowSvg(shell), error);
}

bool SaveWindowSvg(const rcp::application::Window& window, const CString& path, CString* error) {
    return orvane::commkit::CFileToolkit::WriteFileAtomic(path, RenderWindowSvg(window), error);
}

} // namespace refhost::svg
