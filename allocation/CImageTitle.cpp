// The banner of the apportioning dialogs: icon, bold title and subtitle over the background.
#include "CImageTitle.h"

#include "vendrel/swt/GC.h"
#include "vendrel/swt/GuiStyle.h"

using namespace rcp::swt;

namespace {

// Pixel sizes at 96 dpi; the host's screen is never scaled.
constexpr int kMargin = 12;
// At 96 dpi the icon, with a margin on each side, takes 12 + 32 + 12 = 56 pixels, which is where
// LayOut starts the text.
constexpr int kIconSize = 32;
constexpr int kIconEdgeGap = 6;
constexpr int kStyledFontHeight = -13;
constexpr wchar_t kCrLf[] = L"\r\n";
constexpr wchar_t kLf[] = L"\n";
constexpr wchar_t kBackgroundColour[] = L"background";
constexpr wchar_t kSeparatorColour[] = L"separator";
constexpr wchar_t kTextColour[] = L"text";
constexpr wchar_t kSubTextColour[] = L"text_sub";

// Holds what differs between the two ways of painting: draw passes the style's colours and one
// height for both texts, onPaint the banner's own colours and sizes.
struct BannerLook {
    COLORREF title;
    COLORREF subTitle;
    int titleHeight;
    int subTitleHeight;
};

// Where title and subtitle go: text starts 12 pixels right of the icon (or of the left edge),
// the two share the height half and half unless the subtitle is multi-line, when their
// measured heights are stacked in the middle.
struct BannerLayout {
    Font titleFont;
    Font subTitleFont;
    Rectangle titleBand;
    Rectangle subTitleBand;
};

Font BannerFont(int height, bool bold) {
    Font font = Font::systemDefault();
    font.height = height;
    font.bold = bold;
    return font;
}

// Computed afresh from the banner's current size at each paint, so nothing has to be invalidated
// on a resize. A banner of 500 by 50 with an icon gets left 56 and width 444; without one, left 12
// and width 488.
BannerLayout LayOut(const widgets::ImageTitle& banner, const BannerLook& look) {
    const Point size = banner.getSize();
    const int left = banner.getIcon() ? kMargin + kIconSize + kMargin : kMargin;
    const int width = size.x - left;
    BannerLayout layout{
        BannerFont(look.titleHeight, true), BannerFont(look.subTitleHeight, false), {}, {}};
    // Only the subtitle decides here: with a single-line subtitle, a multi-line title still gets
    // just the upper half.
    if (!banner.isSubTitleMultiLine()) {
        const int half = size.y / 2;
        layout.titleBand = {left, 0, width, half};
        // The subtitle takes the odd pixel, so the bands cover the whole height: 51 splits into 25
        // and 26.
        layout.subTitleBand = {left, half, width, size.y - half};
        return layout;
    }
    // Wrapping is measured with the font and width that are used for drawing later, or the band
    // would not fit its lines. A single-line title counts as one line however long it is, because
    // it is cut and not wrapped.
    const int titleLines =
        banner.isTitleMultiLine()
            ? static_cast<int>(GC::wrapLines(banner.getTitle(), layout.titleFont, width).size())
            : 1;
    const int titleHeight = titleLines * layout.titleFont.pixelHeight();
    const int subTitleHeight =
        static_cast<int>(GC::wrapLines(banner.getSubTitle(), layout.subTitleFont, width).size()) *
        layout.subTitleFont.pixelHeight();
    // With a height of 60, a title of 16 and a subtitle of 32, top is 6, the title covers 6 to 22
    // and the subtitle 22 to 54. Texts taller than the banner give a negative top.
    const int top = (size.y - titleHeight - subTitleHeight) / 2;
    layout.titleBand = {left, top, width, titleHeight};
    layout.subTitleBand = {left, top + titleHeight, width, subTitleHeight};
    return layout;
}

// LayOut reserves the icon's column by the same test, so a banner without an icon has neither a
// picture nor a gap.
void DrawIcon(GC& gc, const widgets::ImageTitle& banner) {
    const HICON icon = banner.getIcon();
    if (!icon) {
        return;
    }
    const int height = banner.getSize().y;
    // In a banner 50 high the icon starts at 9 when centred, at 6 when aligned to the top and at
    // 50 - 6 - 32 = 12 when aligned to the bottom.
    int y = (height - kIconSize) / 2;
    if (banner.getIconAlign() == widgets::ImageTitle::ALIGN_TOP) {
        y = kIconEdgeGap;
    } else if (banner.getIconAlign() == widgets::ImageTitle::ALIGN_BOTTOM) {
        y = height - kIconEdgeGap - kIconSize;
    }
    gc.drawIcon(icon, kMargin, y, kIconSize, kIconSize);
}

// Covers the whole banner, so it has to run before the separator, the icon and the texts. A
// background image takes the place of the colour.
void DrawBackground(GC& gc, const widgets::ImageTitle& banner, COLORREF colour) {
    const Point size = banner.getSize();
    if (banner.getBackgroundImage()) {
        gc.drawIcon(banner.getBackgroundImage(), 0, 0, size.x, size.y);
    } else {
        gc.fillRectangle({0, 0, size.x, size.y}, colour);
    }
}

// DT_VCENTER works only together with DT_SINGLELINE, which also keeps line breaks in the text from
// starting a new line.
constexpr UINT kSingleLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// One text in its band: word-wrapped when multi-line, else centred and cut with an ellipsis.
void DrawWrapped(GC& gc, const CString& text, Rectangle band, bool multiLine) {
    gc.drawText(text, band, multiLine ? DT_WORDBREAK : kSingleLine);
}

// One text in its band, multi-line texts line by line in equal shares of the band.
void DrawLineByLine(GC& gc, const CString& text, const Rectangle& band, bool multiLine) {
    if (!multiLine) {
        Rectangle all = band;
        gc.drawText(text, all, kSingleLine);
        return;
    }
    // Wraps with the font currently set in the GC, so the caller must set the text's font first;
    // DrawTexts does.
    const std::vector<CString> lines = GC::wrapLines(text, gc.getFont(), band.width);
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing leaves no gap between shares and ends the last one at the
        // band's bottom: a height of 50 for three lines gives 0 to 16, 16 to 33 and 33 to 50. With
        // no lines the loop, and so the division, is not reached.
        const int top = band.y + band.height * i / count;
        const int bottom = band.y + band.height * (i + 1) / count;
        Rectangle share{band.x, top, band.width, bottom - top};
        gc.drawText(lines[i], share, kSingleLine);
    }
}

