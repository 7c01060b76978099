// Equality of the short texts names are, without a library call for each: the reader compares
// element and attribute names millions of times in a large project.
#pragma once

#include <cstddef>
#include <string_view>

namespace refhost::model {

inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace refhost::model
