// SVG pictures of windows: every visible control at its bounds with its text, colours and state.
#include "refhost/vendrel/svg/WindowSvg.h"

#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/svg/CSvgCanvas.h"
#include "refhost/vendrel/svg/ISvgControlRenderer.h"
#include "tests/refhost/orvane/XmlCheck.h"
#include "tests/refhost/plinthar/TestRows.h"
#include "vendrel/swt/CSingleImageLoader.h"
#include "vendrel/swt/GC.h"
#include "vendrel/swt/ImageList.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/AutoUICreate.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"
#include "vendrel/swt/widgets/Group.h"
#include "vendrel/swt/widgets/ImageTitle.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Splitter.h"
#include "vendrel/swt/widgets/Text.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <unistd.h>

// Draws toolkit windows as SVG and compares the drawing with the live controls. The usual path is
// to build a Shell with children and hand it to CPicture, which saves the file, has it checked and
// parses it back. Elements are then found by control id or window handle, and their bounds, texts,
// colours and state attributes are compared. A picture shows the window as it was when CPicture
// was constructed, so a later change needs a new one. The function declared here yields an address
// that the template tests pass to createView with the template number.
extern "C" const void* SvgPluginTemplatesAnchor();

using namespace rcp::swt;
using namespace rcp::swt::widgets;
using plinthar::listctrl::AtlStandardTreeListCtrl;
using plinthar::listctrl::CListColumnDefine;
using plinthar::listctrl::CListCtrlDriver;
using plinthar::listctrl::CListStyleDefine;
using plinthar::listctrl::testing::CTestForest;

