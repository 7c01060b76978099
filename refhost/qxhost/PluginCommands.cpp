// Shell commands that reach the plug-in as the desktop does: the bill editor's menu and its
// actions, and what the plug-in works on: components with their sub-items, bill features.
#include "CHostSession.h"
#include "ComponentJson.h"
#include "DialogCommands.h"
#include "HostTexts.h"
#include "JsonOutput.h"
#include "ProjectTree.h"
#include "ShellCommands.h"
#include "model/IGroupwareComponent.h"
#include "model/IItemBillNode.h"
#include "orvane/CXmlDocument.h"
#include "refhost/model/CBillProject.h"
#include "refhost/qxhost/narration/CChangeNarrator.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/workbench/IAction.h"

#include <ostream>
#include <regex>

namespace refhost::qxhost {

namespace {

using orvane::access::CXmlElement;
using refhost::workbench::CMenuItem;

// A menu entry with the id its manifest gives it.
struct CMenuEntry {
    // Empty when no manifest action has the entry's path and label.
    std::string id;
    CMenuItem item;
};

std::vector<CMenuEntry> MenuEntries(CHostSession& session) {
    session.ActiveEditor();
    std::vector<CMenuEntry> entries;
    for (const CMenuItem& item : session.Workbench().GetMenuItems()) {
        CMenuEntry entry{{}, item};
        for (const auto& bundle : session.Workbench().GetBundles()) {
            for (const auto& set : bundle->GetManifest().actionSets) {
                for (const auto& action : set.actions) {
                    // The id is found by matching both the menu path and the label against the
                    // manifests of the bundles. The test for an empty id keeps the first match;
                    // the loops run on, but later duplicates do not replace it.
                    if (entry.id.empty() && action.menubarPath == item.menubarPath &&
                        action.label == item.label) {
                        entry.id = Utf8(action.id);
                    }
                }
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A label as a desktop menu shows it: the mnemonic marker goes, its letter stays ("(Q)").
std::string MenuText(const CString& label) {
    return Utf8(rcp::swt::refhost::StripMnemonic(label));
}

bool Enabled(const CMenuItem& item) {
    // An entry without an action counts as disabled, so a caller that has checked this may use the
    // action pointer.
    return item.action && item.action->isEnabled();
}

std::string Pairs(const nlohmann::json& values) {
    std::string text;
    for (const auto& value : values) {
        // Expects the name-value objects built by NamedValues, as get<std::string>() throws on a
        // missing or non-text value. Identifiers are shortened only here, so the JSON output keeps
        // them whole.
        text += (text.empty() ? "" : "  ") + value["name"].get<std::string>() + "=" +
                Shortened(value["value"].get<std::string>());
    }
    return text;
}

void PrintComponents(std::ostream& out, const char* title, const nlohmann::json& components) {
    out << title << ": " << components.size() << '\n';
    for (const auto& component : components) {
        out << "  " << component["category"].get<std::string>();
        if (!component["name"].get<std::string>().empty()) {
            out << "  " << component["name"].get<std::string>();
        }
        out << '\n';
        for (const auto& subItem : component["subItems"]) {
            out << "    " << subItem["name"].get<std::string>() << "  ("
                << subItem["type"].get<std::string>() << ", 特征"
                << subItem["segment"].get<std::string>() << ")\n";
            // Empty groups print no line at all, so a sub-item without parameters, records or
            // materials shows only its heading.
            if (!subItem["params"].empty()) {
                out << "      params: " << Pairs(subItem["params"]) << '\n';
            }
            if (!subItem["records"].empty()) {
                out << "      records: " << Pairs(subItem["records"]) << '\n';
            }
            for (const auto& material : subItem["materials"]) {
                out << "      material " << material["code"].get<std::string>() << "  "
                    << material["name"].get<std::string>() << "  "
                    << material["quantity"].get<std::string>() << " "
                    << material["unit"].get<std::string>() << '\n';
            }
        }
    }
}

} // namespace

std::vector<std::string> MenuActionNames(CHostSession& session) {
    std::vector<std::string> names;
    // Tested first because MenuEntries asks the session for its active editor; without one there
    // are simply no names to offer.
    if (!session.Workbench().GetActiveBillEditor()) {
        return names;
    }
    for (const CMenuEntry& entry : MenuEntries(session)) {
        // Each entry gives two words, its id and its label without the mnemonic mark, because
        // RunActionCommand compares its argument with both.
        names.push_back(entry.id);
        names.push_back(Utf8(rcp::swt::refhost::StripMnemonic(entry.item.label)));
    }
    return names;
}

void MenuCommand(CHostSession& session, const Words&) {
    const auto entries = MenuEntries(session);
    if (entries.empty()) {
        session.Out() << "the menu of the active editor is empty\n";
    }
    for (const CMenuEntry& entry : entries) {
        session.Out() << Utf8(entry.item.menuCaption) << "  " << MenuText(entry.item.label) << "  "
                      << entry.id << (Enabled(entry.item) ? "" : "  (disabled)") << '\n';
    }
}

void RunActionCommand(CHostSession& session, const Words& args) {
    const CString wanted = Wide(args[0]);
    for (const CMenuEntry& entry : MenuEntries(session)) {
        if (entry.id != args[0] && !AnswersTo(entry.item.label, wanted)) {
            continue;
        }
        if (!Enabled(entry.item)) {
            throw CCommandError("the action " + MenuText(entry.item.label) +
                                " is disabled here (see `menu`)");
        }
        session.Out() << "run " << MenuText(entry.item.label) << '\n';
        CChangeNarrator narrator(session, "run");
        entry.item.action->run();
        narrator.Tell();
        return;
    }
    throw CCommandError("the menu has no action " + args[0] + " (see `menu`)");
}

void ComponentsCommand(CHostSession& session, const Words& args) {
    const bool json = WantsJson(args);
    const auto& project = session.ActiveEditor().Project();
    // Both lists are built before the format is chosen, so the text and the JSON come from the
    // same data.
    const nlohmann::json unconverted = ComponentsJson(project.GetUnconvertedComponents());
    const nlohmann::json bill = ComponentsJson(project.GetBillComponents());
    if (json) {
        PrintJson(session, {{"unconverted", unconverted}, {"bill", bill}});
        return;
    }
    PrintComponents(session.Out(), "unconverted components", unconverted);
    PrintComponents(session.Out(), "bill components", bill);
}

void FeaturesCommand(CHostSession& session, const Words& args) {
    // The arguments are const, so the flag is taken out of a copy. What remains may only be the
    // code, wherever --json stood.
    Words rest = args;
    const bool json = TakeJsonFlag(rest);
    if (rest.size() > 1) {
        throw UsageError("usage: features [CODE] [--json]");
    }
    const auto& editor = session.ActiveEditor();
    const auto tree = BillTree(editor);
    // Left empty this means the whole bill. Otherwise it holds the tree number of the named node,
    // which the loop uses as a prefix.
    std::string under;
    if (!rest.empty()) {
        under = ResolveTreeNode(tree, rest[0]).number;
    }
    nlohmann::json items = nlohmann::json::array();
    for (const CTreeNode& entry : tree) {
        // The cast gives null for nodes that are not bill items, and these are skipped below even
        // when they lie inside the chosen branch.
        auto* item = dynamic_cast<ZjQdProjectLib::IItemBillNode*>(entry.node);
        const bool inside =
            under.empty() || entry.number == under || entry.number.starts_with(under + ".");
        if (!item || !inside) {
            continue;
        }
        nlohmann::json features = nlohmann::json::array();
        for (int i = 0; i < item->GetFeatureCount(); ++i) {
            // A feature slot may be null; it is left out, so the array can be shorter than
            // GetFeatureCount.
            if (auto* feature = item->GetFeature(i)) {
                features.push_back({{"name", Utf8(feature->GetFeatureName())},
                                    {"value", Utf8(feature->GetFeatureValue())}});
            }
        }
        // The mark is read with an empty default, so an item without it still has the key and the
        // text branch can read it unconditionally.
        items.push_back({{"number", entry.number},
                         {"code", Utf8(item->GetCode())},
                         {"name", Utf8(item->GetName())},
                         {"unit", Utf8(item->GetUnit())},
                         {"features", std::move(features)},
                         {"mark", Utf8(item->GetExtendAttribute(kExtractionMark, CString()))}});
    }
    if (json) {
        PrintJson(session, items);
        return;
    }
    std::ostream& out = session.Out();
    int marked = 0;
    for (const auto& item : items) {
        const std::string mark = item["mark"].get<std::string>();
        // Only the listed items are counted, and an empty mark counts as none: marks "a", "" and
        // "b" give "bill items: 3  marked: 2".
        marked += mark.empty() ? 0 : 1;
        out << item["number"].get<std::string>() << "  " << item["code"].get<std::string>() << "  "
            << item["name"].get<std::string>() << "  [" << item["unit"].get<std::string>() << "]"
            << (mark.empty() ? "" : "  " + Utf8(kExtractionMark) + "=" + mark) << '\n';
        for (const auto& feature : item["features"]) {
            out << "    " << feature["name"].get<std::string>() << " = "
                << feature["value"].get<std::string>() << '\n';
        }
    }
    out << "bill items: " << items.size() << "  marked: " << marked << '\n';
}

} // namespace refhost::qxhost
