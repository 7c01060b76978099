// Comparing two states of the session and saying what changed.
#include "refhost/qxhost/narration/CChangeNarrator.h"

#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/ComponentJson.h"
#include "refhost/qxhost/HostTexts.h"
#include "refhost/qxhost/JsonOutput.h"
#include "refhost/vendrel/swt/InteractionDriver.h"

#include <algorithm>
#include <ostream>

namespace refhost::qxhost {

namespace {

using nlohmann::json;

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

const CBillItemState* ItemByNumber(const std::vector<CBillItemState>& items,
                                   const std::string& number) {
    const auto at = std::find_if(items.begin(), items.end(),
                                 [&](const CBillItemState& item) { return item.number == number; });
    return at == items.end() ? nullptr : &*at;
}

long Holds(const CBillItemState* item, const std::string& id) {
    return item ? std::count(item->entryIds.begin(), item->entryIds.end(), id) : 0;
}

// The bill item whose entries of `id` grew (entered) or shrank (taken back).
const CBillItemState* MovedInto(const CSessionSnapshot& before, const CSessionSnapshot& after,
                                const std::string& id, bool entered) {
    const auto& items = entered ? after.items : before.items;
    const auto& others = entered ? before.items : after.items;
    for (const CBillItemState& item : items) {
        if (Holds(&item, id) > Holds(ItemByNumber(others, item.number), id)) {
            return &item;
        }
    }
    return nullptr;
}

void RowChanges(const CSessionSnapshot& before, const CSessionSnapshot& after, json& changes,
                std::vector<std::string>& explained) {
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
        if (const CBillItemState* item = MovedInto(before, after, id, entered)) {
            change["billItem"] = {{"number", item->number}, {"name", item->name}};
            explained.push_back(item->number);
        }
        changes.push_back(std::move(change));
    }
}

void ItemChanges(const CSessionSnapshot& before, const CSessionSnapshot& after, json& changes,
                 const std::vector<std::string>& explained) {
    for (const CBillItemState& item : after.items) {
        const CBillItemState* old = ItemByNumber(before.items, item.number);
        if (!old) {
            continue;
        }
        json fields = json::array();
        const bool told =
            std::find(explained.begin(), explained.end(), item.number) != explained.end();
        if (old->entryIds.size() != item.entryIds.size() && !told) {
            fields.push_back(Change("resources", std::to_string(old->entryIds.size()),
                                    std::to_string(item.entryIds.size())));
        }
        for (const auto& [name, value] : item.features) {
            const auto was =
                std::find_if(old->features.begin(), old->features.end(),
                             [&key = name](const auto& feature) { return feature.first == key; });
            const std::string oldValue = was == old->features.end() ? std::string() : was->second;
            if (oldValue != value) {
                fields.push_back(Change(name, oldValue, value));
            }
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
        json fields = json::array();
        for (const auto& [name, value] : now.values) {
            const auto was =
                std::find_if(old.values.begin(), old.values.end(),
                             [&key = name](const auto& entry) { return entry.first == key; });
            const std::string oldValue = was == old.values.end() ? std::string() : was->second;
            if (oldValue != value) {
                fields.push_back(Change(name, oldValue, value));
            }
        }
        for (const auto& [name, value] : old.values) {
            const bool kept =
                std::any_of(now.values.begin(), now.values.end(),
                            [&key = name](const auto& entry) { return entry.first == key; });
            if (!kept) {
                fields.push_back(Change(name, value, ""));
            }
        }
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
    RowChanges(before, after, changes, explained);
    ItemChanges(before, after, changes, explained);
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
    // A refusal the plug-in showed in a message box is the reason, in its own words.
    const auto& boxes = rcp::swt::refhost::MessageBoxes();
    const std::string whyNothing = !reason.empty() || boxes.size() <= m_boxesBefore
                                       ? reason
                                       : "\"" + Utf8(boxes.back().text) + "\"";
    for (const std::string& line : Lines(changes)) {
        m_session.Out() << line << '\n';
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