namespace {
std::string U8(const CString& text) {
    return text.ToUtf8();
}

// Saves the picture into a fresh folder, has xmllint check it and parses it back.
class CPicture {
public:
    explicit CPicture(const Shell& shell, const char* name = "window.svg") {
        static std::atomic<int> counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("qx_svg_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(m_dir);
        path = m_dir / name;
        CString error;
        saved = refhost::svg::SaveWindowSvg(shell, CString::FromUtf8(path.string()), &error);
        savedError = U8(error);
        wellFormed = xmlcheck::WellFormed(path);
        parsed = document.load_file(path.c_str());
    }
    ~CPicture() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Without a match the result is an empty node. It tests as false and its attributes read as ""
    // or 0, so callers check the node before they trust a comparison.
    pugi::xml_node Find(const std::string& xpath) const {
        return document.select_node(xpath.c_str()).node();
    }
    pugi::xml_node Control(int id) const {
        return Find("//*[@data-control-id='" + std::to_string(id) + "']");
    }
    // Works for widgets that carry no control id, such as the shell, tab items and panes, because
    // the handle is part of the element's id.
    pugi::xml_node Widget(const Widget& widget) const {
        return Find("//*[@id='hwnd-" + std::to_string(static_cast<int>(widget.getHandle())) + "']");
    }

    std::filesystem::path path;
    bool saved = false;
    std::string savedError;
    bool wellFormed = false;
    pugi::xml_parse_result parsed;
    pugi::xml_document document;

private:
    std::filesystem::path m_dir;
};

// Gives a control its id, text and bounds, as a dialog template would.
void Place(Control& control, int id, const wchar_t* text, const Rectangle& bounds) {
    control.setId(id);
    control.setText(text);
    control.setBounds(bounds);
}

// A missing attribute reads as 0, so an element without bounds gives {0, 0, 0, 0}.
Rectangle BoundsOf(pugi::xml_node node) {
    return {node.attribute("x").as_int(), node.attribute("y").as_int(),
            node.attribute("width").as_int(), node.attribute("height").as_int()};
}

// What the element's own caption shows (the first drawn text that is not a relief), without
// the markup inside it.
pugi::xml_node Caption(pugi::xml_node widget) {
    // Looks at direct children only, so the caption of a nested control is never taken for that of
    // its parent.
    for (pugi::xml_node child : widget.children("text")) {
        if (std::string(child.attribute("class").value()) != "relief")
            return child;
    }
    return {};
}

// Joins the pieces of a caption, because an underlined letter sits in an element of its own:
// "浏览(", "B" and ")..." become "浏览(B)...".
std::string DrawnText(pugi::xml_node widget) {
    std::string all;
    for (pugi::xpath_node part : Caption(widget).select_nodes(".//text()"))
        all += part.node().value();
    return all;
}

std::string FillOfText(pugi::xml_node widget) {
    return Caption(widget).attribute("fill").value();
}

// A list whose cells take colours and images from the row, as lists of the plug-in do.
class CColouredList : public AtlStandardTreeListCtrl {
public:
    using AtlStandardTreeListCtrl::AtlStandardTreeListCtrl;
    // Gives image 0 to the first cell of row 1; -1 means the cell has no image.
    int GetCellImage(int row, int column) override { return row == 1 && column == 0 ? 0 : -1; }
    // Returning false leaves the colours to the list itself, so only the first cell of row 0 is
    // coloured here.
    bool GetCellColors(int row, int column, COLORREF& background, COLORREF& text) override {
        if (row != 0 || column != 0)
            return false;
        // Stored with blue in the high byte, these two are expected as #2D4394 for the text and
        // #FFFFCC for the background.
        text = 0x0094432D;
        background = 0x00CCFFFF;
        return true;
    }
};
} // namespace

// A COLORREF holds red in its lowest byte while the hex form starts with red, so the bytes change
// places: 0xFF0000 is blue and gives "#0000FF". Black shows that leading zeros are kept.
TEST(ColourTest, ColorrefBecomesRgbHex) {
    struct Case {
        COLORREF colour;
        const char* hex;
    } cases[] = {{0xFF0000, "#0000FF"},
                 {0x0094432D, "#2D4394"},
                 {RGB(255, 0, 0), "#FF0000"},
                 {0, "#000000"},
                 {0x00FFFFFF, "#FFFFFF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(refhost::svg::CSvgCanvas::Colour(c.colour), c.hex);
    }
}

TEST(WindowSvgTest, WindowBuiltInTheTestIsDrawnAsBuilt) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    shell.setText(L"测试窗口");
    shell.setSize(600, 480);

    Label red(&shell, SWT::NONE);
    Place(red, 2001, L"当前定位项目划分为：", {12, 76, 551, 23});
    red.setForeground(RGB(255, 0, 0));
    Label blue(&shell, SWT::RIGHT);
    Place(blue, 2002, L"提示", {12, 100, 200, 20});
    blue.setForeground(0x0094432D);
    blue.setBackground(0xFF0000);
    Button ok(&shell, SWT::PUSH | SWT::DEFAULT_BUTTON);
    Place(ok, 2003, L"确定", {393, 440, 75, 23});
    ok.setEnabled(false);
    Button browse(&shell, SWT::PUSH);
    Place(browse, 2004, L"浏览(&B)...", {477, 440, 75, 23});
    Button checked(&shell, SWT::CHECK);
    Place(checked, 2005, L"综合单价价差在 ± ", {40, 182, 141, 23});
    checked.setSelection(true);
    Button unchecked(&shell, SWT::CHECK);
    Place(unchecked, 2006, L"覆盖已有项目特征值", {40, 214, 232, 16});
    Text percent(&shell, SWT::RIGHT | SWT::BORDER);
    Place(percent, 2007, L"15", {183, 182, 45, 23});
    // The group gets no id on purpose of the lookup below, which then has to go through its
    // handle.
    Group rules(&shell, SWT::NONE);
    rules.setText(L"判定规则");
    rules.setBounds(13, 159, 537, 85);

    const Shell& view = shell;
    CPicture picture(view);
    ASSERT_TRUE(picture.saved) << picture.savedError;
    EXPECT_TRUE(picture.wellFormed);
    ASSERT_TRUE(picture.parsed) << picture.parsed.description();

    pugi::xml_node root = picture.document.child("svg");
    EXPECT_STREQ(root.attribute("xmlns").value(), "http://www.w3.org/2000/svg");
    EXPECT_NE(std::string(root.attribute("font-family").value()).find("Noto Sans CJK SC"),
              std::string::npos);
    EXPECT_EQ(std::string(root.child_value("title")).find("测试窗口") != std::string::npos, true);
    pugi::xml_node window = picture.Widget(shell);
    ASSERT_TRUE(window);
    EXPECT_STREQ(window.attribute("data-kind").value(), "Window");
    // These are the sizes given to setSize; the frame is drawn around them and does not reduce
    // them.
    EXPECT_EQ(BoundsOf(window).width, 600);
    EXPECT_EQ(BoundsOf(window).height, 480);
    EXPECT_EQ(U8(L"测试窗口"),
              picture.Find("//g[@class='frame']/text[@class='title']").child_value());
    EXPECT_TRUE(picture.Find("//g[@class='frame']//*[@class='close-box']"));

    // One row per control. "text" is the caption as set, "drawnText" is what appears on screen,
    // without the & that marks the mnemonic. "textFill" is grey for the disabled button, and
    // "state" is a part that data-state must contain.
    struct Case {
        const Control& control;
        const char* kind;
        const char* text;
        const char* drawnText;
        const char* textFill;
        const char* state;
    } cases[] = {
        {red, "Label", "当前定位项目划分为：", "当前定位项目划分为：", "#FF0000", ""},
        {blue, "Label", "提示", "提示", "#2D4394", ""},
        {ok, "Button", "确定", "确定", "#808080", "default"},
        {browse, "Button", "浏览(&B)...", "浏览(B)...", "#000000", ""},
        {checked, "CheckBox", "综合单价价差在 ± ", "综合单价价差在 ± ", "#000000", "checked"},
        {unchecked, "CheckBox", "覆盖已有项目特征值", "覆盖已有项目特征值", "#000000", "unchecked"},
        {percent, "Text", "15", "15", "#000000", "right-aligned"},
        {rules, "Group", "判定规则", "判定规则", "#000000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An id of 0 says the control has none. The search for -1 then serves as a placeholder,
        // and the next lines look the control up by its handle.
        pugi::xml_node node = picture.Control(c.control.getId() ? c.control.getId() : -1);
        if (!c.control.getId())
            node = picture.Widget(c.control);
        ASSERT_TRUE(node);
        EXPECT_STREQ(node.name(), "svg");
        EXPECT_STREQ(node.attribute("data-kind").value(), c.kind);
        EXPECT_EQ(node.attribute("data-handle").as_int(), static_cast<int>(c.control.getHandle()));
        // Compared directly with the control's own bounds, which works because the element is
        // nested in its parent's and both count from the parent's corner.
        EXPECT_EQ(BoundsOf(node), c.control.getBounds());
        EXPECT_STREQ(node.attribute("data-text").value(), c.text);
        EXPECT_EQ(DrawnText(node), c.drawnText);
        EXPECT_EQ(FillOfText(node), c.textFill);
        // An empty expected state is found in any string, so those rows check nothing here.
        // "unchecked" contains "checked" too, which is why the tick marks are looked at separately
        // below.
        EXPECT_NE(std::string(node.attribute("data-state").value()).find(c.state),
                  std::string::npos);
        EXPECT_EQ(node.parent(), window);
    }
    // Colours converted from COLORREF, on the element and in what is drawn.
    pugi::xml_node blueNode = picture.Control(2002);
    EXPECT_STREQ(blueNode.attribute("data-foreground").value(), "#2D4394");
    EXPECT_STREQ(blueNode.attribute("data-background").value(), "#0000FF");
    EXPECT_STREQ(blueNode.child("rect").attribute("fill").value(), "#0000FF");
    // Right alignment is done by anchoring the text at its end.
    EXPECT_STREQ(blueNode.child("text").attribute("text-anchor").value(), "end");
    EXPECT_STREQ(picture.Control(2001).attribute("data-foreground").value(), "#FF0000");
    // The tick box shows the check state.
    EXPECT_TRUE(picture.Control(2005).select_node(".//path[@class='tick']"));
    EXPECT_FALSE(picture.Control(2006).select_node(".//path[@class='tick']"));
    // Disabled: marked and embossed; the default button has its frame; the mnemonic underlined.
    EXPECT_STREQ(picture.Control(2003).attribute("data-enabled").value(), "false");
    // The relief is a second text element beside the caption, and Caption skips it by its class.
    EXPECT_TRUE(picture.Control(2003).select_node("text[@class='relief']"));
    EXPECT_TRUE(picture.Control(2003).select_node("rect[@class='default-frame']"));
    EXPECT_STREQ(picture.Control(2004)
                     .select_node(".//tspan[@text-decoration='underline']")
                     .node()
                     .child_value(),
                 "B");
    EXPECT_TRUE(picture.Control(2007).select_node("g[@class='edge-sunken']"));
    EXPECT_STREQ(picture.Control(2007).child("text").attribute("text-anchor").value(), "end");
}

namespace {
// A control of its own kind: what its paint routine draws is the picture.
class CSketch : public Control {
public:
    using Control::Control;
    void paint(GC& gc) override {
        gc.drawLine(5, 0, 5, 30);
        gc.drawLine(0, 0, 30, 30);
        Rectangle nothing{0, 0, 10, 10};
        gc.drawText(L"", nothing, DT_SINGLELINE);
        Rectangle lines{0, 0, 100, 60};
        gc.drawText(L"上行\n下行", lines, DT_BOTTOM);
    }
};
} // namespace

TEST(WindowSvgTest, LessCommonControlsAndStatesAreDrawnAsBuilt) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    shell.setSize(600, 400);
    Label centred(&shell, SWT::CENTER);
    Place(centred, 2101, L"居中", {10, 10, 200, 20});
    Text coloured(&shell, SWT::BORDER);
    Place(coloured, 2102, L"黄底", {10, 40, 100, 23});
    coloured.setBackground(RGB(255, 255, 0));
    Group bare(&shell, SWT::NONE);
    bare.setId(2103);
    bare.setBounds(10, 70, 200, 60);
    Button focused(&shell, SWT::CHECK);
    Place(focused, 2104, L"选中", {10, 140, 100, 20});
    Splitter sideBySide(&shell, SWT::VERTICAL);
    sideBySide.setId(2105);
    sideBySide.setBounds(220, 10, 200, 100);
    CSketch sketch(&shell, SWT::NONE);
    sketch.setId(2106);
    sketch.setBounds(220, 120, 100, 60);
    shell.open();
    ASSERT_TRUE(focused.setFocus());

    CPicture picture(shell);
    ASSERT_TRUE(picture.parsed);
    EXPECT_STREQ(picture.Control(2101).child("text").attribute("text-anchor").value(), "middle");
    EXPECT_STREQ(
        picture.Control(2102).select_node("rect[@class='field']").node().attribute("fill").value(),
        "#FFFF00");
    EXPECT_FALSE(picture.Control(2103).select_node(".//*[@class='caption-gap']"));
    EXPECT_TRUE(picture.Control(2104).select_node(".//rect[@class='focus']"));
    pugi::xml_node bar = picture.Control(2105).select_node("svg[@class='splitter-bar']").node();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar.attribute("width").as_int(), Splitter::BAR_SIZE);
    EXPECT_EQ(bar.attribute("height").as_int(), 100);

