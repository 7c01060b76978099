// Dialog templates of a library's resources turned into widgets, and their text rendering.
#include "refhost/vendrel/swt/TextRendering.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/AutoUICreate.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"
#include "vendrel/swt/widgets/ImageTitle.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/SWTDialog.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"

#include <gtest/gtest.h>

// An anchor yields an address, and createView() uses it with a template id to choose whose
// resources to read. The id alone does not settle it: 129 loads through the plug-in's anchor below
// and fails through the test module's.
extern "C" const void* SwtTestModuleAnchor();
extern "C" const void* SwtPluginTemplatesAnchor();

using namespace rcp::swt;
using namespace rcp::swt::widgets;

namespace {
// The formula of the template font's base units, written out independently of the toolkit.
Rectangle Pixels(int x, int y, int width, int height) {
    // One horizontal unit is 6/4 pixel and one vertical unit 13/8. Adding half the divisor before
    // the integer division rounds to the nearest pixel, halves upward, for the non-negative values
    // used here: 1 across gives 8 / 4 = 2, and 47 down gives 615 / 8 = 76.
    auto h = [](int du) { return (du * 6 + 2) / 4; };
    auto v = [](int du) { return (du * 13 + 4) / 8; };
    return {h(x), v(y), h(width), v(height)};
}
} // namespace

// Position and size are rounded separately, so a converted right edge may differ from x + width
// converted at once. For x 5 and width 249 the parts give 8 + 374 = 382, while 254 gives 381. Code
// that lays out by edges would miss such bounds by a pixel.
TEST(DialogUnitsTest, ConvertEachValueOnItsOwn) {
    EXPECT_EQ(Pixels(8, 47, 367, 14), (Rectangle{12, 76, 551, 23}));
    EXPECT_EQ(AutoUICreate::DialogUnitsToPixelsX(375), 563);
    EXPECT_EQ(AutoUICreate::DialogUnitsToPixelsY(176), 286);
    EXPECT_EQ(AutoUICreate::DialogUnitsToPixelsX(1), 2);
    EXPECT_EQ(AutoUICreate::DialogUnitsToPixelsY(1), 2);
}

TEST(AutoUICreateTest, ReferenceProjectTemplateBecomesItsThirteenControls) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    AutoUICreate view;
    ASSERT_TRUE(view.createView(&shell, 129, SwtPluginTemplatesAnchor()))
        << view.getLastError().ToUtf8();
    // The template measures 375 by 176 units: 2252 / 4 = 563 and 2292 / 8 = 286 after truncation.
    EXPECT_EQ(view.getViewSize(), (Point{563, 286}));
    // createView() also hands the template's caption to the shell, so a caller wanting another
    // title has to set it afterwards.
    EXPECT_EQ(shell.getText(), L"对话框");

    // Each flag is its own bit, so one row can combine several, as 1006 does with Right |
    // AutoScroll | Border.
    enum Flag { None = 0, ReadOnly = 1, Right = 2, AutoScroll = 4, Border = 8, Hidden = 16 };
    struct Case {
        int id;
        const wchar_t* kind;
        const wchar_t* text;
        int flags;
        Rectangle units;
    } cases[] = {
        {1001, L"Label", L"", None, {3, 1, 372, 39}},
        {1013, L"Label", L"当前定位项目划分为：", None, {8, 47, 367, 14}},
        {0, L"Label", L"请导入参照工程", None, {8, 62, 367, 14}},
        {1004, L"Text", L"", ReadOnly | AutoScroll, {8, 79, 280, 14}},
        {1002, L"Button", L"浏览(&B)...", None, {294, 79, 56, 14}},
        {0, L"Group", L"判定规则", None, {9, 98, 358, 52}},
        {1003, L"CheckBox", L"综合单价价差在 ± ", None, {27, 112, 94, 14}},
        {1006, L"Text", L"", Right | AutoScroll | Border, {122, 112, 30, 14}},
        {1015, L"Label", L"%以内，套取项目特征值", None, {155, 115, 206, 11}},
        {1007, L"CheckBox", L"覆盖已有项目特征值", None, {27, 132, 155, 10}},
        {1012, L"Label", L"*工程类型不匹配，请选择[工程类型]的工程。", Hidden, {5, 159, 249, 10}},
        {1008, L"Button", L"确定", None, {262, 157, 50, 14}},
        {1009, L"Button", L"取消", None, {318, 157, 50, 14}},
    };
    const std::vector<Control*> controls = view.getViewControls();
    // The loop indexes both lists with the same i, so a different count has to end the test here.
    // It also pins the order: getViewControls() follows the order of the rows.
    ASSERT_EQ(controls.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Control& control = *controls[i];
        SCOPED_TRACE(CString::Formatted(L"control %d (%d)", static_cast<int>(i), c.id).ToUtf8());
        EXPECT_EQ(control.getId(), c.id);
        EXPECT_STREQ(control.getKindName(), c.kind);
        EXPECT_EQ(control.getText(), c.text);
        EXPECT_EQ(control.getBounds(), Pixels(c.units.x, c.units.y, c.units.width, c.units.height));
        // The parent is the shell even for controls lying inside the group's rectangle, such as
        // 1003 and 1006. The group is their sibling, not their container.
        EXPECT_EQ(control.getParent(), &shell);
        // The shell is not opened in this test, yet all rows but 1012 expect true, so getVisible()
        // reports the control's own state and not whether it is on screen.
        EXPECT_EQ(control.getVisible(), !(c.flags & Hidden));
        EXPECT_TRUE(control.getEnabled());
        const int style = control.getStyle();
        EXPECT_EQ((style & SWT::READ_ONLY) != 0, (c.flags & ReadOnly) != 0);
        EXPECT_EQ((style & SWT::RIGHT) != 0, (c.flags & Right) != 0);
        EXPECT_EQ((style & SWT::H_SCROLL) != 0, (c.flags & AutoScroll) != 0);
        // The wstring_view makes this compare characters; two plain wchar_t pointers would be
        // compared by address. Border is checked for text fields only, so other kinds may carry
        // the style unnoticed.
        if (c.kind == std::wstring_view(L"Text")) {
            EXPECT_EQ((style & SWT::BORDER) != 0, (c.flags & Border) != 0);
        }
        // Two rows, a label and the group, share id 0, so a lookup by that id could not tell them
        // apart.
        if (c.id != 0) {
            EXPECT_EQ(view.findWidgetById(c.id), &control);
        }
    }
    // These bounds are written as plain pixels, so they hold independently of the Pixels() helper
    // that the loop relies on.
    EXPECT_EQ(view.findWidgetById<Label>(1013)->getBounds(), (Rectangle{12, 76, 551, 23}));
    EXPECT_NE(view.findWidgetById<Text>(1004), nullptr);
    // The typed lookup needs both the id and the widget class to match; a wrong class gives null,
    // just as an unknown id does.
    EXPECT_EQ(view.findWidgetById<Text>(1002), nullptr); // a button, not a field
    EXPECT_EQ(view.findWidgetById(4242), nullptr);
}

