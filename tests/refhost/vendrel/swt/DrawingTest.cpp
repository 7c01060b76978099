// The recording drawing context, the text-measuring rule, banners and the wait cursor.
#include "vendrel/swt/CWaitCursor.h"
#include "vendrel/swt/ControlDraw.h"
#include "vendrel/swt/GC.h"
#include "vendrel/swt/GuiStyle.h"
#include "vendrel/swt/ImageList.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Display.h"
#include "vendrel/swt/widgets/ImageTitle.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace rcp::swt;
using namespace rcp::swt::widgets;

// Only drawing calls leave a record: six calls on the context give four, because setForeground()
// and setFont() change state that later records copy. The fill carries the colour passed to it,
// while line and text carry the current foreground.
TEST(GCTest, RecordsEveryCallWithColourFontAndFlags) {
    GC gc;
    gc.fillRectangle({0, 0, 500, 50}, RGB(255, 255, 255));
    gc.setForeground(RGB(1, 2, 3));
    gc.drawLine(0, 49, 500, 49);
    gc.drawIcon(LoadSystemIcon(IDI_INFORMATION), 12, 9);
    Font bold;
    bold.height = -13;
    bold.bold = true;
    gc.setFont(bold);
    Rectangle band{56, 0, 444, 25};
    gc.drawText(L"标题", band, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);

    const auto& r = gc.getRecords();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, GCRecord::Kind::FillRectangle);
    EXPECT_EQ(r[0].colour, RGB(255, 255, 255));
    EXPECT_EQ(r[1].kind, GCRecord::Kind::Line);
    EXPECT_EQ(r[1].from, (Point{0, 49}));
    EXPECT_EQ(r[1].to, (Point{500, 49}));
    EXPECT_EQ(r[1].colour, RGB(1, 2, 3));
    EXPECT_EQ(r[2].kind, GCRecord::Kind::Icon);
    // The call gives only a position; the 32 by 32 size is supplied by the context.
    EXPECT_EQ(r[2].rect, (Rectangle{12, 9, 32, 32}));
    EXPECT_EQ(GetIconName(r[2].icon), L"information");
    EXPECT_EQ(r[3].kind, GCRecord::Kind::Text);
    EXPECT_EQ(r[3].text, L"标题");
    EXPECT_EQ(r[3].rect, band);
    EXPECT_EQ(r[3].font, bold);
    EXPECT_EQ(r[3].colour, RGB(1, 2, 3));
    EXPECT_EQ(r[3].flags, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

TEST(GCTest, MeasuresTextByTheFixedRule) {
    Font twelve;
    Font thirteen;
    thirteen.height = -13;
    struct Case {
        const wchar_t* text;
        const Font& font;
        Point extent;
    } cases[] = {
        {L"abc", twelve, {18, 12}},        // half the height per character
        {L"工程量", twelve, {36, 12}},     // CJK: the full height
        {L"：", twelve, {12, 12}},         // full-width forms too
        {L"a工", thirteen, {6 + 13, 13}},  // halves round down
        {L"ab\r\n工程", twelve, {24, 24}}, // lines: the widest, one height each
        {L"", twelve, {0, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        EXPECT_EQ(GC::textExtent(c.text, c.font), c.extent);
    }
}

TEST(GCTest, CalcRectMeasuresWithoutDrawingAndWrapsAtTheWidth) {
    GC gc;
    Rectangle rect{0, 0, 30, 0};
    // At 12 pixels a character, two take 24 and a third would need 36, more than the 30 available.
    // Five characters therefore make three lines, and the call returns their total height, 3 * 12
    // = 36. The rectangle shrinks to the widest line.
    EXPECT_EQ(gc.drawText(L"一二三四五", rect, DT_WORDBREAK | DT_CALCRECT), 36);
    EXPECT_EQ(rect, (Rectangle{0, 0, 24, 36})); // two characters a line
    EXPECT_TRUE(gc.getRecords().empty());
    Rectangle single{0, 0, 30, 0};
    // With DT_SINGLELINE the line break neither splits the text nor adds width, and the given
    // width does not limit it: three characters measure 36 in a rectangle of 30.
    gc.drawText(L"一二\r\n三", single, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(single.height, 12);
    EXPECT_EQ(single.width, 36);
}

namespace {
// The draw object is handed over through a unique_ptr and the test keeps no access to it, so it
// counts through a pointer into the banner, which has to outlive its last draw() call.
struct CountingDraw : ControlDraw {
    int* calls;
    explicit CountingDraw(int* calls) : calls(calls) {}
    void draw(GC& gc, Control& control) override {
        ++*calls;
        gc.fillRectangle({0, 0, control.getSize().x, control.getSize().y}, 7);
    }
};
class CountingBanner : public ImageTitle {
public:
    CountingBanner() : ImageTitle(nullptr, SWT::NONE) {}
    int drawCalls = 0;
    int ownPaints = 0;

protected:
    std::unique_ptr<ControlDraw> createControlDraw() override {
        return std::make_unique<CountingDraw>(&drawCalls);
    }
    void onPaint(GC& gc) override {
        ++ownPaints;
        // Passing on to the base keeps the real painting, whose records the test inspects when the
        // style is off.
        ImageTitle::onPaint(gc);
    }
};
} // namespace

TEST(ImageTitleTest, DrawObjectPaintsInTheGuiStyleAndOwnRoutineWithoutIt) {
    CountingBanner banner;
    banner.createWidget();
    banner.setBounds(0, 0, 500, 50);
    GC styled;
    banner.paint(styled);
    EXPECT_EQ(banner.drawCalls, 1);
    EXPECT_EQ(banner.ownPaints, 0);

    // The default style is shared by the whole process, so it is switched back on right after the
    // paint; the next test reads its colours and expects styled painting.
    GuiStyle::getDefault().setEnabled(false);
    GC plain;
    banner.setTitle(L"主标题。");
    banner.setTitleColor(RGB(0, 0, 255));
    banner.setTitleFontSize(-12);
    banner.paint(plain);
    GuiStyle::getDefault().setEnabled(true);
    EXPECT_EQ(banner.ownPaints, 1);
    // Without this flag the loop would pass even if no record held the title.
    bool titleDrawn = false;
    for (const GCRecord& r : plain.getRecords()) {
        if (r.kind == GCRecord::Kind::Text && r.text == L"主标题。") {
            titleDrawn = true;
            EXPECT_EQ(r.colour, RGB(0, 0, 255));
            EXPECT_EQ(r.font.height, -12);
            EXPECT_TRUE(r.font.bold);
            EXPECT_EQ(r.rect.x, 12); // no icon: text 12 pixels from the left
        }
    }
    EXPECT_TRUE(titleDrawn);
}

TEST(ImageTitleTest, DefaultDrawUsesTheStyleColoursAndPlacesTheIcon) {
    ImageTitle banner(nullptr, SWT::NONE);
    banner.createWidget();
    banner.setBounds(0, 0, 500, 50);
    banner.setIcon(LoadSystemIcon(IDI_INFORMATION));
    banner.setTitle(L"项目特征值套取");
    banner.setSubTitle(L"说明");
    GC gc;
    banner.paint(gc);
    const GuiStyle& style = GuiStyle::getDefault();
    const auto& r = gc.getRecords();
    // The order is fixed: background, separator, icon, title, subtitle. In a banner 50 high the
    // separator takes the last row, 49, the icon is centred at (50 - 32) / 2 = 9, and the subtitle
    // starts at half height, 25.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].colour, style.getColor(L"background"));
    EXPECT_EQ(r[1].colour, style.getColor(L"separator"));
    EXPECT_EQ(r[1].from.y, 49);
    EXPECT_EQ(r[2].rect, (Rectangle{12, 9, 32, 32}));
    EXPECT_EQ(r[3].colour, style.getColor(L"text"));
    // The text starts after the icon with the same gap as on its left: 12 + 32 + 12 = 56.
    EXPECT_EQ(r[3].rect.x, 56);
    EXPECT_EQ(r[4].colour, style.getColor(L"text_sub"));
    EXPECT_EQ(r[4].rect.y, 25);
    // An unknown colour name gives 0, which equals RGB(0, 0, 0), so a misspelt name looks like
    // black and raises no error.
    EXPECT_EQ(style.getColor(L"nothing"), 0u);
}

TEST(WaitCursorTest, PreviousCursorComesBackOnEveryWayOut) {
    const HCURSOR arrow = LoadSystemCursor(IDC_ARROW);
    const HCURSOR wait = LoadSystemCursor(IDC_WAIT);
    SetCursor(arrow);
    auto work = [&](bool fail) {
        CWaitCursor cursor;
        EXPECT_EQ(GetCursor(), wait);
        // The platform's cursor and the one Display reports have to agree while the wait cursor is
        // active.
        EXPECT_EQ(Display::getDefault()->getCursor(), Display::getDefault()->getSystemWaitCursor());
        if (fail)
            throw std::runtime_error("insert failed");
        return 1;
    };
    EXPECT_EQ(work(false), 1);
    EXPECT_EQ(GetCursor(), arrow);
    // The exception leaves the lambda with the cursor object still alive, so only its destructor,
    // run during unwinding, can bring the arrow back.
    EXPECT_THROW(work(true), std::runtime_error);
    EXPECT_EQ(GetCursor(), arrow);
    {
        // The inner object finds the wait cursor already set and must put that back, not the
        // arrow; the arrow returns only when the outer one ends.
        CWaitCursor outer;
        { CWaitCursor inner; }
        EXPECT_EQ(GetCursor(), wait); // the inner one restores the outer one's cursor
    }
    EXPECT_EQ(GetCursor(), arrow);
}
