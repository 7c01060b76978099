// Push buttons and check boxes.
#include "vendrel/swt/widgets/Button.h"

#include "vendrel/swt/GC.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/event/SelectionListener.h"

namespace rcp::swt::widgets {

// One class serves as push button, check box and radio button, with the style bits deciding
// between them on each call. A click changes the selected flag where the style has one, takes the
// focus and then passes a selection event to the listeners. Size and rendered state read the same
// style bits.
Button::Button(Composite* parent, int style) : Control(parent, style) {}

const wchar_t* Button::getKindName() const {
    if (getStyle() & SWT::CHECK)
        return L"CheckBox";
    if (getStyle() & SWT::RADIO)
        return L"Radio";
    return L"Button";
}

bool Button::isCheckBox() const {
    return (getStyle() & SWT::CHECK) != 0;
}

bool Button::isDefaultButton() const {
    return (getStyle() & SWT::DEFAULT_BUTTON) != 0;
}

bool Button::click() {
    if (!isVisible() || !isEnabled())
        return false;
    // The flag changes before the event is filled, so listeners receive the new state in
    // event.checked.
    if (getStyle() & SWT::CHECK)
        m_selected = !m_selected;
    else if (getStyle() & SWT::RADIO)
        m_selected = true;
    setFocus();
    event::SelectionEvent event;
    event.widget = this;
    event.id = getId();
    event.checked = m_selected;
    notifySelection(event);
    return true;
}

// Text of 40 by 12 gives 52 by 22, or 56 by 22 for a check box. A negative hint selects the
// measured size, while 0 counts as a real size.
Point Button::computeSize(int widthHint, int heightHint) const {
    Point text = GC::textExtent(getText(), getFont());
    Point size{text.x + (isCheckBox() ? 16 : 12), text.y + 10};
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

void Button::renderState(std::vector<CString>& words) const {
    if (getStyle() & (SWT::CHECK | SWT::RADIO))
        words.push_back(m_selected ? L"checked" : L"unchecked");
    if (isDefaultButton())
        words.push_back(L"default");
}

} // namespace rcp::swt::widgets