// A dialog on the template as the extraction dialog shows it at open; the rendering is what a
// person would read.
class ReferenceTemplateDialog : public SWTDialog {
public:
    ReferenceTemplateDialog() : SWTDialog(nullptr) {}

protected:
    Control* createContents(Composite* parent) override {
        // This has to come first: the lookups below find only what the template has created, and
        // the caption set next would otherwise be replaced by the template's own.
        createView(parent, 129, SwtPluginTemplatesAnchor());
        getShell()->setText(L"项目特征值套取-导入参照工程");
        findWidgetById(1013)->setForeground(RGB(255, 0, 0));
        findWidgetById(1008)->setEnabled(false);
        // A check box is looked up as a Button although its kind name is "CheckBox". 1007 is left
        // alone, so the rendering shows both the checked and the unchecked form.
        findWidgetById<Button>(1003)->setSelection(true);
        findWidgetById<Text>(1006)->setText(L"15");
        return parent;
    }
};

// The rendering is compared whole, so what it omits counts too: hidden 1012 has no line, id 0
// prints no number, empty text prints no quotes, and the border of 1006 is not mentioned.
TEST(TextRenderingTest, ReferenceTemplateReadsLikeTheDialog) {
    ReferenceTemplateDialog dialog;
    dialog.create();
    EXPECT_EQ(dialog.getShell()->getSize(), (Point{563, 286}));
    const CString expected = L"Window \"项目特征值套取-导入参照工程\" [563x286, closed]\n"
                             L"  Label #1001\n"
                             L"  Label #1013 \"当前定位项目划分为：\" [colour=RGB(255,0,0)]\n"
                             L"  Label \"请导入参照工程\"\n"
                             L"  Text #1004 [read-only]\n"
                             L"  Button #1002 \"浏览(&B)...\"\n"
                             L"  Group \"判定规则\"\n"
                             L"  CheckBox #1003 \"综合单价价差在 ± \" [checked]\n"
                             L"  Text #1006 \"15\" [right-aligned]\n"
                             L"  Label #1015 \"%以内，套取项目特征值\"\n"
                             L"  CheckBox #1007 \"覆盖已有项目特征值\" [unchecked]\n"
                             L"  Button #1008 \"确定\" [disabled]\n"
                             L"  Button #1009 \"取消\"\n";
    EXPECT_EQ(refhost::RenderWindow(dialog), expected) << refhost::RenderWindow(dialog).ToUtf8();
}

