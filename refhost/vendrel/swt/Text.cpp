// Edit fields and their input filters.
#include "vendrel/swt/widgets/Text.h"

#include "vendrel/swt/GC.h"
#include "vendrel/swt/SWT.h"

namespace rcp::swt::widgets {

// Models an edit field and the path a user's input takes into it. userType() appends to the
// present text and goes through userReplaceText(), which checks the field's state and the filter
// before it changes anything.
ITextInputFilter::~ITextInputFilter() = default;

Text::Text(Composite* parent, int style) : Control(parent, style) {}

const wchar_t* Text::getKindName() const {
    return L"Text";
}

bool Text::isReadOnly() const {
    return (getStyle() & SWT::READ_ONLY) != 0;
}

// Hands back the replaced filter so the caller can restore it later; null turns filtering off.
ITextInputFilter* Text::setInputFilter(ITextInputFilter* filter) {
    ITextInputFilter* previous = m_filter;
    m_filter = filter;
    return previous;
}

bool Text::userReplaceText(const CString& newText) {
    if (!isVisible() || !isEnabled() || !getEditable())
        return false;
    // The filter judges the whole resulting text: with "12" in the field, typing "3" asks about
    // "123". A refusal leaves text and focus as they were.
    if (m_filter && !m_filter->acceptInput(*this, newText))
        return false;
    setFocus();
    setText(newText);
    return true;
}

bool Text::userType(const CString& typed) {
    return userReplaceText(getText() + typed);
}

Point Text::computeSize(int widthHint, int heightHint) const {
    Point text = GC::textExtent(getText(), getFont());
    Point size{text.x + 8, text.y + 8};
    return {widthHint >= 0 ? widthHint : size.x, heightHint >= 0 ? heightHint : size.y};
}

void Text::renderState(std::vector<CString>& words) const {
    if (isReadOnly())
        words.push_back(L"read-only");
    else if (!m_editable)
        words.push_back(L"not editable");
    if (getStyle() & SWT::RIGHT)
        words.push_back(L"right-aligned");
}

} // namespace rcp::swt::widgets
