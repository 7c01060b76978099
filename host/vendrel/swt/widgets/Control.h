// A widget with a place in a window: parent, bounds, visibility, state, colours and font.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/Font.h"
#include "vendrel/swt/Geometry.h"
#include "vendrel/swt/widgets/Widget.h"

#include <memory>
#include <vector>

namespace rcp::swt {
class GC;
} // namespace rcp::swt

namespace rcp::swt::layout {
class LayoutData;
} // namespace rcp::swt::layout

namespace rcp::swt::widgets {

class Composite;
class Shell;

class Control : public Widget {
public:
    // Joins the parent's children (the parent may be null for a shell).
    Control(Composite* parent, int style);
    ~Control() override;

    Composite* getParent() const { return m_parent; }
    // The shell this control lives in (the control itself for a shell); null when detached.
    Shell* getShell() const;

    // Makes the widget real. Controls that build children override this and call the base
    // first. Calling it twice does nothing the second time.
    virtual void createWidget();
    bool isCreated() const { return m_created; }

    virtual CString getText() const { return m_text; }
    virtual void setText(const CString& text);

    // Bounds are relative to the parent's top-left corner; layouts place children inside the
    // parent's client area. Setting a composite's size lays it out.
    void setBounds(const Rectangle& bounds);
    void setBounds(int x, int y, int width, int height) { setBounds({x, y, width, height}); }
    Rectangle getBounds() const { return m_bounds; }
    void setSize(int width, int height);
    Point getSize() const { return {m_bounds.width, m_bounds.height}; }
    // Bounds relative to the shell's client area.
    Rectangle getBoundsInShell() const;

    void setVisible(bool visible);
    bool getVisible() const { return m_visible; } // own flag
    bool isVisible() const;                       // own flag and every ancestor's
    void setEnabled(bool enabled);
    bool getEnabled() const { return m_enabled; }
    bool isEnabled() const;

    // One control of the process has the focus. Returns false for a hidden or disabled control.
    bool setFocus();
    bool isFocusControl() const;

    void setBackground(COLORREF colour);
    COLORREF getBackground() const { return m_background; }
    bool hasBackground() const { return m_hasBackground; }
    void setForeground(COLORREF colour);
    COLORREF getForeground() const { return m_foreground; }
    bool hasForeground() const { return m_hasForeground; }
    void setFont(const Font& font);
    const Font& getFont() const { return m_font; }

    // The layout data is copied.
    void setLayoutData(const layout::LayoutData& data);
    const layout::LayoutData* getLayoutData() const { return m_layoutData.get(); }

    // Preferred size; a hint of -1 means none. Text controls measure their text by the rule of
    // GC::textExtent.
    virtual Point computeSize(int widthHint = -1, int heightHint = -1) const;

    // Asks for a repaint; counted so tests can see that one was asked.
    void redraw();
    int getRedrawCount() const { return m_redrawCount; }
    // Draws the control into the context; the default draws nothing.
    virtual void paint(GC& gc);

    // Text rendering hooks: state words after the text ("checked", "read-only") and extra
    // lines below the control's line (lists render their table here).
    virtual void renderState(std::vector<CString>& words) const;
    virtual void renderDetails(std::vector<CString>& lines) const;

protected:
    virtual void onResized() {}
    virtual void onTextChanged() {}

private:
    friend class Composite;
    Composite* m_parent = nullptr;
    bool m_created = false;
    CString m_text;
    Rectangle m_bounds;
    bool m_visible = true;
    bool m_enabled = true;
    COLORREF m_background = 0;
    bool m_hasBackground = false;
    COLORREF m_foreground = 0;
    bool m_hasForeground = false;
    Font m_font;
    std::unique_ptr<layout::LayoutData> m_layoutData;
    int m_redrawCount = 0;
};

} // namespace rcp::swt::widgets
