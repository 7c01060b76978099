// One cell value of a list row: a text, a number, or nothing.
#pragma once

#include "orvane/CString.h"

#include <type_traits>

namespace plinthar::listctrl {

class DataValue {
public:
    enum class Kind { Nothing, Text, Number };

    DataValue() = default;
    DataValue(const CString& text) : m_kind(Kind::Text), m_text(text) {}
    DataValue(const wchar_t* text) : m_kind(Kind::Text), m_text(text) {}
    template <class T>
    requires std::is_arithmetic_v<T> DataValue(T number)
        : m_kind(Kind::Number), m_number(static_cast<double>(number)) {}

    Kind GetKind() const { return m_kind; }
    bool IsNothing() const { return m_kind == Kind::Nothing; }
    bool IsText() const { return m_kind == Kind::Text; }
    bool IsNumber() const { return m_kind == Kind::Number; }
    double GetNumber() const { return m_number; }

    // What a cell shows: the text, the number by the foundation's number-to-text rule
    // (shortest form that reads back, no exponent), or an empty text for nothing.
    CString GetText() const;

    friend bool operator==(const DataValue& a, const DataValue& b);

private:
    Kind m_kind = Kind::Nothing;
    CString m_text;
    double m_number = 0;
};

} // namespace plinthar::listctrl
