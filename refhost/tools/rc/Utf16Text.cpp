// UTF-8 text to the stored UTF-16LE form, refusing invalid input with its line.
#include "refhost/tools/rc/Utf16Text.h"

#include "orvane/CString.h"
#include "refhost/orvane/WideText.h"
#include "refhost/tools/rc/CScriptError.h"

#include <algorithm>

namespace refhost::tools {

void AppendUtf16Le(std::wstring_view text, std::vector<unsigned char>& out) {
    const auto unit = [&out](char32_t value) {
        out.push_back(static_cast<unsigned char>(value & 0xFF));
        out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    };
    // A pair stays a pair where wchar_t is UTF-16 already.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t value = orvane::commkit::NextCodePoint(text, i);
        if (value < 0x10000) {
            unit(value);
        } else {
            unit(0xD800 + ((value - 0x10000) >> 10));
            unit(0xDC00 + ((value - 0x10000) & 0x3FF));
        }
    }
}

std::wstring DecodeUtf8(std::string_view utf8, const std::string& fileName) {
    // The foundation turns invalid bytes into U+FFFD; such a character is refused here.
    const CString text = CString::FromUtf8(utf8);
    const std::wstring& wide = text.str();
    const auto bad = wide.find(L'\xFFFD');
    if (bad != std::wstring::npos) {
        const int line = 1 + static_cast<int>(std::count(wide.begin(), wide.begin() + bad, L'\n'));
        throw CScriptError(fileName, line, "invalid UTF-8");
    }
    return wide;
}

std::vector<unsigned char> Utf8ToUtf16LeCrlf(std::string_view utf8, const std::string& fileName) {
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        utf8.remove_prefix(3);
    }
    const std::wstring text = DecodeUtf8(utf8, fileName);
    std::wstring crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The `i == 0` test guards the look-back when the text starts with a line feed.
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) {
            crlf += L'\r';
        }
        crlf += text[i];
    }
    std::vector<unsigned char> out = {0xFF, 0xFE};
    AppendUtf16Le(crlf, out);
    return out;
}

} // namespace refhost::tools
