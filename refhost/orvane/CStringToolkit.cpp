// CStringToolkit: separator-delimited words and integer texts.
#include "orvane/CStringToolkit.h"

#include "orvane/DataConvert.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <string>

namespace orvane::commkit {

int CStringToolkit::CountWord(const CString& text, wchar_t separator) {
    int count = 0;
    for (const wchar_t c : text.view()) {
        count += c == separator ? 1 : 0;
    }
    return count;
}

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

int CStringToolkit::StrToIntW(const wchar_t* text) {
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
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        value = value * 10 + (*p - L'0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    value = negative ? -value : value;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

} // namespace orvane::commkit
