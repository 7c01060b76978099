// Controls: parent link, bounds, visibility, state, focus, colours, fonts and layout data.
#include "vendrel/swt/widgets/Control.h"

#include "vendrel/swt/GC.h"
#include "vendrel/swt/layout/Layout.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Display.h"
#include "vendrel/swt/widgets/Shell.h"

#include <algorithm>

namespace rcp::swt::widgets {

// Holds what controls have in common: the parent link, bounds, state flags, focus and layout data.
// A control joins its parent's child list on construction and leaves it on destruction. Bounds are
// relative to the parent, so the position in the shell and the effective visible and enabled
// states are found by walking up the parents. Size changes go through setBounds to onResized,
// which is how a layout spreads down to nested composites.
Control::Control(Composite* parent, int style) : Widget(style), m_parent(parent) {
    if (m_parent)
        m_parent->m_children.push_back(this);
}

Control::~Control() {
    // Focus is recorded both in the Display and in the shell, and both references must go before
    // the control does. The shell is looked up while m_parent is still linked.
    Display::getDefault()->controlGone(this);
    if (Shell* shell = getShell(); shell && shell != this && shell->m_focus == this)
        shell->m_focus = nullptr;
    // Null when the parent was destroyed first, as the Composite destructor clears it.
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

// The search starts at the control itself, so a shell returns itself; a detached control gives
// null.
Shell* Control::getShell() const {
    for (const Control* c = this; c; c = c->m_parent) {
        if (auto* shell = dynamic_cast<const Shell*>(c))
            return const_cast<Shell*>(shell);
    }
    return nullptr;
}

// Has an effect once. Until then setLayoutData does not trigger a layout, so a control can be set
// up fully before its parent arranges it.
void Control::createWidget() {
    if (m_created)
        return;
    m_created = true;
    if (m_parent && m_parent->getLayout())
        m_parent->layout();
}

void Control::setText(const CString& text) {
    m_text = text;
    onTextChanged();
}

// Negative sizes become 0. onResized runs even if the bounds are unchanged, which lets a parent's
// layout reach its descendants again.
void Control::setBounds(const Rectangle& bounds) {
    m_bounds = bounds;
    m_bounds.width = std::max(0, m_bounds.width);
    m_bounds.height = std::max(0, m_bounds.height);
    onResized();
}

void Control::setSize(int width, int height) {
    setBounds({m_bounds.x, m_bounds.y, width, height});
}

// Adds up parent offsets until the shell, whose own position is left out. A control at 5,5 in a
// composite at 10,20 of the shell gives 15,25.
Rectangle Control::getBoundsInShell() const {
    if (dynamic_cast<const Shell*>(this))
        return {0, 0, m_bounds.width, m_bounds.height};
    Rectangle r = m_bounds;
    if (!m_parent)
        return r;
    if (!dynamic_cast<const Shell*>(m_parent)) {
        Rectangle origin = m_parent->getBoundsInShell();
        r.x += origin.x;
        r.y += origin.y;
    }
    return r;
}

void Control::setVisible(bool visible) {
    m_visible = visible;
}

bool Control::isVisible() const {
    // A shell's own open state does not count, so controls of a window being built are visible.
    for (const Control* c = this; c; c = c->m_parent) {
        // A shell asked about itself reports its own flag; for a control inside it the walk ends
        // here with true.
        if (dynamic_cast<const Shell*>(c))
            return c == this ? m_visible : true;
        if (!c->m_visible)
            return false;
    }
    return true;
}

void Control::setEnabled(bool enabled) {
    m_enabled = enabled;
}

// Unlike isVisible, this walk does not stop at a shell, so disabling a shell disables its
// contents.
bool Control::isEnabled() const {
    for (const Control* c = this; c; c = c->m_parent) {
        if (!c->m_enabled)
            return false;
    }
    return true;
}

// A hidden or disabled control is refused and the previous focus stays.
bool Control::setFocus() {
    if (!isVisible() || !isEnabled())
        return false;
    Display::getDefault()->m_focus = this;
    if (Shell* shell = getShell())
        shell->m_focus = this;
    return true;
}

bool Control::isFocusControl() const {
    return Display::getDefault()->getFocusControl() == this;
}

void Control::setBackground(COLORREF colour) {
    m_background = colour;
    m_hasBackground = true;
}

void Control::setForeground(COLORREF colour) {
    m_foreground = colour;
    m_hasForeground = true;
}

void Control::setFont(const Font& font) {
    m_font = font;
}

void Control::setLayoutData(const layout::LayoutData& data) {
    // The copy lets the caller reuse or discard its own data object.
    m_layoutData = data.clone();
    if (m_parent && m_parent->getLayout() && m_created)
        m_parent->layout();
}

Point Control::computeSize(int widthHint, int heightHint) const {
    Point size = GC::textExtent(getText(), m_font);
    if (widthHint >= 0)
        size.x = widthHint;
    if (heightHint >= 0)
        size.y = heightHint;
    return size;
}

void Control::redraw() {
    ++m_redrawCount;
}

void Control::paint(GC&) {}

void Control::renderState(std::vector<CString>&) const {}

void Control::renderDetails(std::vector<CString>&) const {}

} // namespace rcp::swt::widgets
