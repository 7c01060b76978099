// The title dialog base and its banner: layout, defaults, setters and the recorded drawing.
#include "CImageTitle.h"
#include "CMyTitleDialogImpl.h"
#include "vendrel/swt/GC.h"
#include "vendrel/swt/GuiStyle.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Shell.h"

#include <gtest/gtest.h>

using namespace rcp::swt;
using GCKind = GCRecord::Kind;

namespace {

// The smallest concrete title dialog: its area stays empty.
class CPlainTitleDialog : public CMyTitleDialogImpl {
public:
    CPlainTitleDialog() : CMyTitleDialogImpl(nullptr) {}
    widgets::Composite* area = nullptr;

protected:
    // Keeps the composite that the base hands over during create(), so that a test can check where
    // the base placed it. It is null until then.
    void createDialogArea(widgets::Composite* parent) override { area = parent; }
};

// Copies the records of one kind in the order they were drawn, so that a test can index icons,
// lines or texts without counting what was drawn between them.
std::vector<GCRecord> Records(const GCRecord::Kind kind, const GC& gc) {
    std::vector<GCRecord> found;
    for (const GCRecord& record : gc.getRecords()) {
        if (record.kind == kind) {
            found.push_back(record);
        }
    }
    return found;
}

// The records are returned by value because the GC ends with this call.
std::vector<GCRecord> Paint(widgets::Control& banner) {
    GC gc;
    banner.paint(gc);
    return gc.getRecords();
}

// Draws without the GUI style while it lives.
struct WithoutGuiStyle {
    // getDefault() gives one shared style, so the switch affects all painting in the meantime. The
    // destructor runs even when a failed ASSERT leaves the test early, so later tests draw with
    // the style again.
    WithoutGuiStyle() { GuiStyle::getDefault().setEnabled(false); }
    ~WithoutGuiStyle() { GuiStyle::getDefault().setEnabled(true); }
};

} // namespace

