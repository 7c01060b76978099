// Wide paths on POSIX: UTF-32 to and from the UTF-8 bytes the system keeps.
#include "Paths.h"

namespace refhost::platform {

namespace {

void PutUtf8(char32_t c, std::string& out) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = 0xFFFD;
    }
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

} // namespace

std::filesystem::path PathFromWide(std::wstring_view wide) {
    std::string utf8;
    utf8.reserve(wide.size());
    for (const wchar_t c : wide) {
        PutUtf8(static_cast<char32_t>(c), utf8);
    }
    return PathFromUtf8(utf8);
}

std::wstring WideFromPath(const std::filesystem::path& path) {
    const std::u32string text = path.u32string();
    return std::wstring(text.begin(), text.end());
}

} // namespace refhost::platform
