// Layout bounds: form attachments, grid rows, fill shares, tab strips and the splitter.
#include "vendrel/swt/ApplicationWindow.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/layout/FillLayout.h"
#include "vendrel/swt/layout/FormLayout.h"
#include "vendrel/swt/layout/GridLayout.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/ImageTitle.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Splitter.h"
#include "vendrel/swt/widgets/Text.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace rcp::swt;
using namespace rcp::swt::widgets;
using rcp::swt::layout::FormAttachment;
using rcp::swt::layout::FormData;
using rcp::swt::layout::GridData;

namespace {
// Checks the pixel bounds that layouts and containers give their children. The tests build a small
// widget tree, attach layout data, size the outermost widget and compare getBounds, which is
// relative to the parent. Sizes are often odd, so the expected numbers also fix where a leftover
// pixel goes. Parents are declared before their children, so that stack unwinding destroys the
// children first. This helper takes top, bottom, left and right in that order, and each braced
// pair is a percentage of the parent plus a pixel offset.
FormData Form(FormAttachment top, FormAttachment bottom, FormAttachment left,
              FormAttachment right) {
    FormData data;
    data.top = top;
    data.bottom = bottom;
    data.left = left;
    data.right = right;
    return data;
}
} // namespace

// A title dialog of 710 x 560: a 50-pixel banner over the dialog area, which holds the tab
// folder, the hint and the two buttons by form attachments.
TEST(FormLayoutTest, UnconvertedComponentDialogTableGivesItsBounds) {
    Shell shell(nullptr, SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL);
    shell.setLayout(std::make_unique<layout::GridLayout>(1));
    ImageTitle banner(&shell, SWT::NONE);
    GridData bannerData(GridData::FILL, GridData::FILL, true, false);
    // The row does not grab spare height, so this hint alone fixes it at 50 and leaves 560 - 50 =
    // 510 for the area.
    bannerData.heightHint = 50;
    banner.setLayoutData(bannerData);
    Composite area(&shell, SWT::NONE);
    area.setLayoutData(GridData(GridData::FILL, GridData::FILL, true, true));
    area.setLayout(std::make_unique<layout::FormLayout>());

    CTabFolder folder(&area, SWT::TOP);
    Label hint(&area, SWT::NONE);
    Button ok(&area, SWT::PUSH);
    Button cancel(&area, SWT::PUSH);
    // In the 710 x 510 area, the right edge is 710 - 5 = 705 and the bottom is 510 - 40 = 470.
    // With 5 taken off at the left and top, that makes 700 x 465.
    folder.setLayoutData(Form({0, 5}, {100, -40}, {0, 5}, {100, -5}));
    hint.setLayoutData(Form({100, -40}, {100, -5}, {0, 20}, {100, -190}));
    // The edges are 710 - 160 = 550 and 710 - 90 = 620 across, 480 and 505 down, so the button is
    // 70 x 25 without any size being given.
    ok.setLayoutData(Form({100, -30}, {100, -5}, {100, -160}, {100, -90}));
    cancel.setLayoutData(Form({100, -30}, {100, -5}, {100, -85}, {100, -15}));
    shell.setSize(710, 560);

    // The two rows add up to the full 560 and span all 710 pixels, so the trim style takes nothing
    // from the size set on the shell.
    EXPECT_EQ(banner.getBounds(), (Rectangle{0, 0, 710, 50}));
    EXPECT_EQ(area.getBounds(), (Rectangle{0, 50, 710, 510}));
    struct Case {
        const char* name;
        // A reference lets one table hold different widget classes without copying or slicing
        // them.
        const Control& control;
        Rectangle bounds;
    } cases[] = {
        {"tab folder", folder, {5, 5, 700, 465}},
        {"hint", hint, {20, 470, 500, 35}},
        {"OK", ok, {550, 480, 70, 25}},
        {"Cancel", cancel, {625, 480, 70, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control.getBounds(), c.bounds);
    }
    // Shell coordinates add the area's own offset: 480 + 50 = 530 down, and 550 + 0 across.
    EXPECT_EQ(ok.getBoundsInShell(), (Rectangle{550, 530, 70, 25}));
}

TEST(FormLayoutTest, OneAttachedSideUsesThePreferredSize) {
    Composite parent(nullptr, SWT::NONE);
    parent.setLayout(std::make_unique<layout::FormLayout>());
    Label label(&parent, SWT::NONE);
    label.setText(L"ab"); // 2 x 6 pixels wide at 12-pixel characters
    // Left and top stay unset, so the size must come from the label and the position is worked
    // back from the right and bottom edges.
    FormData data;
    data.right = FormAttachment(100, -10);
    data.bottom = FormAttachment(100, 0);
    label.setLayoutData(data);
    parent.setSize(200, 100);
    // The right edge is 200 - 10 = 190, less the 12-pixel width gives 178. The bottom edge is 100,
    // less one 12-pixel line gives 88.
    EXPECT_EQ(label.getBounds(), (Rectangle{178, 88, 12, 12}));
}

TEST(FormLayoutTest, AFieldWithOneAttachedSideTakesItsTextAndItsFrame) {
    Composite parent(nullptr, SWT::NONE);
    parent.setLayout(std::make_unique<layout::FormLayout>());
    Text field(&parent, SWT::BORDER);
    field.setText(L"ab"); // 12 x 12, and 4 pixels of frame on each side
    FormData data;
    data.left = FormAttachment(0, 10);
    data.top = FormAttachment(0, 5);
    field.setLayoutData(data);
    parent.setSize(200, 100);
    EXPECT_EQ(field.getBounds(), (Rectangle{10, 5, 20, 20}));
}

TEST(GridLayoutTest, GrabbingRowsShareWhatFixedRowsLeave) {
    Composite parent(nullptr, SWT::NONE);
    parent.setLayout(std::make_unique<layout::GridLayout>(1));
    Label top(&parent, SWT::NONE);
    GridData fixed(GridData::FILL, GridData::FILL, true, false);
    fixed.heightHint = 30;
    top.setLayoutData(fixed);
    Composite a(&parent, SWT::NONE);
    Composite b(&parent, SWT::NONE);
    a.setLayoutData(GridData(GridData::FILL, GridData::FILL, true, true));
    b.setLayoutData(GridData(GridData::FILL, GridData::FILL, true, true));
    // An odd remainder is chosen on purpose: 131 - 30 = 101 does not halve evenly. The first
    // grabbing row gets 50 and the last one the extra pixel, so no gap is left at the bottom.
    parent.setSize(100, 131);
    EXPECT_EQ(top.getBounds(), (Rectangle{0, 0, 100, 30}));
    EXPECT_EQ(a.getBounds(), (Rectangle{0, 30, 100, 50}));
    EXPECT_EQ(b.getBounds(), (Rectangle{0, 80, 100, 51}));
}

TEST(FillLayoutTest, SingleChildFillsAndSeveralShareEqually) {
    Composite parent(nullptr, SWT::NONE);
    parent.setLayout(std::make_unique<layout::FillLayout>(1));
    Composite first(&parent, SWT::NONE);
    parent.setSize(301, 80);
    EXPECT_EQ(first.getBounds(), (Rectangle{0, 0, 301, 80}));
    Composite second(&parent, SWT::NONE);
    second.createWidget(); // a new child is laid out at once
    // 301 / 2 truncates to 150. The last child starts there and runs to the edge, which makes it
    // 151 wide.
    EXPECT_EQ(first.getBounds(), (Rectangle{0, 0, 150, 80}));
    EXPECT_EQ(second.getBounds(), (Rectangle{150, 0, 151, 80}));

    // Replacing the layout must rearrange the children by itself, since no setSize follows.
    // Vertically 80 splits evenly into 40 and 40.
    parent.setLayout(std::make_unique<layout::FillLayout>(SWT::VERTICAL));
    EXPECT_EQ(first.getBounds(), (Rectangle{0, 0, 301, 40}));
    EXPECT_EQ(second.getBounds(), (Rectangle{0, 40, 301, 40}));
}

// A composite's preferred size is its layout's: children side by side or stacked, spacing
// between them, margins around; a hint replaces the measure of its side.
TEST(LayoutSizeTest, ACompositePrefersTheSizeItsLayoutGivesItsChildren) {
    const auto fill = [](int type) {
        auto made = std::make_unique<layout::FillLayout>(type);
        made->spacing = 3;
        made->marginWidth = 2;
        made->marginHeight = 1;
        return std::unique_ptr<layout::Layout>(std::move(made));
    };
    const auto grid = [] {
        auto made = std::make_unique<layout::GridLayout>(1);
        made->verticalSpacing = 4;
        made->marginWidth = 5;
        made->marginHeight = 6;
        return std::unique_ptr<layout::Layout>(std::move(made));
    };
    const struct {
        const char* label;
        std::function<std::unique_ptr<layout::Layout>()> make;
        bool withChildren; // labels "ab" (12 x 12) and "abcd" (24 x 12)
        Point hint;
        Point size;
    } cases[] = {
        {"fill, side by side", [&] { return fill(SWT::HORIZONTAL); }, true, {-1, -1}, {43, 14}},
        {"fill, stacked", [&] { return fill(SWT::VERTICAL); }, true, {-1, -1}, {28, 29}},
        {"fill, empty", [&] { return fill(SWT::HORIZONTAL); }, false, {-1, -1}, {4, 2}},
        {"fill, width hinted", [&] { return fill(SWT::HORIZONTAL); }, true, {100, -1}, {100, 14}},
        {"grid", grid, true, {-1, -1}, {34, 40}},
        {"grid, empty", grid, false, {-1, -1}, {10, 12}},
        {"grid, height hinted", grid, true, {-1, 50}, {34, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Composite parent(nullptr, SWT::NONE);
        parent.setLayout(c.make());
        std::vector<std::unique_ptr<Label>> labels;
        for (const wchar_t* text : {L"ab", L"abcd"}) {
            if (c.withChildren) {
                labels.push_back(std::make_unique<Label>(&parent, SWT::NONE));
                labels.back()->setText(text);
            }
        }
        EXPECT_EQ(parent.computeSize(c.hint.x, c.hint.y), c.size);
    }
}

// A child narrower than the grid sits at its start, centre or end, or fills it; a row that does
// not grab is as high as its child, so the vertical alignment leaves it at the row's top.
TEST(GridLayoutTest, AlignmentsPlaceANarrowerChildInItsRow) {
    const struct {
        int alignment;
        Rectangle bounds; // of "ab" (12 x 12) in a grid 100 wide
    } cases[] = {
        {GridData::BEGINNING, {0, 0, 12, 12}},
        {GridData::CENTER, {44, 0, 12, 12}},
        {GridData::END, {88, 0, 12, 12}},
        {GridData::FILL, {0, 0, 100, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        Composite parent(nullptr, SWT::NONE);
        parent.setLayout(std::make_unique<layout::GridLayout>(1));
        Label label(&parent, SWT::NONE);
        label.setText(L"ab");
        label.setLayoutData(GridData(c.alignment, c.alignment, false, false));
        parent.setSize(100, 40);
        EXPECT_EQ(label.getBounds(), c.bounds);
    }
}

TEST(ContainerGeometryTest, TabStripAndHeaderTake24Pixels) {
    Composite parent(nullptr, SWT::NONE);
    parent.setLayout(std::make_unique<layout::FillLayout>(1));
    CTabFolder folder(&parent, SWT::TOP);
    Composite page(&folder, SWT::NONE);
    CTabItem item(&folder, SWT::NONE);
    item.setControl(&page);
    parent.setSize(400, 300);
    // The page starts below the 24-pixel strip and keeps 300 - 24 = 276 of the height, with the
    // full width.
    EXPECT_EQ(page.getBounds(), (Rectangle{0, 24, 400, 276}));

    CTabPaneContainer pane(nullptr, SWT::NONE);
    Composite content(&pane, SWT::NONE);
    pane.InsertItem(0, L"概算工程量", &content, 0, 0);
    pane.setSize(300, 200);
    EXPECT_EQ(content.getBounds(), (Rectangle{0, 24, 300, 176}));
}

TEST(SplitterTest, StacksPanesWithTheUpperOneTakingTheRatio) {
    Composite tab(nullptr, SWT::NONE);
    tab.setLayout(std::make_unique<layout::FillLayout>(1));
    Splitter splitter(&tab, SWT::HORIZONTAL);
    splitter.createWidget();
    splitter.setRatio(60);
    tab.setSize(700, 441);
    // The ratio applies to the whole height, before the bar is taken off: 441 * 60 / 100 = 264.6,
    // cut to 264. Taking it from 441 - 4 would give 262 instead.
    EXPECT_EQ(splitter.getPane(0)->getBounds(), (Rectangle{0, 0, 700, 264}));
    EXPECT_EQ(splitter.getBarBounds(), (Rectangle{0, 264, 700, 4}));
    // The lower pane gets what remains after the upper pane and the bar: 441 - 264 - 4 = 173.
    EXPECT_EQ(splitter.getPane(1)->getBounds(), (Rectangle{0, 268, 700, 173}));
    // There are two panes, and an index past them gives null rather than failing.
    EXPECT_EQ(splitter.getPane(2), nullptr);
}

namespace {
// A title window as the allocation dialogs build theirs: banner over a dialog area.
class TitleWindow : public rcp::application::ApplicationWindow {
public:
    TitleWindow() : ApplicationWindow(nullptr) {
        setShellStyle(SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL);
    }
    // Members are destroyed in reverse order, so the button goes before the area that is its
    // parent. Keep parents declared ahead of children.
    std::unique_ptr<ImageTitle> banner;
    std::unique_ptr<Composite> area;
    std::unique_ptr<Button> ok;

protected:
    // Uses the same row and attachment figures as the dialog test above, so building through a
    // window must end in the same bounds as building on a bare shell.
    Control* createContents(Composite* parent) override {
        parent->setLayout(std::make_unique<layout::GridLayout>(1));
        banner = std::make_unique<ImageTitle>(parent, SWT::NONE);
        banner->createWidget();
        GridData bannerData(GridData::FILL, GridData::FILL, true, false);
        bannerData.heightHint = 50;
        banner->setLayoutData(bannerData);
        area = std::make_unique<Composite>(parent, SWT::NONE);
        area->createWidget();
        area->setLayoutData(GridData(GridData::FILL, GridData::FILL, true, true));
        area->setLayout(std::make_unique<layout::FormLayout>());
        ok = std::make_unique<Button>(area.get(), SWT::PUSH);
        ok->createWidget();
        ok->setLayoutData(Form({100, -30}, {100, -5}, {100, -160}, {100, -90}));
        return area.get();
    }
    Point getInitialSize() override { return {710, 560}; }
};
} // namespace

TEST(FormLayoutTest, WindowSizedAfterItsContentsLaysThemOut) {
    TitleWindow window;
    ASSERT_TRUE(window.create());
    // A second create is refused, and the checks below still find the shell and widgets of the
    // first.
    EXPECT_FALSE(window.create());
    EXPECT_EQ(window.getShell()->getSize(), (Point{710, 560}));
    EXPECT_EQ(window.banner->getBounds(), (Rectangle{0, 0, 710, 50}));
    EXPECT_EQ(window.area->getBounds(), (Rectangle{0, 50, 710, 510}));
    EXPECT_EQ(window.ok->getBounds(), (Rectangle{550, 480, 70, 25}));
    // The area becomes 800 x 550, so the button moves to 800 - 160 = 640 and 550 - 30 = 520. Its
    // size stays, because both edges on each axis hang on the same side.
    window.getShell()->setSize(800, 600); // resizing lays out again
    EXPECT_EQ(window.ok->getBounds(), (Rectangle{640, 520, 70, 25}));
}
