// The tree list drawn from what its paint routine records, with the row and column structure
// around it.
#include "refhost/plinthar/svg/CTreeListSvgRenderer.h"

#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/IStandardData.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/plinthar/listctrl/CTreeListRows.h"
#include "refhost/vendrel/svg/CSvgCanvas.h"
#include "refhost/vendrel/svg/ScrollBarSvg.h"
#include "vendrel/swt/GC.h"
#include "vendrel/swt/ImageList.h"

#include <algorithm>
#include <string>

namespace plinthar::listctrl {

using rcp::swt::GCRecord;
using rcp::swt::Rectangle;
using refhost::svg::CSvgCanvas;
using refhost::svg::SvgAttributes;

namespace {
constexpr const wchar_t* kTickedValue = L"1";
constexpr COLORREF kGridLine = 0x00E0E0E0;
constexpr int kTextInset = 2;
constexpr int kHeaderInset = 4;

const char* KindName(int kind) {
    if (kind == kCellKindCheck)
        return "check";
    if (kind == kCellKindAction)
        return "link";
    return "text";
}

Rectangle Moved(const Rectangle& r, int dx, int dy) {
    return {r.x - dx, r.y - dy, r.width, r.height};
}

const wchar_t* const kEllipsis = L"…";

// The text cut to the width with an ellipsis, as the list draws a text too long for its cell;
// the whole text when it fits.
CString Fitted(const CString& text, const rcp::swt::Font& font, int width) {
    if (rcp::swt::GC::textExtent(text, font).x <= width) {
        return text;
    }
    int room = width - rcp::swt::GC::charWidth(kEllipsis[0], font);
    int length = 0;
    for (; length < text.GetLength(); ++length) {
        room -= rcp::swt::GC::charWidth(text[length], font);
        if (room < 0) {
            break;
        }
    }
    return text.Left(length) + kEllipsis;
}

// Walks the records of one paint in the order the list draws them: its background, one
// header text per column, then per shown row and column a fill, an optional image and a text.
class CPaintReader {
public:
    explicit CPaintReader(const std::vector<GCRecord>& records) : m_records(records) {}
    const GCRecord* Take(GCRecord::Kind kind) {
        if (m_next >= m_records.size() || m_records[m_next].kind != kind)
            return nullptr;
        return &m_records[m_next++];
    }
    bool AtEnd() const { return m_next >= m_records.size(); }
    // What the reader could not place, drawn as recorded.
    void DrawRest(CSvgCanvas& canvas) {
        for (; m_next < m_records.size(); ++m_next)
            canvas.Record(m_records[m_next]);
    }

private:
    const std::vector<GCRecord>& m_records;
    std::size_t m_next = 0;
};

void DrawHeader(const AtlStandardTreeListCtrl& list, CPaintReader& paint, CSvgCanvas& canvas) {
    canvas.Open("g", {{"class", "list-header"}});
    int x = 0;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        const CListColumnDefine* define = list.GetStyleDefine().GetColumn(column);
        const GCRecord* title = paint.Take(GCRecord::Kind::Text);
        const int width = define->width;
        const int height = AtlStandardTreeListCtrl::kRowHeight;
        canvas.Open("svg", {{"class", "column"},
                            {"data-column", CSvgCanvas::Number(column)},
                            {"data-name", CSvgCanvas::Utf8(define->name)},
                            {"data-title", CSvgCanvas::Utf8(define->title)},
                            {"data-width", CSvgCanvas::Number(width)},
                            {"x", CSvgCanvas::Number(x)},
                            {"y", "0"},
                            {"width", CSvgCanvas::Number(width)},
                            {"height", CSvgCanvas::Number(height)},
                            {"overflow", "hidden"}});
        canvas.FillRect({0, 0, width, height}, GetSysColor(COLOR_BTNFACE), "header-face");
        canvas.RaisedEdge({0, 0, width, height});
        if (title)
            canvas.Text(title->text, {kHeaderInset, 0, width - 2 * kHeaderInset, height},
                        title->font, title->colour, title->flags, false, false, "title");
        canvas.Close();
        x += width;
    }
    canvas.Close();
}

// One cell: its fill, the image and the text (a tick box for tick cells) as painted.
bool DrawCell(const AtlStandardTreeListCtrl& list, int row, int column, CPaintReader& paint,
              CSvgCanvas& canvas) {
    const GCRecord* fill = paint.Take(GCRecord::Kind::FillRectangle);
    if (!fill)
        return false;
    const GCRecord* image = paint.Take(GCRecord::Kind::Icon);
    const GCRecord* text = paint.Take(GCRecord::Kind::Text);
    const Rectangle cell = fill->rect;
    const int kind = list.GetCellKind(row, column);
    const CString value = list.GetItemText(row, column);
    SvgAttributes attributes = {{"class", std::string("cell ") + KindName(kind)},
                                {"data-column", CSvgCanvas::Number(column)},
                                {"data-value", CSvgCanvas::Utf8(value)},
                                {"data-background", CSvgCanvas::Colour(fill->colour)}};
    if (text)
        attributes.emplace_back("data-colour", CSvgCanvas::Colour(text->colour));
    if (image)
        attributes.emplace_back("data-image", CSvgCanvas::Utf8(rcp::swt::GetIconName(image->icon)));
    attributes.insert(attributes.end(), {{"x", CSvgCanvas::Number(cell.x)},
                                         {"y", CSvgCanvas::Number(cell.y)},
                                         {"width", CSvgCanvas::Number(cell.width)},
                                         {"height", CSvgCanvas::Number(cell.height)},
                                         {"overflow", "hidden"}});
    canvas.Open("svg", attributes);
    canvas.FillRect({0, 0, cell.width, cell.height}, fill->colour, "cell-fill");
    canvas.FillRect({0, cell.height - 1, cell.width, 1}, kGridLine);
    canvas.FillRect({cell.width - 1, 0, 1, cell.height}, kGridLine);
    if (image)
        canvas.Icon(image->icon, Moved(image->rect, cell.x, cell.y));
    if (text) {
        Rectangle box = Moved(text->rect, cell.x, cell.y);
        box.x += kTextInset;
        box.width -= kTextInset;
        if (kind == kCellKindCheck) {
            canvas.CheckBox(box, value == kTickedValue, list.isEnabled());
        } else {
            const CString shown = Fitted(text->text, text->font, box.width);
            canvas.Text(shown, box, text->font, text->colour, text->flags, false, false, "value");
            if (shown != text->text) {
                // The whole text as the tooltip of a cut one.
                canvas.Open("title", {});
                canvas.Content(text->text);
                canvas.Close();
            }
        }
    }
    canvas.Close();
    return text != nullptr;
}
} // namespace

