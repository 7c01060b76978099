// Code points in wide texts: one wchar_t each where wchar_t has 32 bits (Linux), a surrogate
// pair for those past U+FFFF where it has 16 (Windows). The same code serves both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::commkit {

inline constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

inline bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

inline bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Appends the scalar value `c` (U+FFFD for a surrogate or a value past U+10FFFF).
inline void AppendCodePoint(std::wstring& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = 0xFFFD;
    }
    if (kWideIsUtf16 && c > 0xFFFF) {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        return;
    }
    out += static_cast<wchar_t>(c);
}

// The code point at `i`, moving `i` past it; an unpaired surrogate reads as U+FFFD.
inline char32_t NextCodePoint(std::wstring_view text, std::size_t& i) {
    const auto c = static_cast<char32_t>(text[i++]);
    if (kWideIsUtf16 && IsHighSurrogate(c) && i < text.size() &&
        IsLowSurrogate(static_cast<char32_t>(text[i]))) {
        const auto low = static_cast<char32_t>(text[i++]);
        return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
    return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
}

// Whether cutting the text before `index` would part a surrogate pair.
inline bool PartsPair(std::wstring_view text, std::size_t index) {
    return kWideIsUtf16 && index > 0 && index < text.size() &&
           IsHighSurrogate(static_cast<char32_t>(text[index - 1])) &&
           IsLowSurrogate(static_cast<char32_t>(text[index]));
}

} // namespace orvane::commkit
