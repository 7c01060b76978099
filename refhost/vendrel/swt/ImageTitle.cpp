// The banner widget and its default drawing.
#include "vendrel/swt/widgets/ImageTitle.h"

#include "vendrel/swt/ControlDraw.h"
#include "vendrel/swt/GC.h"
#include "vendrel/swt/GuiStyle.h"
#include "vendrel/swt/ImageList.h"

namespace rcp::swt::widgets {

namespace {
// Paints a banner with an optional icon, a title, a subtitle and a line along its bottom edge.
// paint picks one of two routes: the draw object made in createWidget when the GUI style is
// enabled, or onPaint, which uses the control's own colours and font sizes. Both end in
// DrawBanner, which takes its colours as one BannerColours value and reads texts, icon and size
// back from the banner. renderState and renderDetails describe the icon and subtitle as text
// instead.
struct BannerColours {
    COLORREF background;
    COLORREF separator;
    COLORREF title;
    COLORREF subTitle;
};

// Icon 12 pixels from the left, text 12 pixels right of it; title and subtitle share the
// height half and half.
void DrawBanner(GC& gc, const ImageTitle& banner, const BannerColours& colours, int titleHeight,
                int subTitleHeight) {
    const Point size = banner.getSize();
    const Rectangle all{0, 0, size.x, size.y};
    // The image is stretched over the whole banner and takes the place of the background fill.
    if (banner.getBackgroundImage())
        gc.drawIcon(banner.getBackgroundImage(), 0, 0, size.x, size.y);
    else
        gc.fillRectangle(all, colours.background);
    gc.setForeground(colours.separator);
    gc.drawLine(0, size.y - 1, size.x, size.y - 1);

    int textLeft = 12;
    if (HICON icon = banner.getIcon()) {
        // Icons are drawn 32 pixels high. In a banner 64 high the centred icon starts at (64 - 32)
        // / 2 = 16, the bottom one at 64 - 6 - 32 = 26.
        int y = (size.y - 32) / 2;
        if (banner.getIconAlign() == ImageTitle::ALIGN_TOP)
            y = 6;
        else if (banner.getIconAlign() == ImageTitle::ALIGN_BOTTOM)
            y = size.y - 6 - 32;
        gc.drawIcon(icon, 12, y);
        // Text starts at 56 beside an icon, and at 12 without one.
        textLeft = 12 + 32 + 12;
    }
    const int half = size.y / 2;
    Font font = Font::systemDefault();
    font.height = titleHeight;
    font.bold = true;
    gc.setFont(font);
    gc.setForeground(colours.title);
    Rectangle titleBand{textLeft, 0, size.x - textLeft, half};
    gc.drawText(banner.getTitle(), titleBand,
                banner.isTitleMultiLine() ? DT_WORDBREAK
                                          : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    font.height = subTitleHeight;
    font.bold = false;
    gc.setFont(font);
    gc.setForeground(colours.subTitle);
    // Taking size.y - half rather than half gives the odd pixel to the subtitle: a height of 61
    // splits into 30 and 31.
    Rectangle subBand{textLeft, half, size.x - textLeft, size.y - half};
    gc.drawText(banner.getSubTitle(), subBand,
                banner.isSubTitleMultiLine() ? DT_WORDBREAK
                                             : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

class DefaultBannerDraw : public ControlDraw {
public:
    void draw(GC& gc, Control& control) override {
        // The cast is unchecked, so this object may only be handed an ImageTitle, as paint does
        // with *this.
        auto& banner = static_cast<ImageTitle&>(control);
        const GuiStyle& style = GuiStyle::getDefault();
        DrawBanner(gc, banner,
                   {style.getColor(L"background"), style.getColor(L"separator"),
                    style.getColor(L"text"), style.getColor(L"text_sub")},
                   -13, -13);
    }
};
} // namespace

ImageTitle::ImageTitle(Composite* parent, int style) : Control(parent, style) {}

ImageTitle::~ImageTitle() = default;

const wchar_t* ImageTitle::getKindName() const {
    return L"ImageTitle";
}

void ImageTitle::createWidget() {
    // A second call must not run the base creation again or replace m_draw.
    if (isCreated())
        return;
    Control::createWidget();
    m_draw = createControlDraw();
}

void ImageTitle::setTitle(const CString& title) {
    m_title = title;
    // The title is also the control's text, so both are set together; the subtitle has only its
    // own field.
    setText(title);
}

void ImageTitle::setSubTitle(const CString& subTitle) {
    m_subTitle = subTitle;
}

void ImageTitle::setIcon(HICON icon) {
    m_icon = icon;
}

void ImageTitle::setBackgroundImage(HICON image) {
    m_backgroundImage = image;
}

void ImageTitle::paint(GC& gc) {
    // m_draw is null until createWidget has run, and painting then falls back to onPaint.
    if (GuiStyle::getDefault().isEnabled() && m_draw)
        m_draw->draw(gc, *this);
    else
        onPaint(gc);
}

void ImageTitle::onPaint(GC& gc) {
    // A background set on the control wins over the system window colour.
    COLORREF background = hasBackground() ? getBackground() : GetSysColor(COLOR_WINDOW);
    DrawBanner(gc, *this, {background, GetSysColor(COLOR_BTNSHADOW), m_titleColor, m_subTitleColor},
               m_titleFontSize, m_subTitleFontSize);
    // The etched separator's highlight half.
    gc.setForeground(GetSysColor(COLOR_BTNHIGHLIGHT));
    Point size = getSize();
    gc.drawLine(0, size.y - 1, size.x, size.y - 1);
}

void ImageTitle::renderState(std::vector<CString>& words) const {
    if (m_icon)
        words.push_back(L"icon=" + GetIconName(m_icon));
}

void ImageTitle::renderDetails(std::vector<CString>& lines) const {
    if (!m_subTitle.IsEmpty())
        lines.push_back(L"subtitle \"" + m_subTitle + L"\"");
}

std::unique_ptr<ControlDraw> ImageTitle::createControlDraw() {
    return std::make_unique<DefaultBannerDraw>();
}

} // namespace rcp::swt::widgets
