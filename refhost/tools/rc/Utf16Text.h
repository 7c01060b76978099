// UTF-8 text to the UTF-16LE form with byte-order mark and CRLF line ends that resources store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace refhost::tools {

// UTF-16LE code units of the text, surrogate pairs for characters beyond the basic plane.
void AppendUtf16Le(std::wstring_view text, std::vector<unsigned char>& out);

// Throws CScriptError (with `fileName` and the line) for invalid UTF-8. A leading byte-order
// mark is dropped; LF becomes CRLF and an existing CRLF stays one.
std::vector<unsigned char> Utf8ToUtf16LeCrlf(std::string_view utf8, const std::string& fileName);

// The UTF-8 text as wide text; throws CScriptError for invalid UTF-8.
std::wstring DecodeUtf8(std::string_view utf8, const std::string& fileName);

} // namespace refhost::tools
