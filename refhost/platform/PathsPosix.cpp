// Wide paths on POSIX: UTF-32 to and from the UTF-8 bytes the system keeps.
#include "Paths.h"
#include "Utf8Encoder.h"

namespace refhost::platform {

namespace {

// A path's name is well-formed UTF-8: what is no scalar value (a lone surrogate, a value past
// U+10FFFF) becomes U+FFFD.
void PutUtf8(char32_t c, std::string& out) {
    const bool scalar = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    AppendUtf8Bytes(out, scalar ? c : 0xFFFD);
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
