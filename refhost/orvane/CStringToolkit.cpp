// CStringToolkit: separator-delimited words and integer texts.
#include "orvane/CStringToolkit.h"

#include "orvane/DataConvert.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <string>

namespace orvane::commkit {

// Splits text into words at a separator character and converts between numbers and text. CountWord
// returns the number of separators, which is also the highest index ReadWord finds a word at:
// "a,b,c" gives 2, and its words are 0 to 2. StrToIntW and StrToInt64W share ReadInteger and
// differ in the range it clamps to.
int CStringToolkit::CountWord(const CString& text, wchar_t separator) {
    int count = 0;
    for (const wchar_t c : text.view()) {
        count += c == separator ? 1 : 0;
    }
    return count;
}

// Skips `index` separators and returns what stands before the next one, or the rest of the text.
// Adjacent separators enclose an empty word, so word 1 of "a,,c" is empty, and so is the result
// for an index past the end.
CString CStringToolkit::ReadWord(const CString& text, int index, wchar_t separator) {
    if (index < 0) {
        return CString();
    }
    const std::wstring_view view = text.view();
    std::size_t start = 0;
    for (int word = 0; word < index; ++word) {
        const std::size_t next = view.find(separator, start);
        if (next == std::wstring_view::npos) {
            return CString();
        }
        start = next + 1;
    }
    const std::size_t end = view.find(separator, start);
    return CString(view.substr(start, end == std::wstring_view::npos ? view.npos : end - start));
}

CString CStringToolkit::IntToStr(int value) {
    return CString(std::to_wstring(value));
}

CString CStringToolkit::DblToStr(double value) {
    return DataConvert::Float2Text(value, -1, false);
}

namespace {

// The leading integer, clamped to [lowest, highest].
long long ReadInteger(const wchar_t* text, long long lowest, long long highest) {
    if (!text) {
        return 0;
    }
    const wchar_t* p = text;
    while (*p && std::iswspace(static_cast<wint_t>(*p))) {
        ++p;
    }
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+') {
        ++p;
    }
    // Accumulated as a negative number, whose range holds the lowest value.
    long long value = 0;
    bool clamped = false;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        if (clamped) {
            continue;
        }
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_sub_overflow(value, *p - L'0', &value)) {
            // The overflowed result is replaced by the lowest value, and the remaining digits are
            // skipped so that they cannot change it.
            value = LLONG_MIN;
            clamped = true;
        }
    }
    if (!negative) {
        // The comparison comes before the negation because LLONG_MIN has no positive counterpart.
        // For an int, "2147483648" is held as -2147483648, below -2147483647, and gives
        // 2147483647.
        return value < -highest ? highest : -value;
    }
    return std::max(value, lowest);
}

} // namespace

int CStringToolkit::StrToIntW(const wchar_t* text) {
    return static_cast<int>(ReadInteger(text, INT_MIN, INT_MAX));
}

long long CStringToolkit::StrToInt64W(const wchar_t* text) {
    return ReadInteger(text, LLONG_MIN, LLONG_MAX);
}

} // namespace orvane::commkit
