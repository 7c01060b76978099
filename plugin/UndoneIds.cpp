// Splitting the undone ids at their separators, in one pass over the text.
#include "UndoneIds.h"

#include <string_view>

namespace {
constexpr wchar_t kUndoneIdSeparator = L';';
} // namespace

std::vector<CString> SplitUndoneIds(const CString& text) {
    std::vector<CString> ids;
    const std::wstring_view view = text.view();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = view.find(kUndoneIdSeparator, start);
        const std::wstring_view word =
            view.substr(start, end == std::wstring_view::npos ? view.npos : end - start);
        if (!word.empty()) {
            ids.emplace_back(word);
        }
        if (end == std::wstring_view::npos) {
            return ids;
        }
        start = end + 1;
    }
}