    pugi::xml_node drawn = picture.Control(2106);
    ASSERT_TRUE(drawn);
    // One-pixel lines on pixel centres: a vertical one across its column, a slanted one from
    // centre to centre.
    pugi::xpath_node_set lines = drawn.select_nodes("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[0].node().attribute("x1").value(), "5.5");
    EXPECT_STREQ(lines[0].node().attribute("y1").value(), "0");
    EXPECT_STREQ(lines[1].node().attribute("x1").value(), "0.5");
    EXPECT_STREQ(lines[1].node().attribute("y2").value(), "30.5");
    pugi::xpath_node_set texts = drawn.select_nodes("text[@class='gc-text']");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(texts[0].node().child_value(), "");
    pugi::xpath_node_set spans = texts[1].node().select_nodes("tspan");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_STREQ(spans[0].node().child_value(), "上行");
    EXPECT_STREQ(spans[1].node().child_value(), "下行");
    // Set at the bottom of its box: the last line's baseline is near the box's bottom.
    EXPECT_GT(spans[1].node().attribute("y").as_int(), 45);
}

TEST(WindowSvgTest, TabFolderShowsItsTabsAndOnlyTheSelectedPage) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    shell.setText(L"页签");
    CTabFolder folder(&shell, SWT::TOP);
    folder.setBounds(0, 0, 400, 300);
    Composite first(&folder, SWT::NONE);
    Composite second(&folder, SWT::NONE);
    Label onFirst(&first, SWT::NONE);
    Place(onFirst, 3001, L"第一页", {10, 10, 100, 20});
    Label onSecond(&second, SWT::NONE);
    Place(onSecond, 3002, L"第二页", {10, 10, 100, 20});
    CTabItem a(&folder, SWT::NONE);
    a.setText(L"工程量");
    // Ties the page to its tab; selecting a tab decides which page is drawn.
    a.setControl(&first);
    CTabItem b(&folder, SWT::NONE);
    b.setText(L"分摊");
    b.setControl(&second);
    // Selects the second tab, so that showing the first page by default would make the test fail.
    folder.setSelection(1);
    shell.setSize(400, 300);

    CPicture picture(shell);
    EXPECT_TRUE(picture.wellFormed);
    ASSERT_TRUE(picture.parsed);
    pugi::xml_node folderNode = picture.Widget(folder);
    ASSERT_TRUE(folderNode);
    EXPECT_STREQ(folderNode.attribute("data-kind").value(), "TabFolder");
    struct Case {
        const CTabItem& item;
        const char* title;
        bool selected;
    } cases[] = {{a, "工程量", false}, {b, "分摊", true}};
    int lastRight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        pugi::xml_node tab = picture.Widget(c.item);
        ASSERT_TRUE(tab);
        EXPECT_STREQ(tab.attribute("data-kind").value(), "TabItem");
        EXPECT_STREQ(tab.attribute("data-title").value(), c.title);
        EXPECT_EQ(tab.attribute("data-selected").as_bool(), c.selected);
        EXPECT_EQ(DrawnText(tab), c.title);
        const Rectangle bounds = BoundsOf(tab);
        // A tab may reach one pixel below the strip.
        EXPECT_LE(bounds.y + bounds.height, CTabFolder::TAB_STRIP_HEIGHT + 1);
        // Neighbouring tabs may overlap by up to two pixels: after a tab that ends at 60, the next
        // one may start at 58 but not at 57.
        EXPECT_GE(bounds.x + 2, lastRight); // side by side
        lastRight = bounds.x + bounds.width;
    }
    // The label itself was not hidden; it is missing because its page belongs to the tab that is
    // not selected.
    EXPECT_FALSE(picture.Control(3001));
    pugi::xml_node page = picture.Widget(second);
    ASSERT_TRUE(page);
    // The tab strip takes the top 24 of the folder's 300 pixels, which leaves 276 for the page at
    // y = 24.
    EXPECT_EQ(BoundsOf(page), (Rectangle{0, 24, 400, 276}));
    EXPECT_EQ(picture.Control(3002).parent(), page);
}

