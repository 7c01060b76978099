// Comparing two states of the session and saying what changed.
#include "refhost/qxhost/narration/CChangeNarrator.h"

#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/ComponentJson.h"
#include "refhost/qxhost/HostTexts.h"
#include "refhost/qxhost/JsonOutput.h"
#include "refhost/vendrel/swt/InteractionDriver.h"

#include <algorithm>
#include <ostream>
#include <unordered_map>

namespace refhost::qxhost {

namespace {

using nlohmann::json;

constexpr std::size_t kMostLines = 20;

long CountOf(const std::string& text) {
    try {
        return text.empty() ? 0 : std::stol(text);
    } catch (const std::exception&) {
        return 0;
    }
}

json Change(const std::string& field, const std::string& before, const std::string& after) {
    return {{"field", field}, {"before", before}, {"after", after}};
}

// The value named `name`, null when there is none.
const std::string* ValueOf(const CNamedTexts& values, const std::string& name) {
    for (const auto& entry : values) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

// The named values that differ between two states; one that went is told as emptied.
json FieldChanges(const CNamedTexts& before, const CNamedTexts& after) {
    json fields = json::array();
    for (const auto& entry : after) {
        const std::string* old = ValueOf(before, entry.first);
        if (!old || *old != entry.second) {
            fields.push_back(Change(entry.first, old ? *old : std::string(), entry.second));
        }
    }
    for (const auto& entry : before) {
        if (!ValueOf(after, entry.first)) {
            fields.push_back(Change(entry.first, entry.second, ""));
        }
    }
    return fields;
}

// The bill items before and after, paired by tree number (an action does not reshape the tree,
// so pairs are found by position first).
std::vector<std::pair<const CBillItemState*, const CBillItemState*>>
PairedItems(const CSessionSnapshot& before, const CSessionSnapshot& after) {
    std::vector<std::pair<const CBillItemState*, const CBillItemState*>> pairs;
    std::unordered_map<std::string, const CBillItemState*> byNumber;
    for (std::size_t i = 0; i < after.items.size(); ++i) {
        const CBillItemState& now = after.items[i];
        if (i < before.items.size() && before.items[i].number == now.number) {
            pairs.emplace_back(&before.items[i], &now);
            continue;
        }
        if (byNumber.empty()) {
            for (const CBillItemState& old : before.items) {
                byNumber.emplace(old.number, &old);
            }
        }
        const auto old = byNumber.find(now.number);
        pairs.emplace_back(old == byNumber.end() ? nullptr : old->second, &now);
    }
    return pairs;
}

// Per estimate id, the bill item whose entries of it grew and the one whose entries shrank.
struct CMoves {
    std::unordered_map<std::string, const CBillItemState*> into;
    std::unordered_map<std::string, const CBillItemState*> outOf;
};

CMoves Moves(const std::vector<std::pair<const CBillItemState*, const CBillItemState*>>& pairs) {
    CMoves moves;
    for (const auto& [old, now] : pairs) {
        if (!old || old->entryIds == now->entryIds) {
            continue;
        }
        std::unordered_map<std::string, long> delta;
        for (const std::string& id : now->entryIds) {
            ++delta[id];
        }
        for (const std::string& id : old->entryIds) {
            --delta[id];
        }
        for (const auto& [id, change] : delta) {
            if (change > 0) {
                moves.into.emplace(id, now);
            } else if (change < 0) {
                moves.outOf.emplace(id, old);
            }
        }
    }
    return moves;
}

void RowChanges(const CSessionSnapshot& before, const CSessionSnapshot& after, const CMoves& moves,
                json& changes, std::vector<std::string>& explained) {
    for (const auto& [id, row] : after.rows) {
        const auto was = before.rows.find(id);
        const CEstimateRowState old = was == before.rows.end() ? CEstimateRowState{} : was->second;
        if (old.mark == row.mark && CountOf(old.count) == CountOf(row.count)) {
            continue;
        }
        const long from = CountOf(old.count);
        const long to = CountOf(row.count);
        const bool entered = to >= from;
        json change = {{"kind", "estimate row"},
                       {"id", id},
                       {"code", row.code},
                       {"name", row.name},
                       {"direction", entered ? "entered" : "taken back"},
                       {"billItem", nullptr},
                       {"changes",
                        {Change(Utf8(kConvertedMark), old.mark, row.mark),
                         Change(Utf8(kEntryCount), std::to_string(from), std::to_string(to))}}};
        const auto& moved = entered ? moves.into : moves.outOf;
        if (const auto item = moved.find(id); item != moved.end()) {
            change["billItem"] = {{"number", item->second->number}, {"name", item->second->name}};
            explained.push_back(item->second->number);
        }
        changes.push_back(std::move(change));
    }
}

void ItemChanges(const std::vector<std::pair<const CBillItemState*, const CBillItemState*>>& pairs,
                 json& changes, const std::vector<std::string>& explained) {
    for (const auto& [old, now] : pairs) {
        if (!old ||
            (old->entryIds.size() == now->entryIds.size() && old->features == now->features)) {
            continue;
        }
        const CBillItemState& item = *now;
        json fields = json::array();
        const bool told =
            std::find(explained.begin(), explained.end(), item.number) != explained.end();
        if (old->entryIds.size() != item.entryIds.size() && !told) {
            fields.push_back(Change("resources", std::to_string(old->entryIds.size()),
                                    std::to_string(item.entryIds.size())));
        }
        for (json& field : FieldChanges(old->features, item.features)) {
            fields.push_back(std::move(field));
        }
        if (!fields.empty()) {
            changes.push_back({{"kind", "bill item"},
                               {"number", item.number},
                               {"name", item.name},
                               {"changes", std::move(fields)}});
        }
    }
}

void SubItemChanges(const CSessionSnapshot& before, const CSessionSnapshot& after, json& changes) {
    const std::size_t count = std::min(before.subItems.size(), after.subItems.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CSubItemState& old = before.subItems[i];
        const CSubItemState& now = after.subItems[i];
        json fields = FieldChanges(old.values, now.values);
        if (!fields.empty()) {
            changes.push_back(
                {{"kind", "sub-item"}, {"where", now.where}, {"changes", std::move(fields)}});
        }
    }
}

std::string Shown(const std::string& text) {
    return text.empty() ? "\"\"" : Shortened(text);
}

std::string FieldsText(const json& fields) {
    std::string text;
    for (const auto& field : fields) {
        const std::string before = field["before"].get<std::string>();
        const std::string after = field["after"].get<std::string>();
        text += (text.empty() ? "" : ", ") + field["field"].get<std::string>() + " " +
                (before == after ? Shown(after) : Shown(before) + " → " + Shown(after));
    }
    return text;
}

std::string RowLine(const json& change) {
    const bool entered = change["direction"] == "entered";
    std::string line = change["code"].get<std::string>() + " " + change["name"].get<std::string>();
    if (!change["billItem"].is_null()) {
        line += (entered ? " → " : " ← ") + change["billItem"]["number"].get<std::string>() + " " +
                change["billItem"]["name"].get<std::string>();
    }
    return line + (entered ? "" : " (taken back)") + ": " + FieldsText(change["changes"]);
}

} // namespace

CChangeNarrator::CChangeNarrator(CHostSession& session, std::string command)
    : m_session(session), m_command(std::move(command)), m_before(CSessionSnapshot::Take(session)),
      m_boxesBefore(rcp::swt::refhost::MessageBoxes().size()) {}

json CChangeNarrator::Changes(const CSessionSnapshot& before, const CSessionSnapshot& after) {
    json changes = json::array();
    std::vector<std::string> explained;
    const auto pairs = PairedItems(before, after);
    RowChanges(before, after, Moves(pairs), changes, explained);
    std::sort(explained.begin(), explained.end());
    explained.erase(std::unique(explained.begin(), explained.end()), explained.end());
    ItemChanges(pairs, changes, explained);
    SubItemChanges(before, after, changes);
    return changes;
}

std::vector<std::string> CChangeNarrator::Lines(const json& changes) {
    std::vector<std::string> lines;
    for (const auto& change : changes) {
        if (change["kind"] == "estimate row") {
            lines.push_back(RowLine(change));
            const std::string before = change["changes"][1]["before"].get<std::string>();
            const std::string after = change["changes"][1]["after"].get<std::string>();
            if (change["direction"] == "entered" && CountOf(before) > 0) {
                lines.push_back("  " + change["code"].get<std::string>() + " is already entered (" +
                                Utf8(kEntryCount) + " " + before + "); entered again: " + after);
            }
        } else if (change["kind"] == "bill item") {
            lines.push_back(change["number"].get<std::string>() + " " +
                            change["name"].get<std::string>() + ": " +
                            FieldsText(change["changes"]));
        } else {
            lines.push_back(change["where"].get<std::string>() + ": " +
                            FieldsText(change["changes"]));
        }
    }
    return lines;
}

void CChangeNarrator::Tell(const std::string& reason) {
    const json changes = Changes(m_before, CSessionSnapshot::Take(m_session));
    // A refusal the plug-in showed in a message box is the reason, in its own words; a question
    // answered yes let the command go on, so it is none.
    const auto& boxes = rcp::swt::refhost::MessageBoxes();
    std::string whyNothing = reason;
    for (std::size_t i = boxes.size(); whyNothing.empty() && i > m_boxesBefore; --i) {
        if (boxes[i - 1].answer != IDYES) {
            whyNothing = "\"" + Utf8(boxes[i - 1].text) + "\"";
        }
    }
    // Thousands of rows entered at once are told by their first lines and a count, as a person
    // can read them; the JSON record holds every one.
    const std::vector<std::string> lines = Lines(changes);
    const std::size_t shown = lines.size() > kMostLines + 1 ? kMostLines : lines.size();
    for (std::size_t i = 0; i < shown; ++i) {
        m_session.Out() << lines[i] << '\n';
    }
    if (shown < lines.size()) {
        m_session.Out() << "… and " << lines.size() - shown
                        << " more lines like these (`qxhost --json` gives every change)\n";
    }
    if (changes.empty()) {
        m_session.Out() << "nothing changed" << (whyNothing.empty() ? "" : ": " + whyNothing)
                        << '\n';
    }
    if (JsonChosen()) {
        PrintJson(m_session, {{"command", m_command},
                              {"changes", changes},
                              {"nothing", changes.empty() ? json(whyNothing) : json(nullptr)}});
    }
}

} // namespace refhost::qxhost
