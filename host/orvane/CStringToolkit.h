// Word splitting and integer/number text forms used by lists kept in attribute values.
#pragma once

#include "orvane/CString.h"

namespace orvane::commkit {

class CStringToolkit {
public:
    // The number of separators in the text: a text has CountWord + 1 words, numbered 0 through
    // CountWord; words may be empty (";a;;b;" has words "", "a", "", "b", "").
    static int CountWord(const CString& text, wchar_t separator);
    // Word `index` of the text; empty for a negative index or one past the last word.
    static CString ReadWord(const CString& text, int index, wchar_t separator);

    static CString IntToStr(int value);
    // The same text as DataConvert::Float2Text(value, -1, false).
    static CString DblToStr(double value);
    // The leading integer as the C library reads it: leading white space skipped, an optional
    // sign, base-10 digits; clamped to the int range; 0 when there are no digits.
    static int StrToIntW(const wchar_t* text);
    // The same reading for counts that outgrow int (bases times pits per base), clamped to
    // the 64-bit range; DataConvert::I642Text writes them.
    static long long StrToInt64W(const wchar_t* text);
};

} // namespace orvane::commkit