TEST(WindowSvgTest, TabPaneShowsCaptionsHeaderTitleAndButtonStates) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    CTabPaneContainer pane(&shell, SWT::NONE);
    pane.createWidget();
    pane.setBounds(0, 0, 500, 300);
    Composite content(&pane, SWT::NONE);
    pane.InsertItem(0, L"概算工程量", &content, 0, 0);
    pane.SetSelIndex(0);
    // The first argument is not the tab's index: the only tab has index 0, and its caption is
    // expected in this blue.
    pane.getTabTheme()->setTabColor(1, RGB(0, 0, 255));
    pane.SetHeaderTitle(L"标题");
    pane.AddButton(L"隐藏已录入", 4001, false, true, 1, 2,
                   CSingleImageLoader::GetStandardImageList()->getIcon(59), 0, 4001);
    // The checked state is set on the button found by its id, and must appear both in data-state
    // and as a pressed edge.
    pane.FindButton(4001)->SetCheck(true);
    shell.setSize(500, 300);

    CPicture picture(shell);
    EXPECT_TRUE(picture.wellFormed);
    pugi::xml_node tab = picture.Find("//*[@data-kind='TabPane']//svg[@data-index='0']");
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab.attribute("data-selected").as_bool());
    EXPECT_EQ(FillOfText(tab), "#0000FF");
    EXPECT_STREQ(
        picture.Find("//*[@data-kind='TabPane']//text[@class='header-title']").child_value(),
        "标题");
    pugi::xml_node button = picture.Control(4001);
    ASSERT_TRUE(button);
    EXPECT_STREQ(button.attribute("data-kind").value(), "PaneCheckButton");
    EXPECT_NE(std::string(button.attribute("data-state").value()).find("checked"),
              std::string::npos);
    EXPECT_TRUE(button.select_node("g[@class='edge-pressed']"));
    // The pane places its buttons itself, so the expected bounds are asked from the button and not
    // written down as numbers.
    EXPECT_EQ(BoundsOf(button), pane.FindButton(4001)->getBounds());
    // The picture names the icon instead of showing its number; icon 59 of the standard list
    // appears as "hide-entered".
    EXPECT_STREQ(button.select_node("svg[@class='icon']").node().attribute("data-icon").value(),
                 "hide-entered");
}

TEST(WindowSvgTest, ListShowsColumnsRowsIndentSelectionImagesAndColours) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    CColouredList list(&shell, SWT::NONE);
    list.setId(5001);
    list.setBounds(10, 10, 300, 200);
    // The widths 180 and 60 return below as the bounds of the headers and cells.
    CListColumnDefine name{L"名称", L"名称", L"名称", 180};
    // A column of the check kind draws a tick box in its cells in place of the value's text.
    CListColumnDefine tick{L"分摊", L"分摊", L"分摊", 60, plinthar::listctrl::kCellKindCheck, true};
    const CListStyleDefine style(L"测试", {name, tick});
    list.SetStyleDefine(&style);
    ImageList images(16, 16);
    // The first image added has index 0, the one GetCellImage returns for row 1.
    images.add(L"ration");
    list.SetImageList(&images);
    CTestForest forest;
    // The second Add is called on the row the first one returned, so "挖土" is a child of "建筑" and
    // sits one level deeper. Its value "1" is what the tick column shows as ticked.
    forest.Add(L"建筑").Add(L"挖土").values[L"分摊"] = plinthar::listctrl::DataValue(L"1");
    list.SetRootItems(forest.Roots());
    // Selects the child row, so the selection colours and the row's own colours are tested on
    // different rows.
    list.SelectItem(1);
    shell.setSize(320, 220);

    CPicture picture(shell);
    EXPECT_TRUE(picture.wellFormed);
    ASSERT_TRUE(picture.parsed);
    pugi::xml_node node = picture.Control(5001);
    ASSERT_TRUE(node);
    EXPECT_STREQ(node.attribute("data-kind").value(), "TreeList");
    EXPECT_EQ(BoundsOf(node), list.getBounds());

    // Headers lie side by side: the second starts at x = 180, where the first one ends.
    struct Column {
        const char* title;
        Rectangle bounds;
    } columns[] = {{"名称", {0, 0, 180, 20}}, {"分摊", {180, 0, 60, 20}}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(columns[i].title);
        pugi::xml_node column = node.select_node(("g[@class='list-header']/svg[@data-column='" +
                                                  std::to_string(i) + "']")
                                                     .c_str())
                                    .node();
        ASSERT_TRUE(column);
        EXPECT_STREQ(column.attribute("data-title").value(), columns[i].title);
        EXPECT_EQ(column.attribute("data-width").as_int(), columns[i].bounds.width);
        EXPECT_EQ(BoundsOf(column), columns[i].bounds);
        EXPECT_EQ(DrawnText(column), columns[i].title);
    }

    // Expected cells by row and column. Row 0 takes its first cell's colours from CColouredList
    // and the list's defaults in the second. Row 1 is selected, so both cells show white on the
    // selection blue. Its text starts at 16 + 16 + 2 + 2 = 36, against 2 in a row without indent
    // and image.
    struct Cell {
        int row;
        int column;
        const char* value;
        const char* background;
        const char* colour;
        const char* image;
        int textX; // where the text starts inside the cell: indent, image, inset
    } cells[] = {
        {0, 0, "建筑", "#FFFFCC", "#2D4394", "", 2},
        {0, 1, "", "#FFFFFF", "#000000", "", 2},
        {1, 0, "挖土", "#0078D7", "#FFFFFF", "ration", 16 + 16 + 2 + 2},
        {1, 1, "1", "#0078D7", "#FFFFFF", "", 2},
    };
    // The header is the first group and the rows are the second; the class check below guards that
    // order.
    pugi::xml_node rows = node.child("g").next_sibling("g");
    EXPECT_STREQ(rows.attribute("class").value(), "list-rows");
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        pugi::xml_node row =
            rows.select_node(("g[@data-row='" + std::to_string(c.row) + "']").c_str()).node();
        ASSERT_TRUE(row);
        // Depth equals the row number only because this forest is a single chain of parent and
        // child.
        EXPECT_EQ(row.attribute("data-depth").as_int(), c.row);
        EXPECT_EQ(row.attribute("data-selected").as_bool(), c.row == 1);
        pugi::xml_node cell =
            row.select_node(("svg[@data-column='" + std::to_string(c.column) + "']").c_str())
                .node();
        ASSERT_TRUE(cell);
        // The header fills the first 20 pixels and each row is 20 high, so row 0 lies at y = 20
        // and row 1 at y = 40.
        EXPECT_EQ(BoundsOf(cell), (Rectangle{c.column == 0 ? 0 : 180, 20 * (c.row + 1),
                                             c.column == 0 ? 180 : 60, 20}));
        EXPECT_STREQ(cell.attribute("data-value").value(), c.value);
        EXPECT_STREQ(cell.attribute("data-background").value(), c.background);
        // The attribute describes the colour and the rect paints it; both are checked so that they
        // cannot drift apart.
        EXPECT_STREQ(cell.child("rect").attribute("fill").value(), c.background);
        EXPECT_STREQ(cell.attribute("data-colour").value(), c.colour);
        EXPECT_STREQ(cell.attribute("data-image").value(), c.image);
        // The second column draws a box and no caption, so text and its position are compared in
        // the first column only.
        if (c.column == 0) {
            EXPECT_EQ(DrawnText(cell), c.value);
            EXPECT_EQ(Caption(cell).attribute("x").as_int(), c.textX);
            EXPECT_STREQ(Caption(cell).attribute("fill").value(), c.colour);
        }
    }
    EXPECT_TRUE(rows.select_node("g[@data-row='1']/svg[@data-column='1']//path[@class='tick']"));
    EXPECT_FALSE(rows.select_node("g[@data-row='0']/svg[@data-column='1']//path[@class='tick']"));
    // An empty value still gets its box, just without a tick.
    EXPECT_TRUE(rows.select_node("g[@data-row='0']/svg[@data-column='1']/g[@class='tick-box']"));
    EXPECT_STREQ(rows.select_node("g[@data-row='1']//svg[@class='icon']")
                     .node()
                     .attribute("data-icon")
                     .value(),
                 "ration");
    EXPECT_STREQ(rows.select_node("g[@data-row='0']").node().attribute("data-expanded").value(),
                 "true");
}

