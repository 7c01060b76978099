// The words of one script or shell line: blanks separate, "…" quotes (with \" and \\), # starts
// a comment; a byte-order mark and a carriage return at the end are dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace refhost::qxhost {

// Throws a usage CCommandError for an unclosed quote.
std::vector<std::string> SplitArguments(std::string_view line);
// The line without a leading byte-order mark and a trailing carriage return.
std::string_view CleanLine(std::string_view line);
// A word quoted when it needs to be, so SplitArguments reads it back.
std::string QuoteArgument(const std::string& word);

} // namespace refhost::qxhost
