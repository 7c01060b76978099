// A tab folder: a 24-pixel tab strip (top or bottom) over the selected item's control.
#pragma once

#include "vendrel/swt/widgets/Composite.h"

#include <vector>

namespace rcp::swt::widgets {

class CTabItem;

class CTabFolder : public Composite {
public:
    static constexpr int TAB_STRIP_HEIGHT = 24;

    // style: SWT::TOP (default) or SWT::BOTTOM for the strip.
    CTabFolder(Composite* parent, int style);
    ~CTabFolder() override;
    const wchar_t* getKindName() const override;

    int getItemCount() const { return static_cast<int>(m_items.size()); }
    CTabItem* getItem(int index) const; // null outside the range
    int indexOf(const CTabItem* item) const;
    // Selecting by code notifies the selection listeners as a user's click would; selecting the
    // selected item again notifies again. An index outside the range does nothing.
    void setSelection(int index);
    void setSelection(CTabItem* item);
    CTabItem* getSelection() const;
    int getSelectionIndex() const { return m_selection; }

    Rectangle getClientArea() const override;
    void renderState(std::vector<CString>& words) const override;

protected:
    void layoutChildren() override;

private:
    friend class CTabItem;
    void showSelected();
    std::vector<CTabItem*> m_items;
    int m_selection = -1;
};

// A tab of a folder; the item is owned by its creator and leaves the folder when destroyed.
class CTabItem : public Widget {
public:
    CTabItem(CTabFolder* parent, int style);
    ~CTabItem() override;
    const wchar_t* getKindName() const override;

    CTabFolder* getParent() const { return m_folder; }
    void setText(const CString& text) { m_text = text; }
    const CString& getText() const { return m_text; }
    // The control shown while this tab is selected (a child of the folder; not owned).
    void setControl(Control* control);
    Control* getControl() const { return m_control; }
    void setImage(HICON icon) { m_icon = icon; }
    HICON getImage() const { return m_icon; }

private:
    friend class CTabFolder;
    CTabFolder* m_folder = nullptr;
    CString m_text;
    Control* m_control = nullptr;
    HICON m_icon = 0;
};

} // namespace rcp::swt::widgets