TEST(TitleDialogTest, BannerAboveTheAreaWithTheDefaultSettings) {
    CPlainTitleDialog dialog;
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(dialog.getShell()->getStyle() & (SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL),
              SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL);
    EXPECT_EQ(dialog.getShell()->getSize(), (Point{600, 400}));
    CImageTitle* banner = dialog.GetImageTitle();
    ASSERT_NE(banner, nullptr);
    // The banner takes the full width and the top 50 pixels. The area starts right below it and
    // gets the rest of the height, 400 - 50 = 350.
    EXPECT_EQ(banner->getBounds(), (Rectangle{0, 0, 600, 50}));
    ASSERT_NE(dialog.area, nullptr);
    EXPECT_EQ(dialog.area->getBounds(), (Rectangle{0, 50, 600, 350}));
    EXPECT_EQ(banner->getTitle(), L"主标题。");
    EXPECT_EQ(banner->getSubTitle(), L"副标题。");
    EXPECT_EQ(banner->getIcon(), LoadSystemIcon(32516));
    // Completes the comparison above: if the icon failed to load on both sides, both values would
    // be 0 and still be equal.
    EXPECT_NE(banner->getIcon(), 0u);
    EXPECT_EQ(banner->getBackground(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(banner->getIconAlign(), widgets::ImageTitle::ALIGN_CENTER);
    EXPECT_EQ(banner->getTitleFontSize(), -12);
    EXPECT_EQ(banner->getSubTitleFontSize(), -12);
    EXPECT_FALSE(banner->isTitleMultiLine());
    EXPECT_FALSE(banner->isSubTitleMultiLine());
}

TEST(TitleDialogTest, SettersPassOnAndRedrawOnceTheBannerExists) {
    CPlainTitleDialog dialog;
    // There is no banner before create(), so the dialog has to hold these values and hand them
    // over when it builds one.
    dialog.SetTitle(L"设置分摊量");
    dialog.SetIconAlign(SWT::BOTTOM);
    dialog.create();
    CImageTitle* banner = dialog.GetImageTitle();
    EXPECT_EQ(banner->getTitle(), L"设置分摊量");
    EXPECT_EQ(banner->getIconAlign(), widgets::ImageTitle::ALIGN_BOTTOM);

    // Read after create(), so that redraws made while the banner was built do not count. The check
    // below asks for more than this number and leaves open how many redraws one setter causes.
    const int redraws = banner->getRedrawCount();
    dialog.SetSubTitle(L"第一行\r\n第二行");
    EXPECT_GT(banner->getRedrawCount(), redraws);
    // The line break in the text turns the flag on without a call to a multi-line setter, and the
    // stored text has the CR LF pair reduced to a single LF.
    EXPECT_TRUE(banner->isSubTitleMultiLine());
    EXPECT_EQ(banner->getSubTitle(), L"第一行\n第二行");
    dialog.SetTitleColor(RGB(1, 2, 3));
    dialog.SetSubTitleColor(RGB(4, 5, 6));
    dialog.SetBackgroundColor(RGB(7, 8, 9));
    dialog.SetTitleIcon(0);
    dialog.SetIconAlign(SWT::TOP);
    // The title has no line break, so here the flag can come only from the setter.
    dialog.SetTitleMultiLine(true);
    EXPECT_EQ(banner->getTitleColor(), RGB(1, 2, 3));
    EXPECT_EQ(banner->getSubTitleColor(), RGB(4, 5, 6));
    EXPECT_EQ(banner->getBackground(), RGB(7, 8, 9));
    EXPECT_EQ(banner->getIcon(), 0u);
    EXPECT_EQ(banner->getIconAlign(), widgets::ImageTitle::ALIGN_TOP);
    EXPECT_TRUE(banner->isTitleMultiLine());
}

TEST(TitleDialogTest, StyledDrawingPlacesIconAndTextsAt13Pixels) {
    CPlainTitleDialog dialog;
    dialog.SetTitle(L"录入未能自动转入清单的组件");
    dialog.SetSubTitle(L"说明");
    dialog.create();
    const GuiStyle& style = GuiStyle::getDefault();
    const std::vector<GCRecord> records = Paint(*dialog.GetImageTitle());
    // The order is background, separator, icon, title, subtitle. The fill must come first, since
    // it covers the whole 600 by 50 pixels and would hide whatever was drawn before it.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].kind, GCKind::FillRectangle);
    EXPECT_EQ(records[0].rect, (Rectangle{0, 0, 600, 50}));
    EXPECT_EQ(records[0].colour, style.getColor(L"background"));
    EXPECT_EQ(records[1].kind, GCKind::Line);
    EXPECT_EQ(records[1].from, (Point{0, 49}));
    EXPECT_EQ(records[1].colour, style.getColor(L"separator"));
    EXPECT_EQ(records[2].kind, GCKind::Icon);
    // The icon is centred by default: (50 - 32) / 2 = 9 pixels from the top.
    EXPECT_EQ(records[2].rect, (Rectangle{12, 9, 32, 32}));

    const GCRecord& title = records[3];
    EXPECT_EQ(title.text, L"录入未能自动转入清单的组件");
    // The text begins 12 pixels after the icon's right edge, 12 + 32 + 12 = 56, and runs to the
    // banner's edge, 600 - 56 = 544. Title and subtitle get half of the 50 pixels each.
    EXPECT_EQ(title.rect, (Rectangle{56, 0, 544, 25}));
    // The banner's own default is -12, so the size used here is not the banner's setting but the
    // one of styled drawing.
    EXPECT_EQ(title.font.height, -13);
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(title.colour, style.getColor(L"text"));
    EXPECT_EQ(title.flags, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    const GCRecord& subTitle = records[4];
    EXPECT_EQ(subTitle.rect, (Rectangle{56, 25, 544, 25}));
    EXPECT_EQ(subTitle.font.height, -13);
    EXPECT_FALSE(subTitle.font.bold);
    EXPECT_EQ(subTitle.colour, style.getColor(L"text_sub"));
}

TEST(TitleDialogTest, IconAlignmentAndNoIcon) {
    struct Case {
        const char* name;
        int align;
        bool icon;
        int iconY;
        int textX;
    };
    // Top and bottom keep 6 pixels to the edge, so the bottom case gives 50 - 32 - 6 = 12. Without
    // an icon the text moves to the left margin at 12, and the -1 is never compared.
    const Case cases[] = {
        {"top", SWT::TOP, true, 6, 56},
        {"centre", SWT::CENTER, true, 9, 56},
        {"bottom", SWT::BOTTOM, true, 12, 56},
        {"no icon", SWT::CENTER, false, -1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlainTitleDialog dialog;
        dialog.SetIconAlign(c.align);
        // An icon is set by default, so having none takes an explicit 0.
        if (!c.icon) {
            dialog.SetTitleIcon(0);
        }
        dialog.create();
        GC gc;
        dialog.GetImageTitle()->paint(gc);
        const auto icons = Records(GCKind::Icon, gc);
        ASSERT_EQ(icons.size(), c.icon ? 1u : 0u);
        if (c.icon) {
            EXPECT_EQ(icons[0].rect, (Rectangle{12, c.iconY, 32, 32}));
        }
        // The title is the first text drawn. at() throws if no text was recorded, where an index
        // would read past the end.
        EXPECT_EQ(Records(GCKind::Text, gc).at(0).rect.x, c.textX);
    }
}

TEST(TitleDialogTest, SubtitleWithCrLfIsDrawnOnTwoLinesWithMeasuredHeights) {
    CPlainTitleDialog dialog;
    dialog.SetSubTitle(L"第一行\r\n第二行");
    dialog.create();
    GC gc;
    dialog.GetImageTitle()->paint(gc);
    const auto texts = Records(GCKind::Text, gc);
    // Styled drawing records the two-line subtitle as one text, unlike the banner's own painting,
    // which records line by line.
    ASSERT_EQ(texts.size(), 2u);
    // Title one line of 13 pixels, subtitle two: 39 pixels stacked in the middle of 50.
    EXPECT_EQ(texts[0].rect, (Rectangle{56, 5, 544, 13}));
    // The 11 spare pixels are halved to 5 in whole numbers. The title starts there, and the
    // subtitle follows at 5 + 13 = 18 with a height of 2 * 13 = 26.
    EXPECT_EQ(texts[1].rect, (Rectangle{56, 18, 544, 26}));
    EXPECT_EQ(texts[1].text, L"第一行\n第二行");
    EXPECT_EQ(texts[1].flags, DT_WORDBREAK);
    // Neither line wraps again at a width of 544, so two lines are all that the 26 pixels have to
    // hold.
    EXPECT_EQ(GC::wrapLines(texts[1].text, texts[1].font, texts[1].rect.width).size(), 2u);
}

TEST(TitleDialogTest, OwnPaintUsesSystemColoursTextColoursAndLineByLineText) {
    // Declared first and therefore destroyed last, so the dialog is created, painted and destroyed
    // while the style is off.
    WithoutGuiStyle plain;
    CPlainTitleDialog dialog;
    dialog.SetTitleColor(RGB(0, 0, 255));
    dialog.SetSubTitleColor(RGB(255, 0, 0));
    dialog.SetSubTitle(L"第一行\r\n第二行");
    dialog.create();
    GC gc;
    dialog.GetImageTitle()->paint(gc);
    const auto fills = Records(GCKind::FillRectangle, gc);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].colour, GetSysColor(COLOR_WINDOW));
    const auto lines = Records(GCKind::Line, gc);
    // The separator is a pair of lines on the last two pixel rows, shadow above highlight, where
    // styled drawing has a single line at 49.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colour, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(lines[0].from.y, 48);
    EXPECT_EQ(lines[1].colour, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(lines[1].from.y, 49);

    const auto texts = Records(GCKind::Text, gc);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].colour, RGB(0, 0, 255));
    EXPECT_EQ(texts[0].font.height, -12);
    EXPECT_TRUE(texts[0].font.bold);
    // Title 12 pixels, subtitle two lines of 12 in equal shares: 36 pixels from y 7.
    EXPECT_EQ(texts[0].rect, (Rectangle{56, 7, 544, 12}));
    EXPECT_EQ(texts[1].text, L"第一行");
    // The 14 spare pixels put the title at 7, and the lines below it follow in steps of 12: 7 + 12
    // = 19, then 31.
    EXPECT_EQ(texts[1].rect, (Rectangle{56, 19, 544, 12}));
    EXPECT_EQ(texts[2].text, L"第二行");
    EXPECT_EQ(texts[2].rect, (Rectangle{56, 31, 544, 12}));
    EXPECT_EQ(texts[2].colour, RGB(255, 0, 0));
    EXPECT_FALSE(texts[2].font.bold);
}
