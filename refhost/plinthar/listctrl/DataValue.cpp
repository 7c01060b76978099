// DataValue: display text of a cell value.
#include "plinthar/listctrl/DataValue.h"

#include "orvane/DataConvert.h"

namespace plinthar::listctrl {

// Gives a cell value its display text and its equality, both decided by the kind. A value of kind
// Nothing shows as empty text.
CString DataValue::GetText() const {
    switch (m_kind) {
    case Kind::Text:
        return m_text;
    case Kind::Number:
        return orvane::commkit::DataConvert::Float2Text(m_number, -1, false);
    case Kind::Nothing:
        break;
    }
    return CString();
}

bool operator==(const DataValue& a, const DataValue& b) {
    // Kinds must agree first: the text "5" and the number 5 are not equal.
    if (a.m_kind != b.m_kind) {
        return false;
    }
    if (a.m_kind == DataValue::Kind::Number) {
        return a.m_number == b.m_number;
    }
    return a.m_text == b.m_text;
}

} // namespace plinthar::listctrl
