// The standard tree list: rows from IStandardData trees, columns from a list style.
#pragma once

#include "orvane/CString.h"
#include "plinthar/listctrl/CDragDrop.h"
#include "plinthar/listctrl/CListStyleDefine.h"
#include "vendrel/swt/widgets/Control.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace rcp::swt::event {
class AtlListCtrlListener;
class AtlListCtrlModifyListener;
struct AtlListCtrlEvent;
} // namespace rcp::swt::event

namespace rcp::swt {
class ImageList;
} // namespace rcp::swt

namespace plinthar::listctrl {

class CListCtrlDriver;
class CTreeListRows;
class IControlStyle;
class IStandardData;
class IStandardDatas;

// The list keeps no cell values: every cell is read from its row's GetValue, with the
// column's tag, whenever it is shown or clicked. Rows are not owned; whoever loads them keeps
// them alive until the next load (or DeleteAllItems). Rows are identified by display index:
// the rows of every expanded row follow it, depth first; every row starts expanded.
// Notifications go to AtlListCtrlListener (SWT::AtlListCtrlMouseDoubleClick, ...CellAction,
// ...SelChanged) and AtlListCtrlModifyListener (event.text: the new text, "1"/"0" for a tick);
// selection changes also go to the selection listeners. A listener may reload the list while
// it is notified. What a person's clicks do is in docs/list-styles.md.
class AtlStandardTreeListCtrl : public rcp::swt::widgets::Control {
public:
    static constexpr COLORREF kDefaultBackground = 0x00FFFFFF;
    static constexpr COLORREF kDefaultText = 0x00000000;
    static constexpr COLORREF kSelectedBackground = 0x00D77800;

    // style: SWT::MULTI starts in multiple selection, anything else in single selection.
    AtlStandardTreeListCtrl(rcp::swt::widgets::Composite* parent, int style);
    ~AtlStandardTreeListCtrl() override;

    const wchar_t* getKindName() const override;

    // Columns: copied from the style; null leaves the list with no columns.
    void SetStyleDefine(const CListStyleDefine* style);
    const CListStyleDefine& GetStyleDefine() const { return m_style; }
    int GetColumnCount() const { return m_style.GetColumnCount(); }
    // Owned by the list; overrides the style's cell kinds and text colours cell by cell.
    void SetControlStyle(std::unique_ptr<IControlStyle> style);
    IControlStyle* GetControlStyle() const { return m_controlStyle.get(); }

    // Loads root rows (null entries are skipped). Clears the selection and expands every row.
    void SetRootItems(const std::vector<IStandardData*>& roots);
    // Loads the rows of a collection as root rows; null loads none.
    void SetDatas(IStandardDatas* datas);
    void DeleteAllItems() { SetRootItems({}); }

    int GetItemCount() const;
    // Null for an index outside the display rows.
    IStandardData* GetItemData(int index) const;
    int GetItemIndex(const IStandardData* row) const;
    // 0 for a root row.
    int GetItemDepth(int index) const;
    // False for a row without children or an index outside the rows; collapsing drops the
    // selection of the rows it hides.
    bool Expand(int index, bool expand);
    bool IsExpanded(int index) const;
    // What a cell shows; empty outside the rows or columns.
    CString GetItemText(int index, int column) const;
    // The cell's kind after the control style: kCellKindPlain, kCellKindCheck or kCellKindAction.
    int GetCellKind(int index, int column) const;

    // Selection. In single selection (the default) at most one row is selected.
    void SetSingleSelect(bool single);
    bool IsSingleSelect() const { return m_single; }
    // The current row when it is selected, else the first selected row, else -1.
    int GetSelectedItem() const;
    // Selected display indices, in display order.
    std::vector<int> GetSelectedItems() const;
    int GetSelectedCount() const;
    bool IsItemSelected(int index) const;
    // Selects only that row and makes it current (an index outside the rows clears the
    // selection); notifies as a person's click would, when the selection changed.
    void SelectItem(int index);
    // Notifies when something was selected.
    void ClearSelection();