TEST(WindowSvgTest, ListCutsATextWiderThanItsCellAndShowsItWholeAsTheTooltip) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    AtlStandardTreeListCtrl list(&shell, SWT::NONE);
    list.setId(5002);
    list.setBounds(10, 10, 300, 200);
    CListColumnDefine name{L"名称", L"名称", L"名称", 60};
    const CListStyleDefine style(L"测试", {name});
    list.SetStyleDefine(&style);
    CTestForest forest;
    const CString whole = L"变电站建筑工程土方开挖及回填";
    forest.Add(whole);
    forest.Add(L"短");
    list.SetRootItems(forest.Roots());
    shell.setSize(320, 220);

    CPicture picture(shell);
    ASSERT_TRUE(picture.parsed);
    pugi::xml_node rows = picture.Control(5002).select_node("g[@class='list-rows']").node();
    ASSERT_TRUE(rows);
    pugi::xml_node cut = rows.select_node("g[@data-row='0']/svg[@data-column='0']").node();
    const std::string shown = DrawnText(cut);
    const std::string ellipsis = "\u2026";
    ASSERT_GT(shown.size(), ellipsis.size());
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
    const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
    EXPECT_EQ(U8(whole).rfind(kept, 0), 0u) << shown;
    EXPECT_LT(kept.size(), U8(whole).size());
    // The picture is indented; the text between is the whole one.
    std::string tooltip = cut.select_node(".//title").node().child_value();
    tooltip.erase(0, tooltip.find_first_not_of(" \n"));
    tooltip.erase(tooltip.find_last_not_of(" \n") + 1);
    EXPECT_EQ(tooltip, U8(whole));

    pugi::xml_node fits = rows.select_node("g[@data-row='1']/svg[@data-column='0']").node();
    EXPECT_EQ(DrawnText(fits), "短");
    EXPECT_FALSE(fits.select_node(".//title"));
}

// A list longer than its height: a scroll bar whose thumb tells which rows are in view, at
// the top, scrolled, and at the end.
TEST(WindowSvgTest, ALongListHasAScrollBarWhoseThumbFollowsTheRowsInView) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    AtlStandardTreeListCtrl list(&shell, SWT::NONE);
    list.setId(5003);
    list.setBounds(10, 10, 300, 200);
    CListColumnDefine name{L"名称", L"名称", L"名称", 180};
    const CListStyleDefine style(L"测试", {name});
    list.SetStyleDefine(&style);
    CTestForest forest;
    std::vector<CString> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back(CString::Formatted(L"第%d行", i));
        forest.Add(names.back());
    }
    list.SetRootItems(forest.Roots());
    shell.setSize(320, 220);
    const int inView = CListCtrlDriver::RowsInView(list);
    ASSERT_GT(inView, 0);
    ASSERT_LT(inView, 40);

    const int width = 16;
    for (const int top : {0, 10, 40 - inView}) {
        SCOPED_TRACE(top);
        CListCtrlDriver::ScrollTo(list, top);
        CPicture picture(shell);
        ASSERT_TRUE(picture.parsed);
        pugi::xml_node bar = picture.Control(5003).select_node(".//svg[@class='scrollbar']").node();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar.attribute("data-top").as_int(), top);
        EXPECT_EQ(bar.attribute("data-in-view").as_int(), inView);
        EXPECT_EQ(bar.attribute("data-rows").as_int(), 40);
        const int height = bar.attribute("height").as_int();
        const int track = bar.attribute("data-track").as_int();
        const int thumb = bar.attribute("data-thumb").as_int();
        EXPECT_EQ(bar.attribute("width").as_int(), width);
        EXPECT_EQ(track, height - 2 * width);
        EXPECT_EQ(thumb, track * inView / 40);
        pugi::xml_node thumbRect = bar.select_node("g[@class='scroll-thumb']/rect").node();
        const int thumbTop = thumbRect.attribute("y").as_int();
        EXPECT_EQ(thumbTop, width + (track - thumb) * top / (40 - inView));
        EXPECT_TRUE(bar.select_node("g[@class='scroll-up']"));
        EXPECT_TRUE(bar.select_node("g[@class='scroll-down']"));
        EXPECT_EQ(picture.Control(5003).select_node(
                      ("g[@class='list-rows']/g[@data-row='" + std::to_string(top) + "']").c_str()),
                  picture.Control(5003).select_node("g[@class='list-rows']/g[@data-row]"))
            << "the first row drawn is the first in view";
    }
    // A list that shows all its rows has none.
    list.SetRootItems({forest.Roots().front()});
    CPicture picture(shell);
    EXPECT_FALSE(picture.Control(5003).select_node(".//svg[@class='scrollbar']"));
}

