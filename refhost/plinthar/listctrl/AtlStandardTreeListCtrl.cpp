// AtlStandardTreeListCtrl: rows, cells, selection, notifications and the text rendering.
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"

#include "plinthar/listctrl/CCustomEdit.h"
#include "plinthar/listctrl/IControlStyle.h"
#include "plinthar/listctrl/IStandardData.h"
#include "plinthar/listctrl/IStandardDatas.h"
#include "refhost/plinthar/listctrl/CTreeListRows.h"
#include "vendrel/swt/GC.h"
#include "vendrel/swt/ImageList.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/event/AtlListCtrlListener.h"
#include "vendrel/swt/event/SelectionListener.h"

#include <algorithm>

namespace plinthar::listctrl {

namespace {

using rcp::swt::SWT;
using rcp::swt::event::AtlListCtrlEvent;

const wchar_t* const kKindName = L"TreeList";
// A check cell is ticked only when its text is exactly this; an empty or different text shows as
// unticked. UserClick also proposes these two texts as the new value.
const wchar_t* const kTickedText = L"1";
const wchar_t* const kUntickedText = L"0";
// How tick cells are drawn and rendered.
const wchar_t* const kTickedGlyph = L"☑";
const wchar_t* const kUntickedGlyph = L"☐";
const wchar_t* const kTickedRendering = L"[x]";
const wchar_t* const kUntickedRendering = L"[ ]";
// Editable text cells with an edit flag take this many decimals.
const int kEditDecimals = 2;

// Guards GetCellKind against values from a control style that the list cannot draw.
bool IsKnownKind(int kind) {
    return kind == kCellKindPlain || kind == kCellKindCheck || kind == kCellKindAction;
}

// The channels are taken out one by one because a COLORREF keeps red in its lowest byte: RGB(255,
// 128, 0) gives #FF8000.
CString ColorText(COLORREF color) {
    return CString::Formatted(L"#%02X%02X%02X", GetRValue(color), GetGValue(color),
                              GetBValue(color));
}

// Erases every occurrence, so a listener that was added twice is gone after one removal.
template <class T> void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

AtlStandardTreeListCtrl::AtlStandardTreeListCtrl(rcp::swt::widgets::Composite* parent, int style)
    : Control(parent, style), m_rows(std::make_unique<CTreeListRows>()) {
    // Without the MULTI bit the list keeps at most one row selected.
    m_single = (style & SWT::MULTI) == 0;
}

AtlStandardTreeListCtrl::~AtlStandardTreeListCtrl() = default;

const wchar_t* AtlStandardTreeListCtrl::getKindName() const {
    return kKindName;
}

void AtlStandardTreeListCtrl::SetStyleDefine(const CListStyleDefine* style) {
    // The definition is copied into the list; null puts the default definition back.
    m_style = style ? *style : CListStyleDefine();
    Invalidate();
}

void AtlStandardTreeListCtrl::SetControlStyle(std::unique_ptr<IControlStyle> style) {
    // The list takes ownership. With a null style, cells fall back to their column's own kind and
    // colour and show no image from a style.
    m_controlStyle = std::move(style);
    Invalidate();
}

void AtlStandardTreeListCtrl::SetRootItems(const std::vector<IStandardData*>& roots) {
    std::vector<IStandardData*> shown;
    std::copy_if(roots.begin(), roots.end(), std::back_inserter(shown),
                 [](IStandardData* row) { return row != nullptr; });
    // Tells callers further up the stack that the row pointers they hold may be stale. UserClick,
    // UserEditCell and UserDrag compare this number before and after notifying, because a listener
    // may replace the rows meanwhile.
    ++m_generation;
    // The selection is emptied by hand instead of through SetSelection, so that listeners hear of
    // it only once the new rows are in place, and only if there was a selection to lose.
    const bool hadSelection = !m_selected.empty();
    m_selected.clear();
    m_selectedSet.clear();
    m_current = nullptr;
    m_anchor = nullptr;
    m_rows->SetRoots(std::move(shown));
    Invalidate();
    if (hadSelection) {
        NotifySelectionChanged();
    }
}

void AtlStandardTreeListCtrl::SetDatas(IStandardDatas* datas) {
    std::vector<IStandardData*> roots;
    const int count = datas ? datas->GetCount() : 0;
    // A negative count would turn into a huge size in the cast, so it reserves nothing; the loop
    // below then adds nothing either.
    roots.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        roots.push_back(datas->GetAt(i));
    }
    SetRootItems(roots);
}

int AtlStandardTreeListCtrl::GetItemCount() const {
    return m_rows->GetCount();
}

IStandardData* AtlStandardTreeListCtrl::GetItemData(int index) const {
    return m_rows->GetAt(index);
}

int AtlStandardTreeListCtrl::GetItemIndex(const IStandardData* row) const {
    return row ? m_rows->IndexOf(row) : -1;
}

int AtlStandardTreeListCtrl::GetItemDepth(int index) const {
    return m_rows->GetDepth(index);
}

bool AtlStandardTreeListCtrl::Expand(int index, bool expand) {
    IStandardData* row = m_rows->GetAt(index);
    // False means there is nothing to expand. A row already in the wanted state returns true,
    // without a repaint or a notification.
    if (!CTreeListRows::HasChildren(row)) {
        return false;
    }
    if (m_rows->IsExpanded(row) != expand) {
        m_rows->SetExpanded(row, expand);
        // Collapsing can hide selected descendants, and they leave the selection. Listeners are
        // told only if the selection or the current row changed by it.
        DropHiddenFromSelection();
        Invalidate();
    }
    return true;
}

bool AtlStandardTreeListCtrl::IsExpanded(int index) const {
    IStandardData* row = m_rows->GetAt(index);
    return CTreeListRows::HasChildren(row) && m_rows->IsExpanded(row);
}

CString AtlStandardTreeListCtrl::GetItemText(int index, int column) const {
    IStandardData* row = m_rows->GetAt(index);
    const CListColumnDefine* define = Column(column);
    if (!row || !define) {
        return CString();
    }
    return row->GetValue(define->tag).GetText();
}

int AtlStandardTreeListCtrl::GetCellKind(int index, int column) const {
    const CListColumnDefine* define = Column(column);
    if (!define || !m_rows->GetAt(index)) {
        return kCellKindPlain;
    }
    // The column's kind is the starting point; a control style overrides it per cell, but only
    // with a kind the list knows.
    int kind = define->kind;
    if (m_controlStyle) {
        const int styled =
            m_controlStyle->GetCellKind(index, define->name, GetItemText(index, column));
        if (IsKnownKind(styled)) {
            kind = styled;
        }
    }
    return kind;
}

AtlStandardTreeListCtrl::Cell AtlStandardTreeListCtrl::ComputeCell(int row, int column) {
    Cell cell{GetItemText(row, column), GetCellKind(row, column), -1, m_background, m_textColor};
    const CListColumnDefine* define = Column(column);
    // Colours are settled in layers, the later ones winning: the list's default, the column's text
    // colour, the control style's text colour, then the GetCellColors hook.
    if (define && define->hasTextColor) {
        cell.textColor = define->textColor;
    }
    COLORREF styled = 0;
    if (define && m_controlStyle && m_controlStyle->GetTextColor(define->name, styled)) {
        cell.textColor = styled;
    }
    // The hook starts from the list's defaults, not from the colours chosen above. If it returns
    // true both values are taken, so a hook that sets only the background also resets the text to
    // the default colour.
    COLORREF background = m_background;
    COLORREF text = m_textColor;
    if (GetCellColors(row, column, background, text)) {
        cell.background = background;
        cell.textColor = text;
    }
    cell.image = GetCellImage(row, column);
    return cell;
}

void AtlStandardTreeListCtrl::SetSingleSelect(bool single) {
    m_single = single;
    if (m_single && m_selected.size() > 1) {
        // Keeps the current row if it is still selected, otherwise the topmost selected one.
        IStandardData* keep = m_rows->GetAt(GetSelectedItem());
        SetSelection({keep}, keep);
    }
}

int AtlStandardTreeListCtrl::GetSelectedItem() const {
    // The current row need not be selected: a Ctrl-click that deselects a row still makes it
    // current. The topmost selected row then stands in, or -1 when none is selected.
    if (m_current && IsSelectedRow(m_current)) {
        return m_rows->IndexOf(m_current);
    }
    const std::vector<int> selected = GetSelectedItems();
    return selected.empty() ? -1 : selected.front();
}

std::vector<int> AtlStandardTreeListCtrl::GetSelectedItems() const {
    std::vector<int> indices;
    // Walks the rows as displayed, so the indices ascend whatever the order of the clicks, and
    // stops as soon as all selected rows are found.
    for (int i = 0; i < m_rows->GetCount() && indices.size() < m_selected.size(); ++i) {
        if (IsSelectedRow(m_rows->GetAt(i))) {
            indices.push_back(i);
        }
    }
    return indices;
}

int AtlStandardTreeListCtrl::GetSelectedCount() const {
    return static_cast<int>(m_selected.size());
}

bool AtlStandardTreeListCtrl::IsItemSelected(int index) const {
    IStandardData* row = m_rows->GetAt(index);
    return row && IsSelectedRow(row);
}

bool AtlStandardTreeListCtrl::IsSelectedRow(const IStandardData* row) const {
    return m_selectedSet.count(row) > 0;
}

void AtlStandardTreeListCtrl::SelectItem(int index) {
    IStandardData* row = m_rows->GetAt(index);
    m_anchor = row;
    ScrollIntoView(index);
    SetSelection(row ? std::vector<IStandardData*>{row} : std::vector<IStandardData*>{}, row);
}

void AtlStandardTreeListCtrl::ClearSelection() {
    // The anchor stays, so a later range click still extends from it.
    SetSelection({}, nullptr);
}

void AtlStandardTreeListCtrl::SetSelection(std::vector<IStandardData*> rows,
                                           IStandardData* current) {
    // Single selection keeps the last row of the list passed in.
    if (m_single && rows.size() > 1) {
        rows.erase(rows.begin(), rows.end() - 1);
    }
    // An unchanged selection is not announced, so clicking the same row again stays silent. The
    // comparison includes the order of the rows and the current row.
    if (rows == m_selected && current == m_current) {
        return;
    }
    m_selected = std::move(rows);
    // The set mirrors m_selected for quick membership tests while the vector keeps the order; a
    // change to one must be made to the other. Both, and the current row, are settled before
    // notifying, since listeners may query the list or select again.
    m_selectedSet = std::unordered_set<const IStandardData*>(m_selected.begin(), m_selected.end());
    m_current = current;
    Invalidate();
    NotifySelectionChanged();
}

void AtlStandardTreeListCtrl::ToggleSelected(IStandardData* row) {
    // In place: a run of Ctrl-clicks costs each click its own row, not the whole selection.
    if (m_selectedSet.erase(row) > 0) {
        Remove(m_selected, row);
    } else {
        m_selected.push_back(row);
        m_selectedSet.insert(row);
    }
    // Set even when the click took the row out of the selection; GetSelectedItem allows for that.
    m_current = row;
    Invalidate();
    NotifySelectionChanged();
}

void AtlStandardTreeListCtrl::DropHiddenFromSelection() {
    std::vector<IStandardData*> shown;
    // Rows that are still shown keep their order in the selection, so SetSelection sees an
    // unchanged list as equal and notifies nobody.
    std::copy_if(m_selected.begin(), m_selected.end(), std::back_inserter(shown),
                 [this](IStandardData* row) { return m_rows->IndexOf(row) >= 0; });
    IStandardData* current = m_rows->IndexOf(m_current) >= 0 ? m_current : nullptr;
    if (m_rows->IndexOf(m_anchor) < 0) {
        m_anchor = nullptr;
    }
    SetSelection(std::move(shown), current);
}

void AtlStandardTreeListCtrl::SetDefaultColors(COLORREF background, COLORREF text) {
    m_background = background;
    m_textColor = text;
    Invalidate();
}

CDragImage AtlStandardTreeListCtrl::CreateDragImage(int index) const {
    CDragImage image;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const CString text = GetItemText(index, column);
        if (!text.IsEmpty()) {
            image.text += image.text.IsEmpty() ? text : L" " + text;
        }
    }
    // A fixed 32 plus 6 for each character: cells AB and C join to "AB C", 4 characters, which
    // gives a width of 56. Empty cells add no blank.
    image.width = 32 + 6 * image.text.GetLength();
    image.height = 32;
    return image;
}

