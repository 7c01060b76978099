// Reading attributes as they are spelled, writing them in canonical order.
#include "refhost/model/XmlValues.h"

#include "refhost/model/SameText.h"
#include "refhost/model/XmlTree.h"
#include "refhost/orvane/CXmlOutput.h"
#include "refhost/orvane/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace refhost::model {

std::string_view WellFormed(std::string_view text, std::string& scratch) {
    if (orvane::commkit::IsWellFormedUtf8(text)) {
        return text;
    }
    scratch.clear();
    orvane::commkit::AppendWellFormedUtf8(scratch, text);
    return scratch;
}

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A character reference after "&#": one that decodes to a scalar value. Anything else (too many
// digits, no ';') is taken as unsafe, so the reader checks each text.
bool IsScalarReference(std::string_view rest) {
    const bool hex = !rest.empty() && rest[0] == 'x';
    const std::size_t maxDigits = hex ? 6 : 7;
    std::uint32_t code = 0;
    std::size_t i = hex ? 1 : 0;
    const std::size_t first = i;
    for (; i < rest.size() && i - first < maxDigits + 1 && rest[i] != ';'; ++i) {
        const char c = rest[i];
        if (hex ? !IsHexDigit(c) : (c < '0' || c > '9')) {
            return false;
        }
        const std::uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        code = code * (hex ? 16 : 10) + digit;
    }
    if (i == first || i - first > maxDigits || i == rest.size() || rest[i] != ';') {
        return false;
    }
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

} // namespace

bool ParsesToWellFormedUtf8(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos || !orvane::commkit::IsWellFormedUtf8(bytes)) {
        return false;
    }
    for (std::size_t at = bytes.find("&#"); at != std::string_view::npos;
         at = bytes.find("&#", at + 2)) {
        if (!IsScalarReference(bytes.substr(at + 2))) {
            return false;
        }
    }
    return true;
}

namespace {

// The rank of the attribute at `position` named `name`, tried first where the last element in
// this order had it (`hints` has room for every position of the element).
inline std::size_t RankAt(const CNameOrder& order, std::string_view name, std::size_t position,
                          std::size_t previous, std::uint32_t* hints) {
    if (!hints) {
        return order.Rank(name, previous + (position > 0 ? 1 : 0));
    }
    const std::size_t rank = order.Rank(name, hints[position]);
    hints[position] = static_cast<std::uint32_t>(rank);
    return rank;
}

} // namespace

void StorePairs(const std::vector<std::pair<std::string_view, std::string_view>>& pairs,
                CNamedValues& target, const CAttributeReading& how) {
    if (how.sharedText) {
        target.ShareUtf8(pairs, how.arena);
    } else {
        target.AssignUtf8(pairs, how.arena);
    }
}

void ReadXmlAttributes(const CXmlTreeNode& node, CNamedValues& target, const CNameOrder* order,
                       std::string_view skip, const CAttributeReading& how) {
    const bool known = how.wellFormed;
    const int count = node.AttributeCount();
    std::uint32_t* hints = nullptr;
    if (how.rankHints && order) {
        if (how.rankHints->size() < static_cast<std::size_t>(count)) {
            how.rankHints->resize(static_cast<std::size_t>(count), 0);
        }
        hints = how.rankHints->data();
    }
    if (how.sharedText) {
        // The usual case: the store takes the element's records as they are when they stand in
        // order, which one look at each name tells.
        std::size_t skipAt = static_cast<std::size_t>(count);
        bool sorted = true;
        std::size_t previous = 0;
        for (int i = 0; i < count && sorted; ++i) {
            const std::string_view name = node.AttributeName(i);
            if (!skip.empty() && SameText(name, skip)) {
                skipAt = static_cast<std::size_t>(i);
                continue;
            }
            if (order) {
                const std::size_t rank =
                    RankAt(*order, name, static_cast<std::size_t>(i), previous, hints);
                sorted = rank >= previous;
                previous = rank;
            }
        }
        if (sorted) {
            target.ShareRecords(node.AttributeRecords(), static_cast<std::size_t>(count), skipAt,
                                how.arena);
            return;
        }
    }
    // One pass over the element's attributes into a list, then one allocation.
    std::vector<std::pair<std::string_view, std::string_view>> local;
    auto& texts = how.scratch ? *how.scratch : local;
    texts.clear();
    bool wellFormed = true;
    bool sorted = true;
    std::size_t previous = 0;
    for (int i = 0; i < count; ++i) {
        const std::string_view name = node.AttributeName(i);
        if (!skip.empty() && SameText(name, skip)) {
            continue;
        }
        texts.emplace_back(name, node.AttributeValue(i));
        if (!known) {
            wellFormed = wellFormed && orvane::commkit::IsWellFormedUtf8(texts.back().first) &&
                         orvane::commkit::IsWellFormedUtf8(texts.back().second);
        }
        if (order && sorted) {
            const std::size_t rank =
                RankAt(*order, name, static_cast<std::size_t>(i), previous, hints);
            sorted = rank >= previous;
            previous = rank;
        }
    }
    if (wellFormed) {
        // The document has no repeated name, so the names as spelled are distinct; they are put
        // in order before the store is filled.
        if (order && !sorted) {
            std::stable_sort(texts.begin(), texts.end(), [order](const auto& a, const auto& b) {
                return order->Rank(a.first) < order->Rank(b.first);
            });
        }
        StorePairs(texts, target, how);
        return;
    }
    // Two mended names may read the same: the later value wins, as on writing.
    target.Clear();
    std::string nameScratch;
    std::string valueScratch;
    for (const auto& [name, value] : texts) {
        target.SetUtf8(WellFormed(name, nameScratch), WellFormed(value, valueScratch));
    }
    if (order) {
        target.SortBy([order](std::string_view name) { return order->Rank(name); });
    }
}

void WriteXmlAttributes(orvane::access::CXmlOutput& out, const CNamedValues& values,
                        const CNameOrder* order) {
    const int count = values.GetCount();
    std::vector<std::pair<std::size_t, int>> ranked;
    bool sorted = true;
    if (order) {
        ranked.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const std::size_t rank = order->Rank(values.NameUtf8At(i));
            sorted = sorted && (ranked.empty() || ranked.back().first <= rank);
            ranked.emplace_back(rank, i);
        }
    }
    if (!sorted) {
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    for (int i = 0; i < count; ++i) {
        const int at = sorted ? i : ranked[static_cast<std::size_t>(i)].second;
        out.Attribute(values.NameUtf8At(at), values.ValueUtf8At(at));
    }
}

} // namespace refhost::model