TEST(WindowSvgTest, BannerIsOneElementPerRecordedCall) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    ImageTitle banner(&shell, SWT::NONE);
    banner.createWidget();
    banner.setBounds(0, 0, 563, 64);
    banner.setTitle(L"项目特征值套取");
    banner.setSubTitle(L"导入参照工程");
    banner.setIcon(LoadSystemIcon(IDI_INFORMATION));
    shell.setSize(563, 286);

    GC gc;
    // Paints the banner once into a recording GC. The records serve as the expected list, so the
    // test holds when the banner's layout changes, as long as the picture follows the same calls.
    banner.paint(gc);
    const std::vector<GCRecord>& records = gc.getRecords();
    // Keeps the loop below from passing on an almost empty record.
    ASSERT_GE(records.size(), 5u);

    CPicture picture(shell);
    EXPECT_TRUE(picture.wellFormed);
    pugi::xml_node node = picture.Widget(banner);
    ASSERT_TRUE(node);
    EXPECT_STREQ(node.attribute("data-kind").value(), "ImageTitle");
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child : node.children())
        elements.push_back(child);
    // Equal counts are required first, because the loop pairs element i with record i. An extra or
    // reordered element would shift the pairs that follow.
    ASSERT_EQ(elements.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const GCRecord& record = records[i];
        pugi::xml_node element = elements[i];
        switch (record.kind) {
        case GCRecord::Kind::FillRectangle:
            EXPECT_STREQ(element.name(), "rect");
            EXPECT_EQ(BoundsOf(element), record.rect);
            EXPECT_EQ(element.attribute("fill").value(),
                      refhost::svg::CSvgCanvas::Colour(record.colour));
            break;
        // For a line, the name and colour are compared but not its end points.
        case GCRecord::Kind::Line:
            EXPECT_STREQ(element.name(), "line");
            EXPECT_EQ(element.attribute("stroke").value(),
                      refhost::svg::CSvgCanvas::Colour(record.colour));
            break;
        case GCRecord::Kind::Icon:
            EXPECT_STREQ(element.name(), "svg");
            EXPECT_STREQ(element.attribute("data-icon").value(), "information");
            EXPECT_EQ(BoundsOf(element), record.rect);
            break;
        case GCRecord::Kind::Text: {
            EXPECT_STREQ(element.name(), "text");
            // A text may be split into several nodes by markup, so its parts are joined before the
            // comparison.
            std::string drawn;
            for (pugi::xpath_node part : element.select_nodes(".//text()"))
                drawn += part.node().value();
            EXPECT_EQ(drawn, U8(record.text));
            EXPECT_EQ(element.attribute("fill").value(),
                      refhost::svg::CSvgCanvas::Colour(record.colour));
            EXPECT_EQ(element.attribute("font-size").as_int(), record.font.pixelHeight());
            EXPECT_EQ(std::string(element.attribute("font-weight").value()) == "bold",
                      record.font.bold);
            break;
        }
        }
    }
}

// The banner's icon at the top, middle or bottom of its 64 pixels, over its background image
// when it has one.
TEST(WindowSvgTest, BannerPlacesItsIconByItsAlignmentOverItsBackgroundImage) {
    const struct {
        int align;
        bool background;
        int iconY;
    } cases[] = {
        {ImageTitle::ALIGN_TOP, false, 6},
        {ImageTitle::ALIGN_CENTER, true, 16},
        {ImageTitle::ALIGN_BOTTOM, false, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        Shell shell(nullptr, SWT::DIALOG_TRIM);
        ImageTitle banner(&shell, SWT::NONE);
        banner.createWidget();
        banner.setBounds(0, 0, 400, 64);
        banner.setIcon(LoadSystemIcon(IDI_INFORMATION));
        banner.setIconAlign(c.align);
        if (c.background) {
            banner.setBackgroundImage(LoadSystemIcon(IDI_WARNING));
        }
        shell.setSize(400, 200);
        CPicture picture(shell);
        ASSERT_TRUE(picture.parsed);
        pugi::xml_node node = picture.Widget(banner);
        pugi::xml_node icon = node.select_node("svg[@data-icon='information']").node();
        ASSERT_TRUE(icon);
        EXPECT_EQ(BoundsOf(icon), (Rectangle{12, c.iconY, 32, 32}));
        pugi::xml_node first = node.first_child();
        if (c.background) {
            EXPECT_STREQ(first.attribute("data-icon").value(), "warning");
            EXPECT_EQ(BoundsOf(first), (Rectangle{0, 0, 400, 64}));
        } else {
            EXPECT_STREQ(first.name(), "rect");
        }
    }
}

TEST(WindowSvgTest, SplitterDrawsItsBarBetweenThePanes) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    Splitter splitter(&shell, SWT::HORIZONTAL);
    splitter.createWidget();
    splitter.setRatio(60);
    splitter.setBounds(0, 0, 200, 104);
    shell.setSize(200, 104);

    CPicture picture(shell);
    EXPECT_TRUE(picture.wellFormed);
    pugi::xml_node node = picture.Widget(splitter);
    ASSERT_TRUE(node);
    // child("svg") takes the first such child, so the bar has to come before the panes in the
    // file.
    EXPECT_EQ(BoundsOf(node.child("svg")), splitter.getBarBounds());
    EXPECT_STREQ(node.child("svg").attribute("class").value(), "splitter-bar");
    for (int i = 0; i < 2; ++i) {
        pugi::xml_node pane = picture.Widget(*splitter.getPane(i));
        // The panes are found by handle anywhere in the picture and compared with the bounds the
        // splitter gave them.
        ASSERT_TRUE(pane);
        EXPECT_EQ(BoundsOf(pane), splitter.getPane(i)->getBounds());
    }
}