void AtlStandardTreeListCtrl::addListCtrlListener(rcp::swt::event::AtlListCtrlListener* listener) {
    // The pointer is borrowed, so a listener must be removed before it is destroyed. One added
    // twice is called twice for each event.
    if (listener) {
        m_listeners.push_back(listener);
    }
}

void AtlStandardTreeListCtrl::removeListCtrlListener(
    rcp::swt::event::AtlListCtrlListener* listener) {
    Remove(m_listeners, listener);
}

void AtlStandardTreeListCtrl::addModifyListener(
    rcp::swt::event::AtlListCtrlModifyListener* listener) {
    if (listener) {
        m_modifyListeners.push_back(listener);
    }
}

void AtlStandardTreeListCtrl::removeModifyListener(
    rcp::swt::event::AtlListCtrlModifyListener* listener) {
    Remove(m_modifyListeners, listener);
}

int AtlStandardTreeListCtrl::GetCellImage(int row, int column) {
    const CListColumnDefine* define = Column(column);
    // -1 stands for no image; paint and RenderCell draw one only from 0 upwards.
    if (!define || !m_controlStyle) {
        return -1;
    }
    return m_controlStyle->GetCellImage(row, define->name, GetItemText(row, column));
}

bool AtlStandardTreeListCtrl::GetCellColors(int row, int column, COLORREF& background,
                                            COLORREF& text) {
    // By default no cell has colours of its own, and ComputeCell keeps the ones from the column
    // and the control style.
    return false;
}

