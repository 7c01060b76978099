// Splitting script lines into words.
#include "ScriptText.h"

#include "CommandError.h"

namespace refhost::qxhost {

namespace {

// Turns one line into words, and writes a word in the form the splitter reads. SplitArguments
// trims the line with CleanLine and then walks it once with a single index. The quoting rules in
// SplitArguments and QuoteArgument mirror each other, so change them together.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// The result is a view into the caller's text, so it is valid only as long as that text.
std::string_view CleanLine(std::string_view line) {
    if (line.starts_with(kByteOrderMark)) {
        line.remove_prefix(kByteOrderMark.size());
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    return line;
}

std::vector<std::string> SplitArguments(std::string_view line) {
    line = CleanLine(line);
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (IsBlank(line[at])) {
            ++at;
            continue;
        }
        // Tested only where a word starts, so `a#b` stays one word.
        if (line[at] == '#') {
            break;
        }
        std::string word;
        // Quotes may open inside a word: `a"b c"d` gives `ab cd`, and `""` gives an empty word.
        while (at < line.size() && !IsBlank(line[at])) {
            if (line[at] != '"') {
                word += line[at++];
                continue;
            }
            ++at;
            bool closed = false;
            while (at < line.size()) {
                const char c = line[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Other backslashes stay as they are, so `"a\b"` keeps its backslash.
                if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) {
                    word += line[at++];
                } else {
                    word += c;
                }
            }
            if (!closed) {
                throw UsageError("a quote is not closed");
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string QuoteArgument(const std::string& word) {
    // An empty word needs quotes, or it would vanish when split.
    if (!word.empty() && word.find_first_of(" \t\"\\#") == std::string::npos) {
        return word;
    }
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

} // namespace refhost::qxhost