bool CTreeListSvgRenderer::RenderControl(const rcp::swt::widgets::Control& control,
                                         CSvgCanvas& canvas) const {
    const auto* list = dynamic_cast<const AtlStandardTreeListCtrl*>(&control);
    if (!list)
        return false;
    rcp::swt::GC gc;
    // Painting reads the rows afresh and writes only into the context.
    const_cast<AtlStandardTreeListCtrl*>(list)->paint(gc);
    CPaintReader paint(gc.getRecords());
    if (const GCRecord* background = paint.Take(GCRecord::Kind::FillRectangle))
        canvas.FillRect(background->rect, background->colour, "list-background");
    DrawHeader(*list, paint, canvas);
    const int top = CListCtrlDriver::TopRow(*list);
    canvas.Open("g", {{"class", "list-rows"},
                      {"data-rows", CSvgCanvas::Number(list->GetItemCount())},
                      {"data-top", CSvgCanvas::Number(top)},
                      {"data-in-view", CSvgCanvas::Number(CListCtrlDriver::RowsInView(*list))}});
    bool whole = true;
    for (int row = top; whole && row < list->GetItemCount() && !paint.AtEnd(); ++row) {
        const bool children = CTreeListRows::HasChildren(list->GetItemData(row));
        SvgAttributes attributes = {
            {"class", list->IsItemSelected(row) ? "row selected" : "row"},
            {"data-row", CSvgCanvas::Number(row)},
            {"data-depth", CSvgCanvas::Number(list->GetItemDepth(row))},
            {"data-selected", list->IsItemSelected(row) ? "true" : "false"}};
        if (children)
            attributes.emplace_back("data-expanded", list->IsExpanded(row) ? "true" : "false");
        canvas.Open("g", attributes);
        for (int column = 0; whole && column < list->GetColumnCount(); ++column)
            whole = DrawCell(*list, row, column, paint, canvas);
        canvas.Close();
    }
    canvas.Close();
    paint.DrawRest(canvas);
    const rcp::swt::Point size = list->getSize();
    const int below = AtlStandardTreeListCtrl::kRowHeight;
    refhost::svg::DrawScrollBar(canvas,
                                {size.x - refhost::svg::kScrollBarWidth, below,
                                 refhost::svg::kScrollBarWidth, size.y - below},
                                {top, CListCtrlDriver::RowsInView(*list), list->GetItemCount()},
                                list->getFont());
    canvas.Empty("rect", {{"class", "list-border"},
                          {"x", "0.5"},
                          {"y", "0.5"},
                          {"width", CSvgCanvas::Number(std::max(0, size.x - 1))},
                          {"height", CSvgCanvas::Number(std::max(0, size.y - 1))},
                          {"fill", "none"},
                          {"stroke", CSvgCanvas::Colour(GetSysColor(COLOR_BTNSHADOW))}});
    return true;
}

namespace {
const CTreeListSvgRenderer kTreeListSvg;
const refhost::svg::CSvgRendererRegistration kTreeListSvgRegistration(kTreeListSvg);
} // namespace

} // namespace plinthar::listctrl