// Called by UserDrag once the dragged row is part of the selection; nothing happens by default.
void AtlStandardTreeListCtrl::OnBeginDrag(int row) {}

void AtlStandardTreeListCtrl::NotifyList(int type, int row, int column, const CString& text) {
    // Iterates over a copy, so a listener may add or remove listeners during the call. The search
    // in the live list skips one that an earlier listener removed and may have destroyed; one
    // added now waits for the next event.
    const std::vector<rcp::swt::event::AtlListCtrlListener*> listeners = m_listeners;
    for (rcp::swt::event::AtlListCtrlListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
            continue;
        }
        // Built anew for each listener, so what one changes in the event does not reach the next.
        AtlListCtrlEvent event;
        event.type = type;
        event.widget = this;
        event.row = row;
        event.column = column;
        event.text = text;
        listener->handleListEvent(event);
    }
}

void AtlStandardTreeListCtrl::NotifySelectionChanged() {
    // Read once, so both kinds of listener are given the same index even if a list listener
    // changes the selection in between.
    const int current = GetSelectedItem();
    NotifyList(SWT::AtlListCtrlSelChanged, current, -1, CString());
    rcp::swt::event::SelectionEvent event;
    event.type = SWT::Selection;
    event.widget = this;
    event.index = current;
    notifySelection(event);
}

