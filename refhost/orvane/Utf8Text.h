// UTF-8 as CString reads and writes it, for code that keeps texts in their file form.
#pragma once

#include <string>
#include <string_view>

namespace orvane::commkit {

// True when `utf8` is well-formed (no stray or missing continuation bytes, over-long forms,
// surrogates or values past U+10FFFF), so CString::FromUtf8 followed by ToUtf8 gives it back.
bool IsWellFormedUtf8(std::string_view utf8);

// Appends the UTF-8 form of the scalar value `c`.
void AppendUtf8(std::string& out, char32_t c);

// Appends `utf8` as CString::FromUtf8(utf8).ToUtf8() would give it: unchanged when well-formed.
void AppendWellFormedUtf8(std::string& out, std::string_view utf8);

} // namespace orvane::commkit
