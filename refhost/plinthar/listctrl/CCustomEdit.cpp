// CCustomEdit: the input rule of each edit flag.
#include "plinthar/listctrl/CCustomEdit.h"

#include "refhost/vendrel/swt/InteractionDriver.h"

namespace plinthar::listctrl {

namespace {

// Filters what is typed into a text field by judging the whole text that would result, then asking
// the filter that was installed before. Attach remembers that earlier filter and takes its place.
// Detach, which also runs on destruction and before each new attachment, puts it back if the field
// still exists and still uses this edit.
bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

bool IsDecimalText(const CString& text, int decimals) {
    int point = -1;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        // Only the first point is taken here; a second one goes on to the digit test and is
        // refused.
        if (c == L'.' && point < 0) {
            point = i;
        } else if (!IsDigit(c)) {
            return false;
        }
    }
    // With two decimals, "12.34" has 5 - 2 - 1 = 2 digits after the point and passes, while
    // "12.345" has 3 and fails.
    return point < 0 || (decimals > 0 && text.GetLength() - point - 1 <= decimals);
}

} // namespace

bool CCustomEdit::IsAcceptedText(const CString& text, int editFlag, int decimals) {
    if (editFlag == kEditFlagDecimal) {
        return IsDecimalText(text, decimals < 0 ? 0 : decimals);
    }
    return true;
}

CCustomEdit::~CCustomEdit() {
    Detach();
}

void CCustomEdit::Attach(rcp::swt::widgets::Text* field) {
    Detach();
    if (!field) {
        return;
    }
    m_field = field;
    m_handle = field->getHandle();
    m_previous = field->setInputFilter(this);
}

void CCustomEdit::Detach() {
    // A filter that someone else installed later is left in place.
    if (IsAttachedTo(m_field)) {
        m_field->setInputFilter(m_previous);
    }
    m_field = nullptr;
    m_handle = 0;
    m_previous = nullptr;
}

bool CCustomEdit::IsAttachedTo(const rcp::swt::widgets::Text* field) const {
    // A field destroyed before the edit detached is never touched again.
    const bool alive = m_field && rcp::swt::refhost::FindWidgetByHandle(m_handle) == m_field;
    return field && field == m_field && alive && field->getInputFilter() == this;
}

bool CCustomEdit::acceptInput(const rcp::swt::widgets::Text& field, const CString& newText) {
    if (!IsAcceptedText(newText)) {
        return false;
    }
    return !m_previous || m_previous->acceptInput(field, newText);
}

} // namespace plinthar::listctrl