// The part both ways of painting share; drawText decides how a multi-line text fills its band. The
// font is set before each call because DrawLineByLine measures with it.
template <class DrawText>
void DrawTexts(GC& gc, const widgets::ImageTitle& banner, const BannerLook& look,
               DrawText drawText) {
    const BannerLayout layout = LayOut(banner, look);
    gc.setFont(layout.titleFont);
    gc.setForeground(look.title);
    drawText(gc, banner.getTitle(), layout.titleBand, banner.isTitleMultiLine());
    gc.setFont(layout.subTitleFont);
    gc.setForeground(look.subTitle);
    drawText(gc, banner.getSubTitle(), layout.subTitleBand, banner.isSubTitleMultiLine());
}

} // namespace

CImageTitle::CImageTitle(widgets::Composite* parent, int style) : ImageTitle(parent, style) {}

CImageTitle::~CImageTitle() = default;

// Looks at the multi-line flag at the time of the call, so the flag must be set before the text;
// turning it on later does not convert a subtitle already stored.
void CImageTitle::setSubTitle(const CString& subTitle) {
    CString text = subTitle;
    if (isSubTitleMultiLine()) {
        text.Replace(kCrLf, kLf);
    }
    ImageTitle::setSubTitle(text);
}

// The cast is unchecked: this drawer may only be given an ImageTitle. It keeps no state and reads
// everything from the control and the style.
void CImageTitle::MyImageTitleDraw::draw(GC& gc, widgets::Control& control) {
    auto& banner = static_cast<widgets::ImageTitle&>(control);
    const GuiStyle& style = GuiStyle::getDefault();
    const Point size = banner.getSize();
    DrawBackground(gc, banner, style.getColor(kBackgroundColour));
    gc.setForeground(style.getColor(kSeparatorColour));
    gc.drawLine(0, size.y - 1, size.x, size.y - 1);
    DrawIcon(gc, banner);
    DrawTexts(gc, banner,
              {style.getColor(kTextColour), style.getColor(kSubTextColour), kStyledFontHeight,
               kStyledFontHeight},
              DrawWrapped);
}

void CImageTitle::onPaint(GC& gc) {
    const Point size = getSize();
    DrawBackground(gc, *this, hasBackground() ? getBackground() : GetSysColor(COLOR_WINDOW));
    gc.setForeground(GetSysColor(COLOR_BTNSHADOW));
    // The dark line lies directly above the light one, in rows 48 and 49 of a banner 50 high,
    // which gives the etched look.
    gc.drawLine(0, size.y - 2, size.x, size.y - 2);
    gc.setForeground(GetSysColor(COLOR_BTNHIGHLIGHT));
    gc.drawLine(0, size.y - 1, size.x, size.y - 1);
    DrawIcon(gc, *this);
    DrawTexts(gc, *this,
              {getTitleColor(), getSubTitleColor(), getTitleFontSize(), getSubTitleFontSize()},
              DrawLineByLine);
}

std::unique_ptr<ControlDraw> CImageTitle::createControlDraw() {
    return std::make_unique<MyImageTitleDraw>();
}