TEST(WindowSvgTest, TextsXmlCannotCarryAreEscapedOrReplaced) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    shell.setText(L"a<b>&\"c'");
    Label label(&shell, SWT::NONE);
    label.setId(6001);
    // "&&" is one "&" on screen; a single "&" underlines what follows.
    label.setText(CString(L"x<&&>\"y\x01z", 9));
    label.setBounds(0, 0, 200, 20);
    shell.setSize(200, 20);

    CPicture picture(shell);
    EXPECT_TRUE(picture.wellFormed);
    ASSERT_TRUE(picture.parsed) << picture.parsed.description();
    // XML 1.0 has no way to write the character U+0001, not even escaped, so it is replaced by
    // U+FFFD, whose UTF-8 bytes are EF BF BD. The attribute keeps both & signs because it holds
    // the text as set.
    EXPECT_STREQ(picture.Control(6001).attribute("data-text").value(), "x<&&>\"y\xEF\xBF\xBDz");
    EXPECT_EQ(DrawnText(picture.Control(6001)), "x<&>\"y\xEF\xBF\xBDz");
    // The parser resolves the escapes, so reading back the original title shows that it was
    // escaped exactly once.
    EXPECT_STREQ(picture.Find("//g[@class='frame']/text[@class='title']").child_value(),
                 "a<b>&\"c'");
}

TEST(WindowSvgTest, SaveReportsAnUnwritableFolder) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    CString error;
    // The folder does not exist and saving must not create it; the failure comes back as false
    // with a message, not as an exception.
    EXPECT_FALSE(
        refhost::svg::SaveWindowSvg(shell, L"/nonexistent-folder-qx/none/window.svg", &error));
    EXPECT_FALSE(error.IsEmpty());
}

namespace {
// Draws labels of one id as a marker, as a library above the toolkit would draw its controls.
class CMarkerRenderer : public refhost::svg::ISvgControlRenderer {
public:
    // Returning true claims the control and replaces the standard drawing; false hands it back, as
    // for label 7002.
    bool RenderControl(const Control& control, refhost::svg::CSvgCanvas& canvas) const override {
        if (control.getId() != 7001)
            return false;
        canvas.FillRect({0, 0, 5, 5}, RGB(1, 2, 3), "marker");
        return true;
    }
};
} // namespace

TEST(WindowSvgTest, RegisteredRendererDrawsItsControlsUntilItLeaves) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    Label marked(&shell, SWT::NONE);
    Place(marked, 7001, L"甲", {0, 0, 50, 20});
    Label plain(&shell, SWT::NONE);
    Place(plain, 7002, L"乙", {0, 20, 50, 20});
    shell.setSize(50, 40);
    {
        CMarkerRenderer marker;
        // Declared after the renderer, so it is destroyed first and the renderer is withdrawn
        // while it still exists.
        refhost::svg::CSvgRendererRegistration registration(marker);
        CPicture picture(shell);
        EXPECT_TRUE(picture.Control(7001).select_node("rect[@class='marker']"));
        // Only the content is replaced. The element with the control's id is still written around
        // it, which is how the marker is found.
        EXPECT_FALSE(picture.Control(7001).child("text"));
        EXPECT_EQ(DrawnText(picture.Control(7002)), "乙");
    }
    // The registration ended with the block, so the same label gets its standard drawing again.
    CPicture picture(shell);
    EXPECT_FALSE(picture.Control(7001).select_node("rect[@class='marker']"));
    EXPECT_EQ(DrawnText(picture.Control(7001)), "甲");
}

TEST(DialogTemplateSvgTest, NoticeOfTemplate129ShowsRedAtItsBoundsOnlyWhenVisible) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    AutoUICreate view;
    ASSERT_TRUE(view.createView(&shell, 129, SvgPluginTemplatesAnchor()))
        << view.getLastError().ToUtf8();
    // The view has its own size from the template, and the shell is made to fit it before the
    // picture is taken.
    shell.setSize(view.getViewSize().x, view.getViewSize().y);
    auto* notice = view.findWidgetById<Label>(1012);
    ASSERT_NE(notice, nullptr);

    {
        CPicture hidden(shell, "hidden.svg");
        EXPECT_TRUE(hidden.wellFormed);
        ASSERT_TRUE(hidden.parsed);
        EXPECT_FALSE(hidden.Control(1012));
        // No fill in the whole picture may be red, which also catches a notice drawn outside its
        // own element.
        EXPECT_FALSE(hidden.Find("//*[@fill='#FF0000']"));
        // Every other control of the template is there at its bounds.
        for (Control* control : view.getViewControls()) {
            // Hidden controls have no element, so looking for one would fail.
            if (!control->getVisible())
                continue;
            pugi::xml_node node = hidden.Widget(*control);
            SCOPED_TRACE(control->getId());
            ASSERT_TRUE(node);
            EXPECT_EQ(BoundsOf(node), control->getBounds());
        }
    }

    // Colour and visibility change after the first picture, so a second one is needed to see them.
    notice->setForeground(RGB(255, 0, 0));
    notice->setVisible(true);
    CPicture shown(shell, "shown.svg");
    EXPECT_TRUE(shown.wellFormed);
    ASSERT_TRUE(shown.parsed);
    pugi::xml_node node = shown.Control(1012);
    ASSERT_TRUE(node);
    // Fixed numbers this time, so an error in turning the template's units into pixels shows up
    // even if control and picture agree.
    EXPECT_EQ(BoundsOf(node), (Rectangle{8, 258, 374, 16}));
    EXPECT_STREQ(node.attribute("data-foreground").value(), "#FF0000");
    EXPECT_EQ(FillOfText(node), "#FF0000");
    EXPECT_EQ(DrawnText(node), "*工程类型不匹配，请选择[工程类型]的工程。");
    EXPECT_EQ(node.parent(), shown.Widget(shell));
}