bool AtlStandardTreeListCtrl::NotifyModify(int row, int column, const CString& text) {
    const auto deliver = [&](bool before) {
        const std::vector<rcp::swt::event::AtlListCtrlModifyListener*> listeners =
            m_modifyListeners;
        // One event is shared by the whole pass, unlike in NotifyList: a doit cleared by one
        // listener is seen by the following ones, and its value after the last listener decides. A
        // veto does not stop the remaining calls.
        AtlListCtrlEvent event;
        event.type = SWT::Modify;
        event.widget = this;
        event.row = row;
        event.column = column;
        event.text = text;
        for (rcp::swt::event::AtlListCtrlModifyListener* listener : listeners) {
            if (std::find(m_modifyListeners.begin(), m_modifyListeners.end(), listener) ==
                m_modifyListeners.end()) {
                continue;
            }
            if (before) {
                listener->beforeModify(event);
            } else {
                listener->afterModify(event);
            }
        }
        return event.doit;
    };
    // A change is proposed first and confirmed afterwards; a veto ends it before any afterModify
    // call. The list itself stores nothing: the repaint reads the texts from the rows again, so
    // writing the value is left to the listeners.
    if (!deliver(true)) {
        return false;
    }
    deliver(false);
    Invalidate();
    return true;
}

void AtlStandardTreeListCtrl::paint(rcp::swt::GC& gc) {
    const rcp::swt::Point size = getSize();
    const UINT flags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    gc.setFont(getFont());
    gc.fillRectangle({0, 0, size.x, size.y}, m_background);
    int x = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int width = Column(column)->width;
        rcp::swt::Rectangle header{x, 0, width, kRowHeight};
        gc.setForeground(m_textColor);
        gc.drawText(Column(column)->title, header, flags);
        x += width;
    }
    const int first = TopRow();
    for (int row = first; row < GetItemCount() && (row - first + 1) * kRowHeight < size.y; ++row) {
        const int top = (row - first + 1) * kRowHeight;
        const bool selected = IsItemSelected(row);
        x = 0;
        for (int column = 0; column < GetColumnCount(); ++column) {
            const int width = Column(column)->width;
            const Cell cell = ComputeCell(row, column);
            gc.fillRectangle({x, top, width, kRowHeight},
                             selected ? kSelectedBackground : cell.background);
            int left = x + (column == 0 ? kIndent * GetItemDepth(row) : 0);
            if (cell.image >= 0 && m_images) {
                gc.drawIcon(m_images->getIcon(cell.image), left, top + 2, kImageSize, kImageSize);
                left += kImageSize + 2;
            }
            rcp::swt::Rectangle box{left, top, x + width - left, kRowHeight};
            gc.setForeground(selected ? m_background : cell.textColor);
            gc.drawText(cell.kind == kCellKindCheck
                            ? CString(cell.text == kTickedText ? kTickedGlyph : kUntickedGlyph)
                            : cell.text,
                        box, flags);
            x += width;
        }
    }
}

