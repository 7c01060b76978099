// Reading attributes as they are spelled, writing them in canonical order.
#include "refhost/model/XmlValues.h"

#include "refhost/orvane/CXmlOutput.h"
#include "refhost/orvane/Utf8Text.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

namespace refhost::model {

std::string_view WellFormed(std::string_view text, std::string& scratch) {
    if (orvane::commkit::IsWellFormedUtf8(text)) {
        return text;
    }
    scratch.clear();
    orvane::commkit::AppendWellFormedUtf8(scratch, text);
    return scratch;
}

void ReadXmlAttributes(const pugi::xml_node& node, CNamedValues& target, const CNameOrder* order,
                       const char* skip) {
    // One pass over the element's attributes into a reused list, then one allocation.
    thread_local std::vector<std::pair<std::string_view, std::string_view>> texts;
    texts.clear();
    bool wellFormed = true;
    for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
        const char* name = attr.name();
        if (skip && name[0] == skip[0] && std::strcmp(name, skip) == 0) {
            continue;
        }
        texts.emplace_back(name, attr.value());
        wellFormed = wellFormed && orvane::commkit::IsWellFormedUtf8(texts.back().first) &&
                     orvane::commkit::IsWellFormedUtf8(texts.back().second);
    }
    if (wellFormed) {
        // The document has no repeated name, so the names as spelled are distinct.
        target.AssignUtf8(texts);
    } else {
        // Two mended names may read the same: the later value wins, as on writing.
        target.Clear();
        std::string nameScratch;
        std::string valueScratch;
        for (const auto& [name, value] : texts) {
            target.SetUtf8(WellFormed(name, nameScratch), WellFormed(value, valueScratch));
        }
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