TEST(TextRenderingTest, ControlsOnOneLineReadLeftToRight) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    AutoUICreate view;
    ASSERT_TRUE(view.createView(&shell, 130, SwtPluginTemplatesAnchor()));
    const CString text = refhost::RenderControl(shell);
    const wchar_t* inOrder[] = {L"此次合计匹配并套取了",
                                L"\"26\"",
                                L"条清单。",
                                L"套取到项目特征的清单",
                                L"绿色",
                                L"背景色突出显示。",
                                L"您可能还需要",
                                L"Button #1 \"确定\" [default]"};
    // Starting at -1 lets the first piece stand at position 0. Each later piece must begin
    // strictly after the one before it, whatever text lies between them.
    int last = -1;
    for (const wchar_t* piece : inOrder) {
        SCOPED_TRACE(CString(piece).ToUtf8());
        int at = text.Find(piece);
        EXPECT_GT(at, last) << text.ToUtf8();
        last = at;
    }
}

TEST(AutoUICreateTest, TemplateOfAnotherLibraryGivesItsOwnControls) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    AutoUICreate view;
    ASSERT_TRUE(view.createView(&shell, 200, SwtTestModuleAnchor()))
        << view.getLastError().ToUtf8();
    // This is the size of a template of 100 by 40 units: 602 / 4 = 150 and 524 / 8 = 65.
    EXPECT_EQ(view.getViewSize(), (Point{150, 65}));
    EXPECT_EQ(view.getViewCaption(), L"测试对话框");
    ASSERT_EQ(view.getViewControls().size(), 5u);
    auto* field = view.findWidgetById<Text>(301);
    // The assertion ends the test before a null pointer is dereferenced below; the other lookups
    // are guarded the same way.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getBounds(), (Rectangle{39, 5, 105, 20}));
    auto* check = view.findWidgetById<Button>(302);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isCheckBox());
    EXPECT_FALSE(check->getEnabled());
    auto* ok = view.findWidgetById<Button>(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefaultButton());
    auto* cancel = view.findWidgetById<Button>(IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    // A hidden control is still created and can be found by its id; only its visibility differs.
    EXPECT_FALSE(cancel->getVisible());
    // The other library's templates are not found through this one.
    AutoUICreate other;
    EXPECT_FALSE(other.createView(&shell, 129, SwtTestModuleAnchor()));
}

TEST(AutoUICreateTest, MissingLibraryOrTemplateBuildsNothingAndSaysWhy) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    struct Case {
        const char* name;
        int id;
        const void* address;
    } cases[] = {
        {"no address", 129, nullptr},
        {"library without a resource table", 129, reinterpret_cast<const void*>(&MessageBoxW)},
        {"no such template", 999, SwtPluginTemplatesAnchor()},
        {"negative id", -1, SwtPluginTemplatesAnchor()},
    };
    // The shell is shared by the cases, so a child left behind by one failed attempt would also
    // show in the next. The view is new each time, so an error message cannot be carried over from
    // an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoUICreate view;
        EXPECT_FALSE(view.createView(&shell, c.id, c.address));
        EXPECT_FALSE(view.getLastError().IsEmpty());
        EXPECT_TRUE(view.getViewControls().empty());
        EXPECT_TRUE(shell.getChildren().empty());
    }
}

TEST(TextRenderingTest, PanelShowsTabsHeaderButtonsAndOnlyTheSelectedContent) {
    Shell shell(nullptr, SWT::SHELL_TRIM);
    shell.setText(L"主窗口");
    // Locals are destroyed in reverse order, so the labels go before the pane and the pane before
    // the shell. Keep each parent declared ahead of its children.
    CTabPaneContainer pane(&shell, SWT::NONE);
    Label first(&pane, SWT::NONE);
    first.setText(L"第一页");
    Label second(&pane, SWT::NONE);
    second.setText(L"第二页");
    pane.InsertItem(0, L"概算工程量", &first, LoadSystemIcon(IDI_INFORMATION), 0);
    pane.InsertItem(1, L"其他", &second, 0, 0);
    // Selecting the first tab puts the star before its title and keeps the second label out of the
    // expected text, although both labels are children of the pane.
    pane.SetSelIndex(0);
    pane.SetHeaderTitle(L"未录入工程量：2条");
    pane.AddButton(L"隐藏已录入工程量 ", 115, false, true, 1, 5, 0, 0, 115);
    pane.GetButtonAt(0)->SetCheck(true);
    pane.setBounds(0, 0, 400, 300);
    ImageTitle banner(&shell, SWT::NONE);
    banner.setBounds(0, 300, 400, 50);
    banner.setTitle(L"标题");
    banner.setSubTitle(L"副标题");
    // The height covers the pane's 300 pixels and the 50 of the banner placed directly below it.
    shell.setSize(400, 350);
    const CString expected = L"Window \"主窗口\" [400x350, closed]\n"
                             L"  TabPane [tabs: *\"概算工程量\"(information) \"其他\"]\n"
                             L"    header \"未录入工程量：2条\"\n"
                             L"    PaneCheckButton #115 \"隐藏已录入工程量 \" [checked]\n"
                             L"    Label \"第一页\"\n"
                             L"  ImageTitle \"标题\"\n"
                             L"    subtitle \"副标题\"\n";
    EXPECT_EQ(refhost::RenderControl(shell), expected) << refhost::RenderControl(shell).ToUtf8();
}
