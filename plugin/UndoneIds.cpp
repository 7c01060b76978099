// Splitting the undone ids at their separators.
#include "UndoneIds.h"

#include "orvane/CStringToolkit.h"

namespace {
constexpr wchar_t kUndoneIdSeparator = L';';
} // namespace

std::vector<CString> SplitUndoneIds(const CString& text) {
    using orvane::commkit::CStringToolkit;
    std::vector<CString> ids;
    const int last = CStringToolkit::CountWord(text, kUndoneIdSeparator);
    for (int index = 0; index <= last; ++index) {
        CString word = CStringToolkit::ReadWord(text, index, kUndoneIdSeparator);
        if (!word.IsEmpty()) {
            ids.push_back(std::move(word));
        }
    }
    return ids;
}
