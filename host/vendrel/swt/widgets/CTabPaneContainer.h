// A tab container with a header: tab captions, a header title and header buttons, over the
// selected tab's content.
#pragma once

#include "vendrel/swt/widgets/Composite.h"

#include <memory>
#include <vector>

namespace rcp::swt::widgets {

class CTabPaneContainer;

// The container's look.
class ITabPaneThemeBase {
public:
    virtual ~ITabPaneThemeBase();
    // 1: the content gets a sunken static edge; 0: none.
    virtual void SetUseStaticEdge(int useStaticEdge) = 0;
    virtual int GetUseStaticEdge() const = 0;
    // Colour of a theme element; index 1 is the caption text of the selected tab.
    virtual void setTabColor(int index, COLORREF colour) = 0;
    // The colour set for the index, or `fallback` when none was set.
    virtual COLORREF getTabColor(int index, COLORREF fallback) const = 0;
};

// One tab of the container (owned by the container).
class CTabPaneItem {
public:
    CTabPaneItem(const CString& title, Control* content, HICON icon, int data)
        : m_title(title), m_content(content), m_icon(icon), m_data(data) {}
    void setTitle(const CString& title) { m_title = title; }
    const CString& getTitle() const { return m_title; }
    Control* getContent() const { return m_content; }
    HICON getIcon() const { return m_icon; }
    int getData() const { return m_data; }

private:
    CString m_title;
    Control* m_content;
    HICON m_icon;
    int m_data;
};

// A header button (owned by the container; a child control so scripts can find it by id).
class CTabPaneButton : public Control {
public:
    CTabPaneButton(CTabPaneContainer* parent, const CString& text, int id, bool alignLeft,
                   bool checkable, int imageMode, int spacing, HICON image, HICON disabledImage,
                   int commandId);
    const wchar_t* getKindName() const override;

    bool IsCheckable() const { return m_checkable; }
    // Sets the check state by code: nobody is notified.
    void SetCheck(bool checked) { m_checked = checked; }
    bool GetCheck() const { return m_checked; }
    bool IsAlignLeft() const { return m_alignLeft; }
    int GetImageMode() const { return m_imageMode; }
    int GetSpacing() const { return m_spacing; }
    HICON GetImage() const { return m_image; }
    HICON GetDisabledImage() const { return m_disabledImage; }
    int GetCommandId() const { return m_commandId; }

    // A user's click: nothing when hidden or disabled (false); a check button toggles; then the
    // container's selection listeners hear it with the container as widget and the button id.
    bool click();

    Point computeSize(int widthHint = -1, int heightHint = -1) const override;
    void renderState(std::vector<CString>& words) const override;

private:
    bool m_alignLeft;
    bool m_checkable;
    int m_imageMode;
    int m_spacing;
    HICON m_image;
    HICON m_disabledImage;
    int m_commandId;
    bool m_checked = false;
};

class CTabPaneContainer : public Composite {
public:
    static constexpr int HEADER_HEIGHT = 24;

    CTabPaneContainer(Composite* parent, int style);
    ~CTabPaneContainer() override;
    const wchar_t* getKindName() const override;

    // Inserts a tab at index (clamped to the end) showing `content` (a child of the container,
    // not owned) with the caption, icon and a value of the caller's. Returns the tab's index.
    int InsertItem(int index, const CString& caption, Control* content, HICON icon, int data);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CTabPaneItem* getTabItem(int index) const; // null outside the range
    // Selecting by code notifies the selection listeners (event.index) as a click would.
    void SetSelIndex(int index);
    int GetSelIndex() const { return m_selection; }

    ITabPaneThemeBase* getTabTheme() const { return m_theme.get(); }

    void SetHeaderTitle(const CString& title) { m_headerTitle = title; }
    const CString& GetHeaderTitle() const { return m_headerTitle; }

    // Adds a header button and returns its index.
    //   text          the button's caption
    //   id            the id the selection event carries (event.id) and scripts find it by
    //   alignLeft     false: placed at the right end of the header, after earlier buttons
    //   checkable     true: a check button; a click toggles its state
    //   imageMode     1: image left of the text; 0: text only; 2: image only
    //   spacing       pixels between the image and the text
    //   image         the image shown (0: none); disabledImage: shown while disabled (0: none)
    //   commandId     the command the button stands for (kept; usually the id)
    int AddButton(const CString& text, int id, bool alignLeft, bool checkable, int imageMode,
                  int spacing, HICON image, HICON disabledImage, int commandId);
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CTabPaneButton* GetButtonAt(int index) const; // null outside the range
    CTabPaneButton* FindButton(int id) const;

    Rectangle getClientArea() const override;
    void renderState(std::vector<CString>& words) const override;
    void renderDetails(std::vector<CString>& lines) const override;

protected:
    void layoutChildren() override;

private:
    void showSelected();
    std::vector<std::unique_ptr<CTabPaneItem>> m_items;
    std::vector<std::unique_ptr<CTabPaneButton>> m_buttons;
    std::unique_ptr<ITabPaneThemeBase> m_theme;
    CString m_headerTitle;
    int m_selection = -1;
};

} // namespace rcp::swt::widgets