    // Not owned; the indices of GetCellImage refer to it.
    void SetImageList(rcp::swt::ImageList* images) { m_images = images; }
    rcp::swt::ImageList* GetImageList() const { return m_images; }
    // The colours GetCellColors starts from.
    void SetDefaultColors(COLORREF background, COLORREF text);
    COLORREF GetDefaultBackground() const { return m_background; }
    COLORREF GetDefaultTextColor() const { return m_textColor; }
    // Asks for a repaint (counted by redraw()); cells are read afresh on every paint.
    void Invalidate() { redraw(); }

    // The image a drag of that row shows: its cells' texts on one line.
    CDragImage CreateDragImage(int index) const;

    // Listeners are not owned; remove them before destroying them.
    void addListCtrlListener(rcp::swt::event::AtlListCtrlListener* listener);
    void removeListCtrlListener(rcp::swt::event::AtlListCtrlListener* listener);
    void addModifyListener(rcp::swt::event::AtlListCtrlModifyListener* listener);
    void removeModifyListener(rcp::swt::event::AtlListCtrlModifyListener* listener);

    // Cell hooks, asked each time a cell is shown. GetCellImage: an index into the image list
    // or -1 (the default asks the control style). GetCellColors: both outputs come preset to
    // the list's default colours; true uses them for the cell, false leaves the cell to the
    // style's colours (the default).
    virtual int GetCellImage(int row, int column);
    virtual bool GetCellColors(int row, int column, COLORREF& background, COLORREF& text);

    // Draws the header and the rows that fit in the bounds from the first row in view, every
    // cell read afresh: kRowHeight pixels a row, kIndent per depth, images at kImageSize in front
    // of the text.
    void paint(rcp::swt::GC& gc) override;
    static constexpr int kRowHeight = 20;
    static constexpr int kIndent = 16;
    static constexpr int kImageSize = 16;

    void renderState(std::vector<CString>& words) const override;
    void renderDetails(std::vector<CString>& lines) const override;

protected:
    // A person starts dragging from this row (already selected). The default does nothing.
    virtual void OnBeginDrag(int row);

private:
    friend class CListCtrlDriver;

    struct Cell {
        CString text;
        int kind;
        int image;
        COLORREF background;
        COLORREF textColor;
    };
    Cell ComputeCell(int row, int column);
    CString RenderCell(int row, int column);
    const CListColumnDefine* Column(int column) const { return m_style.GetColumn(column); }
    bool IsSelectedRow(const IStandardData* row) const;

    // What a person does, through CListCtrlDriver. A row of -1 is empty space.
    enum Modifier { kNoModifier, kControlKey, kShiftKey };
    void UserClick(int row, int column, Modifier modifier);
    void UserDoubleClick(int row, int column);
    bool UserEditCell(int row, int column, const CString& text);
    bool UserDrag(int row);

    // Selection changes; each notifies when the selection or the current row changed.
    void SetSelection(std::vector<IStandardData*> rows, IStandardData* current);
    void DropHiddenFromSelection();
    // Adds the row to the selection or takes it out (a Ctrl-click), and makes it current.
    void ToggleSelected(IStandardData* row);
    void NotifySelectionChanged();
    // Scrolling: the first row in view, kept within the rows; a row clicked comes into view.
    int RowsInView() const;
    int TopRow() const;
    void ScrollTo(int top);
    void ScrollIntoView(int row);
    void NotifyList(int type, int row, int column, const CString& text);
    // Before and after a cell change; false when a listener refused it.
    bool NotifyModify(int row, int column, const CString& text);

    CListStyleDefine m_style;
    std::unique_ptr<IControlStyle> m_controlStyle;
    std::unique_ptr<CTreeListRows> m_rows;
    std::vector<IStandardData*> m_selected; // in selection order
    std::unordered_set<const IStandardData*> m_selectedSet;
    IStandardData* m_current = nullptr;
    IStandardData* m_anchor = nullptr;
    int m_topRow = 0; // as last scrolled; TopRow() keeps it within the rows
    bool m_single = true;
    // Counts loads, so an action can tell that a listener reloaded the rows it started on.
    unsigned m_generation = 0;
    rcp::swt::ImageList* m_images = nullptr;
    COLORREF m_background = kDefaultBackground;
    COLORREF m_textColor = kDefaultText;
    std::vector<rcp::swt::event::AtlListCtrlListener*> m_listeners;
    std::vector<rcp::swt::event::AtlListCtrlModifyListener*> m_modifyListeners;
};

} // namespace plinthar::listctrl