int AtlStandardTreeListCtrl::RowsInView() const {
    return std::max(1, getSize().y / kRowHeight - 1);
}

int AtlStandardTreeListCtrl::TopRow() const {
    return std::clamp(m_topRow, 0, std::max(0, GetItemCount() - RowsInView()));
}

void AtlStandardTreeListCtrl::ScrollTo(int top) {
    const int before = TopRow();
    m_topRow = top;
    m_topRow = TopRow();
    if (m_topRow != before) {
        Invalidate();
    }
}

void AtlStandardTreeListCtrl::ScrollIntoView(int row) {
    if (row < 0 || row >= GetItemCount()) {
        return;
    }
    const int top = TopRow();
    if (row < top) {
        ScrollTo(row);
    } else if (row >= top + RowsInView()) {
        ScrollTo(row - RowsInView() + 1);
    }
}

void AtlStandardTreeListCtrl::renderState(std::vector<CString>& words) const {
    Control::renderState(words);
    words.push_back(m_single ? L"single" : L"multiple");
}

void AtlStandardTreeListCtrl::renderDetails(std::vector<CString>& lines) const {
    Control::renderDetails(lines);
    // The hooks are queries a derived list answers from its rows; they change nothing.
    auto* self = const_cast<AtlStandardTreeListCtrl*>(this);
    CString header = L"| ";
    for (int column = 0; column < GetColumnCount(); ++column) {
        header += Column(column)->title + L" | ";
    }
    lines.push_back(GetColumnCount() ? header.TrimRight() : CString(L"(no columns)"));
    if (GetItemCount() == 0) {
        lines.push_back(L"(no rows)");
    }
    for (int row = 0; row < GetItemCount(); ++row) {
        // Marks come in a fixed order: selection, two blanks per level, then the expansion sign
        // for rows with children. A selected, expanded row at depth 1 with the single cell A reads
        // "*   - | A |".
        CString line = IsItemSelected(row) ? L"* " : L"  ";
        line += CString(L' ', 2 * GetItemDepth(row));
        if (CTreeListRows::HasChildren(GetItemData(row))) {
            line += IsExpanded(row) ? L"- " : L"+ ";
        }
        line += L"| ";
        for (int column = 0; column < GetColumnCount(); ++column) {
            line += self->RenderCell(row, column) + L" | ";
        }
        lines.push_back(line.TrimRight());
    }
}

CString AtlStandardTreeListCtrl::RenderCell(int row, int column) {
    // Uses the same ComputeCell as paint, so the text rendering shows the values that would be
    // drawn, apart from the selection colours.
    const Cell cell = ComputeCell(row, column);
    CString text = cell.text;
    if (cell.kind == kCellKindCheck) {
        text = cell.text == kTickedText ? kTickedRendering : kUntickedRendering;
    } else if (cell.kind == kCellKindAction && !cell.text.IsEmpty()) {
        text = L"<" + cell.text + L">";
    }
    // The image goes in front and the colours behind, each only when it differs from the default.
    // A ticked cell with unnamed image 3 and red text gives "{img 3} [x] {text #FF0000}".
    if (cell.image >= 0) {
        const CString name = m_images ? m_images->getName(cell.image) : CString();
        text = (name.IsEmpty() ? CString::Formatted(L"{img %d} ", cell.image)
                               : CString::Formatted(L"{img %d %s} ", cell.image, name)) +
               text;
    }
    if (cell.textColor != m_textColor) {
        text += L" {text " + ColorText(cell.textColor) + L"}";
    }
    if (cell.background != m_background) {
        text += L" {bg " + ColorText(cell.background) + L"}";
    }
    return text;
}

