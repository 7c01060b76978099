// The tab container with a header title, header buttons and a theme.
#include "vendrel/swt/widgets/CTabPaneContainer.h"

#include "vendrel/swt/GC.h"
#include "vendrel/swt/ImageList.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/event/SelectionListener.h"

#include <algorithm>
#include <map>

namespace rcp::swt::widgets {

// Shows one content control at a time below a header that holds tab captions and buttons. The
// container owns its item records, its buttons and a theme object that stores colours and an edge
// setting. Inserting a tab or adding a button reruns layoutChildren, which places contents and
// buttons and then refreshes visibility; selecting a tab refreshes visibility alone and notifies
// listeners. Button clicks reach listeners through the container as well.
ITabPaneThemeBase::~ITabPaneThemeBase() = default;

namespace {
class TabPaneTheme : public ITabPaneThemeBase {
public:
    void SetUseStaticEdge(int useStaticEdge) override { m_staticEdge = useStaticEdge; }
    int GetUseStaticEdge() const override { return m_staticEdge; }
    void setTabColor(int index, COLORREF colour) override { m_colours[index] = colour; }
    // Colours are stored just for the indices that were set, so a colour of 0 set on purpose stays
    // distinct from one that was not set.
    COLORREF getTabColor(int index, COLORREF fallback) const override {
        auto it = m_colours.find(index);
        return it == m_colours.end() ? fallback : it->second;
    }

private:
    int m_staticEdge = 0;
    std::map<int, COLORREF> m_colours;
};
} // namespace

CTabPaneButton::CTabPaneButton(CTabPaneContainer* parent, const CString& text, int id,
                               bool alignLeft, bool checkable, int imageMode, int spacing,
                               HICON image, HICON disabledImage, int commandId)
    : Control(parent, SWT::NONE), m_alignLeft(alignLeft), m_checkable(checkable),
      m_imageMode(imageMode), m_spacing(spacing), m_image(image), m_disabledImage(disabledImage),
      m_commandId(commandId) {
    // Id and text come before createWidget, which may lay out the parent. The button is not yet in
    // m_buttons at that point, so AddButton lays out the header again afterwards.
    setId(id);
    setText(text);
    createWidget();
}

const wchar_t* CTabPaneButton::getKindName() const {
    return m_checkable ? L"PaneCheckButton" : L"PaneButton";
}

bool CTabPaneButton::click() {
    if (!isVisible() || !isEnabled())
        return false;
    if (m_checkable)
        m_checked = !m_checked;
    event::SelectionEvent event;
    // The container is the sender and the button is the item, so a listener on the container can
    // tell a click from a tab change, which fills index and sets no item. Unlike Button::click,
    // this does not move the focus.
    event.widget = getParent();
    event.item = this;
    event.id = getId();
    event.checked = m_checked;
    getParent()->notifySelection(event);
    return true;
}

Point CTabPaneButton::computeSize(int widthHint, int heightHint) const {
    // Mode 2 drops the text and mode 0 drops the image. With text 30 wide, an image and spacing 4,
    // mode 1 gives 30 + 20 + 8 = 58, and mode 2 gives 16 + 8 = 24, since spacing counts only
    // between image and text.
    Point text = m_imageMode == 2 ? Point{} : GC::textExtent(getText(), getFont());
    int image = (m_image && m_imageMode != 0) ? 16 + (text.x > 0 ? m_spacing : 0) : 0;
    Point size{text.x + image + 8, CTabPaneContainer::HEADER_HEIGHT - 4};
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

void CTabPaneButton::renderState(std::vector<CString>& words) const {
    if (m_checkable)
        words.push_back(m_checked ? L"checked" : L"unchecked");
    if (m_image && m_imageMode != 0)
        words.push_back(L"image=" + GetIconName(m_image));
}

CTabPaneContainer::CTabPaneContainer(Composite* parent, int style)
    : Composite(parent, style), m_theme(std::make_unique<TabPaneTheme>()) {}

// Each button's destructor removes it from the child list, which belongs to the Composite base and
// still exists here.
CTabPaneContainer::~CTabPaneContainer() {
    // The buttons are children; destroy them while the container is still whole.
    m_buttons.clear();
}

const wchar_t* CTabPaneContainer::getKindName() const {
    return L"TabPane";
}

// Returns the place really used: -1 inserts at the front and an index past the end appends.
int CTabPaneContainer::InsertItem(int index, const CString& caption, Control* content, HICON icon,
                                  int data) {
    index = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + index,
                   std::make_unique<CTabPaneItem>(caption, content, icon, data));
    // Keeps the same tab selected when one is inserted at or before it: selection 1 becomes 2
    // after an insert at 0. With no selection, -1 stays -1, so a first tab is not selected by
    // being inserted.
    if (m_selection >= index)
        ++m_selection;
    layoutChildren();
    return index;
}

CTabPaneItem* CTabPaneContainer::getTabItem(int index) const {
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

// An index out of range is ignored. The new content is already visible when listeners run.
void CTabPaneContainer::SetSelIndex(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    m_selection = index;
    showSelected();
    event::SelectionEvent event;
    event.widget = this;
    event.index = index;
    notifySelection(event);
}

int CTabPaneContainer::AddButton(const CString& text, int id, bool alignLeft, bool checkable,
                                 int imageMode, int spacing, HICON image, HICON disabledImage,
                                 int commandId) {
    m_buttons.push_back(std::make_unique<CTabPaneButton>(
        this, text, id, alignLeft, checkable, imageMode, spacing, image, disabledImage, commandId));
    layoutChildren();
    return GetButtonCount() - 1;
}

CTabPaneButton* CTabPaneContainer::GetButtonAt(int index) const {
    if (index < 0 || index >= GetButtonCount())
        return nullptr;
    return m_buttons[static_cast<std::size_t>(index)].get();
}

// With duplicate ids the button added first is returned.
CTabPaneButton* CTabPaneContainer::FindButton(int id) const {
    for (const auto& button : m_buttons) {
        if (button->getId() == id)
            return button.get();
    }
    return nullptr;
}

Rectangle CTabPaneContainer::getClientArea() const {
    Point size = getSize();
    return {0, HEADER_HEIGHT, size.x, std::max(0, size.y - HEADER_HEIGHT)};
}

// Hidden contents are given the area too, so SetSelIndex can switch tabs without a layout.
void CTabPaneContainer::layoutChildren() {
    Rectangle area = getClientArea();
    for (const auto& item : m_items) {
        if (item->getContent())
            item->getContent()->setBounds(area);
    }
    // Buttons sit in the header: left-aligned ones after the tab captions, the others from the
    // right end leftwards in the order they were added.
    int left = 0;
    // Each caption takes its text width plus 24: captions 40 and 60 wide put the first
    // left-aligned button at 148.
    for (const auto& item : m_items)
        left += GC::textExtent(item->getTitle(), getFont()).x + 24;
    int right = getSize().x;
    for (const auto& button : m_buttons) {
        Point size = button->computeSize();
        if (button->IsAlignLeft()) {
            button->setBounds(left, 2, size.x, size.y);
            left += size.x;
        } else {
            // The width is subtracted first because right is then the button's left edge. In a
            // container 300 wide, buttons of 50 and 30 land at 250 and 220.
            right -= size.x;
            button->setBounds(right, 2, size.x, size.y);
        }
    }
    // Content that has just been inserted may still be visible; this hides it unless its tab is
    // selected.
    showSelected();
}

void CTabPaneContainer::showSelected() {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (Control* content = m_items[i]->getContent())
            content->setVisible(static_cast<int>(i) == m_selection);
    }
}

// The selected tab is marked with a star, as in tabs: "A" *"B", and an icon name follows its tab
// in brackets.
void CTabPaneContainer::renderState(std::vector<CString>& words) const {
    CString tabs = L"tabs:";
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        tabs += static_cast<int>(i) == m_selection ? L" *\"" : L" \"";
        tabs += m_items[i]->getTitle() + L"\"";
        if (m_items[i]->getIcon())
            tabs += L"(" + GetIconName(m_items[i]->getIcon()) + L")";
    }
    words.push_back(tabs);
}

void CTabPaneContainer::renderDetails(std::vector<CString>& lines) const {
    if (!m_headerTitle.IsEmpty())
        lines.push_back(L"header \"" + m_headerTitle + L"\"");
}

} // namespace rcp::swt::widgets
