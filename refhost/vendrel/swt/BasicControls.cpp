// Labels, buttons, text fields and group boxes.
#include "vendrel/swt/GC.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/event/SelectionListener.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/Group.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Text.h"

namespace rcp::swt::widgets {

Label::Label(Composite* parent, int style) : Control(parent, style) {}

const wchar_t* Label::getKindName() const {
    return L"Label";
}

// A negative hint means the text decides, while 0 is taken as a real size. Hints of 100 and -1
// give a width of 100 and the text's own height.
Point Label::computeSize(int widthHint, int heightHint) const {
    Point size = GC::textExtent(getText(), getFont());
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

Button::Button(Composite* parent, int style) : Control(parent, style) {}

// The check style is tested first, so it wins if the radio bit is set as well.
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

// Acts as a user's click would: a hidden or disabled button returns false with its state, focus
// and listeners untouched.
bool Button::click() {
    if (!isVisible() || !isEnabled())
        return false;
    // The selection changes before the listeners run, so the event carries the new state. A check
    // box flips; a radio button stays selected when clicked again.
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

Point Button::computeSize(int widthHint, int heightHint) const {
    Point text = GC::textExtent(getText(), getFont());
    // Room around the text: a text of 40 by 13 gives a push button of 52 by 23 and a check box of
    // 56 by 23.
    Point size{text.x + (isCheckBox() ? 16 : 12), text.y + 10};
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

void Button::renderState(std::vector<CString>& words) const {
    if (getStyle() & (SWT::CHECK | SWT::RADIO))
        words.push_back(m_selected ? L"checked" : L"unchecked");
    if (isDefaultButton())
        words.push_back(L"default");
}

ITextInputFilter::~ITextInputFilter() = default;

Text::Text(Composite* parent, int style) : Control(parent, style) {}

const wchar_t* Text::getKindName() const {
    return L"Text";
}

bool Text::isReadOnly() const {
    return (getStyle() & SWT::READ_ONLY) != 0;
}

// Returns the filter it replaces so that a caller can put it back later; null turns filtering off.
ITextInputFilter* Text::setInputFilter(ITextInputFilter* filter) {
    ITextInputFilter* previous = m_filter;
    m_filter = filter;
    return previous;
}

// The filter sees the whole proposed text before anything changes, so a refusal leaves text and
// focus alone. Calling setText directly does not pass through the filter.
bool Text::userReplaceText(const CString& newText) {
    if (!isVisible() || !isEnabled() || !getEditable())
        return false;
    if (m_filter && !m_filter->acceptInput(*this, newText))
        return false;
    setFocus();
    setText(newText);
    return true;
}

// Typing adds at the end, and the filter judges the full result: "3" typed after "12" is offered
// as "123".
bool Text::userType(const CString& typed) {
    return userReplaceText(getText() + typed);
}

Point Text::computeSize(int widthHint, int heightHint) const {
    Point text = GC::textExtent(getText(), getFont());
    Point size{text.x + 8, text.y + 8};
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

// Read-only comes from the style and hides the separate editable flag, so at most one of the two
// words appears.
void Text::renderState(std::vector<CString>& words) const {
    if (isReadOnly())
        words.push_back(L"read-only");
    else if (!m_editable)
        words.push_back(L"not editable");
    if (getStyle() & SWT::RIGHT)
        words.push_back(L"right-aligned");
}

Group::Group(Composite* parent, int style) : Composite(parent, style) {}

const wchar_t* Group::getKindName() const {
    return L"Group";
}

} // namespace rcp::swt::widgets
