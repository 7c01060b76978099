// Tab folders and their items.
#include "vendrel/swt/widgets/CTabFolder.h"

#include "vendrel/swt/SWT.h"
#include "vendrel/swt/event/SelectionListener.h"

#include <algorithm>

namespace rcp::swt::widgets {

// Keeps a row of tab items and shows the control of the selected one beside the tab strip. Items
// add themselves to the folder when constructed and remove themselves when destroyed; the folder
// holds plain pointers and does not delete them. The selected index decides visibility, and
// layoutChildren gives all item controls the same area, so changing tabs needs no new layout.
CTabFolder::CTabFolder(Composite* parent, int style) : Composite(parent, style) {}

// Items that outlive the folder must not reach into its list from their own destructor; a null
// m_folder makes them skip that.
CTabFolder::~CTabFolder() {
    for (CTabItem* item : m_items)
        item->m_folder = nullptr;
}

const wchar_t* CTabFolder::getKindName() const {
    return L"TabFolder";
}

CTabItem* CTabFolder::getItem(int index) const {
    if (index < 0 || index >= getItemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

int CTabFolder::indexOf(const CTabItem* item) const {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

// An index out of range leaves the selection as it was. Visibility is switched before listeners
// run, and they are notified even when the tab was already selected.
void CTabFolder::setSelection(int index) {
    if (index < 0 || index >= getItemCount())
        return;
    m_selection = index;
    showSelected();
    event::SelectionEvent event;
    event.widget = this;
    event.item = m_items[static_cast<std::size_t>(index)];
    event.index = index;
    event.id = getId();
    notifySelection(event);
}

// An item of another folder, or null, is not found and yields -1, which the index overload
// ignores.
void CTabFolder::setSelection(CTabItem* item) {
    setSelection(indexOf(item));
}

CTabItem* CTabFolder::getSelection() const {
    return getItem(m_selection);
}

Rectangle CTabFolder::getClientArea() const {
    Point size = getSize();
    int height = std::max(0, size.y - TAB_STRIP_HEIGHT);
    int top = (getStyle() & SWT::BOTTOM) ? 0 : TAB_STRIP_HEIGHT;
    return {0, top, size.x, height};
}

void CTabFolder::layoutChildren() {
    Rectangle area = getClientArea();
    for (CTabItem* item : m_items) {
        if (item->m_control)
            item->m_control->setBounds(area);
    }
}

void CTabFolder::showSelected() {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->m_control)
            m_items[i]->m_control->setVisible(static_cast<int>(i) == m_selection);
    }
}

void CTabFolder::renderState(std::vector<CString>& words) const {
    CString tabs = L"tabs:";
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        tabs += static_cast<int>(i) == m_selection ? L" *\"" : L" \"";
        tabs += m_items[i]->getText() + L"\"";
    }
    words.push_back(tabs);
}

CTabItem::CTabItem(CTabFolder* parent, int style) : Widget(style), m_folder(parent) {
    if (m_folder)
        m_folder->m_items.push_back(this);
}

CTabItem::~CTabItem() {
    if (!m_folder)
        return;
    // The constructor added this item, so indexOf finds it as long as m_folder is set.
    auto& items = m_folder->m_items;
    int index = m_folder->indexOf(this);
    items.erase(items.begin() + index);
    // The selection follows its tab: with tab 2 selected, removing tab 0 makes it 1. Removing the
    // selected tab leaves none selected, and no event is sent.
    if (m_folder->m_selection == index)
        m_folder->m_selection = -1;
    else if (m_folder->m_selection > index)
        --m_folder->m_selection;
}

const wchar_t* CTabItem::getKindName() const {
    return L"TabItem";
}

// A control attached after the folder was laid out is placed and shown or hidden at once. Without
// a folder just the pointer is stored.
void CTabItem::setControl(Control* control) {
    m_control = control;
    if (!m_folder || !control)
        return;
    Rectangle area = m_folder->getClientArea();
    control->setBounds(area);
    control->setVisible(m_folder->getSelection() == this);
}

} // namespace rcp::swt::widgets
