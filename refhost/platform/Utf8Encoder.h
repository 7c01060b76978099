// The UTF-8 form of one code point: the one encoder of the host's texts and paths.
#pragma once

#include <string>

namespace refhost::platform {

// Appends the UTF-8 bytes of `c` (at most U+10FFFF) as it stands: a lone surrogate gets its
// three-byte form. Callers that must write well-formed UTF-8 replace one first.
inline void AppendUtf8Bytes(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace refhost::platform