// The style decides which parts the frame has, and open decides how the caption is filled.
// DIALOG_TRIM brings a caption with a close box, SHELL_TRIM adds the maximize and minimize boxes,
// and NONE leaves a bare border.
TEST(WindowSvgTest, FrameFollowsTheWindowStyleAndOpenState) {
    struct Case {
        int style;
        bool open;
        bool caption;
        bool close, maximize, minimize;
    } cases[] = {
        {SWT::DIALOG_TRIM, true, true, true, false, false},
        {SWT::SHELL_TRIM, false, true, true, true, true},
        {SWT::NONE, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Shell shell(nullptr, c.style);
        shell.setText(L"框");
        shell.setSize(120, 80);
        if (c.open)
            shell.open();
        CPicture picture(shell);
        EXPECT_TRUE(picture.wellFormed);
        pugi::xml_node root = picture.document.child("svg");
        // The border is 4 pixels on each side, so a width of 120 becomes 128. A caption adds 22 to
        // the height: 80 + 8 + 22 = 110, or 88 without it.
        EXPECT_EQ(root.attribute("width").as_int(), 120 + 8);
        EXPECT_EQ(root.attribute("height").as_int(), 80 + 8 + (c.caption ? 22 : 0));
        // The content starts inside the border and below the caption, at (4, 26) with one and (4,
        // 4) without.
        EXPECT_EQ(BoundsOf(picture.Widget(shell)),
                  (Rectangle{4, 4 + (c.caption ? 22 : 0), 120, 80}));
        pugi::xml_node bar = picture.Find("//rect[@class='caption']");
        EXPECT_EQ(static_cast<bool>(bar), c.caption);
        if (bar) {
            // The fill refers to one of two named gradients; a window that was never opened gets
            // the inactive one.
            EXPECT_STREQ(bar.attribute("fill").value(),
                         c.open ? "url(#caption-active)" : "url(#caption-inactive)");
        }
        EXPECT_EQ(static_cast<bool>(picture.Find("//*[@class='close-box']")), c.close);
        EXPECT_EQ(static_cast<bool>(picture.Find("//*[@class='maximize-box']")), c.maximize);
        EXPECT_EQ(static_cast<bool>(picture.Find("//*[@class='minimize-box']")), c.minimize);
        shell.close();
    }
}

TEST(WindowSvgTest, WindowNotCreatedIsAPictureSayingSo) {
    rcp::application::Window window(nullptr);
    // Rendering to a string needs no file. The window was never created, so the result has to be a
    // valid document that says so.
    const std::string svg = refhost::svg::RenderWindowSvg(window);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(svg.c_str()));
    EXPECT_NE(svg.find("(not created)"), std::string::npos);
    EXPECT_STREQ(document.child("svg").attribute("xmlns").value(), "http://www.w3.org/2000/svg");
}

namespace {
// Every visible control below `parent` has one element, inside its parent's, at its bounds,
// with its kind and text; a hidden one has none.
void ExpectDrawnAsBuilt(const CPicture& picture, const Composite& parent) {
    for (const Control* control : parent.getChildren()) {
        // The traces of the nested calls add up, so a failure shows the path from the outer
        // control to the one that differs.
        SCOPED_TRACE(U8(CString(control->getKindName()) + L" " + control->getText()));
        const std::string xpath =
            "//*[@id='hwnd-" + std::to_string(static_cast<int>(control->getHandle())) + "']";
        // Fetches all matches and not just the first, so that a control drawn twice is noticed.
        pugi::xpath_node_set nodes = picture.document.select_nodes(xpath.c_str());
        if (!control->getVisible()) {
            EXPECT_TRUE(nodes.empty());
            // Leaves out the children of a hidden control too, since the step into composites
            // comes further down.
            continue;
        }
        // ASSERT leaves only the current call. The caller goes on with its next control, so one
        // failure does not hide those of other branches.
        ASSERT_EQ(nodes.size(), 1u);
        pugi::xml_node node = nodes.first().node();
        EXPECT_EQ(node.parent(), picture.Widget(parent));
        EXPECT_EQ(BoundsOf(node), control->getBounds());
        EXPECT_STREQ(node.attribute("data-kind").value(), U8(control->getKindName()).c_str());
        EXPECT_STREQ(node.attribute("data-text").value(), U8(control->getText()).c_str());
        EXPECT_EQ(node.attribute("data-control-id").as_int(), control->getId());
        // Composites are followed to any depth; other controls end the branch.
        if (auto* composite = dynamic_cast<const Composite*>(control))
            ExpectDrawnAsBuilt(picture, *composite);
    }
}
} // namespace

TEST(DialogTemplateSvgTest, BothTemplatesOfThePlugInAreDrawnAsBuilt) {
    // Each row names a template, one label in it to be coloured, and the colour in both notations:
    // RGB(0, 128, 0) must come out as "#008000".
    struct Case {
        int id;
        int colouredId;
        COLORREF colour;
        const char* hex;
    } cases[] = {{129, 1013, RGB(255, 0, 0), "#FF0000"}, {130, 1011, RGB(0, 128, 0), "#008000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Shell shell(nullptr, SWT::DIALOG_TRIM);
        AutoUICreate view;
        ASSERT_TRUE(view.createView(&shell, c.id, SvgPluginTemplatesAnchor()))
            << view.getLastError().ToUtf8();
        shell.setSize(view.getViewSize().x, view.getViewSize().y);
        // Coloured before the picture is taken, so that the colour of a label built from a
        // template is seen to reach the drawing.
        view.findWidgetById<Label>(c.colouredId)->setForeground(c.colour);
        CPicture picture(shell);
        EXPECT_TRUE(picture.wellFormed);
        ASSERT_TRUE(picture.parsed);
        EXPECT_EQ(BoundsOf(picture.Widget(shell)).width, view.getViewSize().x);
        // Starts at the shell, so the view and the controls inside it are compared in one walk.
        ExpectDrawnAsBuilt(picture, shell);
        EXPECT_EQ(FillOfText(picture.Control(c.colouredId)), c.hex);
    }
}