void AtlStandardTreeListCtrl::UserClick(int row, int column, Modifier modifier) {
    IStandardData* data = m_rows->GetAt(row);
    if (!data) {
        ClearSelection();
        return;
    }
    ScrollIntoView(row);
    const int kind = GetCellKind(row, column);
    const CListColumnDefine* define = Column(column);
    const bool tick = kind == kCellKindCheck && define && define->editable;
    const unsigned generation = m_generation;
    if (kind == kCellKindAction || tick || m_single || modifier == kNoModifier) {
        m_anchor = data;
        SetSelection({data}, data);
    } else if (modifier == kControlKey) {
        m_anchor = data;
        ToggleSelected(data);
    } else {
        const int anchor = m_anchor ? m_rows->IndexOf(m_anchor) : -1;
        const int first = anchor < 0 ? row : std::min(anchor, row);
        const int last = anchor < 0 ? row : std::max(anchor, row);
        std::vector<IStandardData*> rows;
        for (int i = first; i <= last; ++i) {
            rows.push_back(m_rows->GetAt(i));
        }
        SetSelection(std::move(rows), data);
    }
    if (generation != m_generation || m_rows->GetAt(row) != data) {
        return;
    }
    if (kind == kCellKindAction) {
        NotifyList(SWT::AtlListCtrlCellAction, row, column, GetItemText(row, column));
    } else if (tick) {
        const bool ticked = GetItemText(row, column) == kTickedText;
        NotifyModify(row, column, ticked ? kUntickedText : kTickedText);
    }
}

void AtlStandardTreeListCtrl::UserDoubleClick(int row, int column) {
    IStandardData* data = m_rows->GetAt(row);
    if (data) {
        m_anchor = data;
        ScrollIntoView(row);
        SetSelection({data}, data);
    } else {
        ClearSelection();
        row = -1;
        column = -1;
    }
    NotifyList(SWT::AtlListCtrlMouseDoubleClick, row, column, CString());
}

bool AtlStandardTreeListCtrl::UserEditCell(int row, int column, const CString& text) {
    IStandardData* data = m_rows->GetAt(row);
    const CListColumnDefine* define = Column(column);
    // Checked before the selection is touched, so a cell that cannot be edited leaves it alone.
    // Check and action cells are refused here even in an editable column.
    if (!data || !define || !define->editable || GetCellKind(row, column) != kCellKindPlain) {
        return false;
    }
    m_anchor = data;
    const unsigned generation = m_generation;
    SetSelection({data}, data);
    // A selection listener may have replaced the rows, in which case the edit no longer belongs to
    // this index.
    if (generation != m_generation) {
        return false;
    }
    // Without a control style the flag is 0. A text refused here reaches no modify listener,
    // though the row stays selected.
    const int flag = m_controlStyle ? m_controlStyle->GetEditFlag(row, define->name) : 0;
    if (!CCustomEdit::IsAcceptedText(text, flag, kEditDecimals)) {
        return false;
    }
    return NotifyModify(row, column, text);
}

bool AtlStandardTreeListCtrl::UserDrag(int row) {
    IStandardData* data = m_rows->GetAt(row);
    if (!data) {
        return false;
    }
    // Dragging a row that is already selected keeps the whole selection, so several rows can be
    // dragged together; another row first becomes the only selected one.
    if (!IsSelectedRow(data)) {
        const unsigned generation = m_generation;
        m_anchor = data;
        SetSelection({data}, data);
        // The rows were replaced while listeners were told of the selection, so the drag is given
        // up before OnBeginDrag sees an outdated index.
        if (generation != m_generation) {
            return false;
        }
    }
    OnBeginDrag(row);
    return true;
}

} // namespace plinthar::listctrl
