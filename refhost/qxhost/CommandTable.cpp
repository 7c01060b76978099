// The nearest command name for a mistyped one.
#include "CommandTable.h"

#include <algorithm>

namespace refhost::qxhost {

namespace {

// Suggests a known name for a mistyped word, by Levenshtein distance with special treatment for
// unfinished words. NearestName scores the candidates one by one through EditDistance, which keeps
// a single row of the distance table and overwrites it for each letter of `a`.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value at j - 1, which the update of row[j - 1] has already
        // overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string NearestName(const std::string& name, const std::vector<std::string>& names) {
    std::string best;
    std::size_t bestDistance = 0;
    for (const std::string& candidate : names) {
        // An unfinished word counts as one mistake however much is missing: "cl" is 1 from
        // "close", not 3.
        const std::size_t distance =
            candidate.starts_with(name) ? 1 : EditDistance(name, candidate);
        if (best.empty() || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // More than half the word wrong is no suggestion.
    return bestDistance <= std::max<std::size_t>(2, name.size() / 2) ? best : std::string();
}

} // namespace refhost::qxhost
