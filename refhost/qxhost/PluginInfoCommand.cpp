// qxhost plugin-info: the manifest of a plug-in and one object per factory key.
#include "Commands.h"
#include "HostPaths.h"
#include "JsonOutput.h"
#include "refhost/platform/Paths.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "vendrel/framework/IObject.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace refhost::qxhost {

namespace {

// Turns the host's CString into a std::string, the form the standard streams below can print.
std::string Utf8(const CString& text) {
    return text.ToUtf8();
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

// Writes the manifest in four blocks: bundle, action sets, tab panels, client editors. Each list
// heading carries its count, so an empty list still shows as (0) instead of vanishing.
void PrintManifest(const CBundleManifest& manifest) {
    NarrationStream() << "Bundle\n"
                      << "  Name:           " << Utf8(manifest.bundleName) << '\n'
                      << "  Symbolic name:  " << Utf8(manifest.symbolicName) << '\n'
                      << "  Version:        " << Utf8(manifest.version) << '\n'
                      << "  Activator:      " << Utf8(manifest.activator) << '\n'
                      << "  Requires:       " << Utf8(manifest.requireBundle) << "\n\n";

    NarrationStream() << "Action sets (" << manifest.actionSets.size() << ")\n";
    for (const auto& set : manifest.actionSets) {
        NarrationStream() << "  " << Utf8(set.id) << "  \"" << Utf8(set.label) << "\"  visible "
                          << YesNo(set.visible) << '\n';
        // Actions are indented below their set; className is the text that FactoryKeys later
        // collects as a key.
        for (const auto& action : set.actions) {
            NarrationStream() << "    action " << Utf8(action.id) << "  class "
                              << Utf8(action.className) << "  \"" << Utf8(action.label)
                              << "\"  menu " << Utf8(action.menubarPath) << '\n';
        }
    }

    NarrationStream() << "\nTab panels (" << manifest.tabPanels.size() << ")\n";
    for (const auto& panel : manifest.tabPanels) {
        NarrationStream() << "  " << Utf8(panel.name) << "  class " << Utf8(panel.className)
                          << "  id " << Utf8(panel.id) << "  icon " << Utf8(panel.icon) << '\n';
    }

    NarrationStream() << "\nClient editors (" << manifest.clientEditors.size() << ")\n";
    for (const auto& editor : manifest.clientEditors) {
        NarrationStream() << "  " << Utf8(editor.name) << "  (title \"" << Utf8(editor.dlgTitle)
                          << "\", button \"" << Utf8(editor.inputButtonText) << "\", drag "
                          << YesNo(editor.canDragInput) << ")\n";
        for (const auto& panel : editor.panels) {
            NarrationStream() << "    " << Utf8(panel.id) << "  search " << YesNo(panel.showSearch)
                              << "  single " << YesNo(panel.singleSel) << '\n';
        }
    }
}

// The activator, the action classes and the distinct panel classes, in manifest order.
std::vector<CString> FactoryKeys(const CBundleManifest& manifest) {
    // The activator goes in unconditionally and so is first. With activator A, action classes B, B
    // and panel classes C, A the result is A, B, C.
    std::vector<CString> keys = {manifest.activator};
    // A linear search in the vector keeps the order of first appearance, which a sorted set would
    // lose.
    const auto add = [&keys](const CString& key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    };
    for (const auto& set : manifest.actionSets) {
        for (const auto& action : set.actions) {
            add(action.className);
        }
    }
    for (const auto& panel : manifest.tabPanels) {
        add(panel.className);
    }
    return keys;
}

// Loads the library, prints its manifest, then tries each factory key. The exit code is 1 when the
// library does not load or at least one object cannot be created, otherwise 0.
int PluginInfo(const std::string& library) {
    std::string error;
    const auto bundle = CBundle::Load(library, &error);
    if (!bundle) {
        std::cerr << "qxhost: " << error << '\n';
        return 1;
    }
    NarrationStream() << "Library: " << bundle->GetLibraryPath() << "\n\n";
    PrintManifest(bundle->GetManifest());
    const auto keys = FactoryKeys(bundle->GetManifest());
    NarrationStream() << "\nObjects (" << keys.size() << ")\n";
    int failures = 0;
    for (const CString& key : keys) {
        // Only whether the result is non-null counts here. A failure does not stop the loop, so
        // one run reports on the remaining keys too.
        const bool created = bundle->CreateObject(key) != nullptr;
        failures += created ? 0 : 1;
        // "created" is padded to the 11 characters of "NOT created", so the keys line up in one
        // column.
        NarrationStream() << "  " << (created ? "created    " : "NOT created") << "  " << Utf8(key)
                          << '\n';
    }
    if (failures > 0) {
        std::cerr << "qxhost: " << failures << " of " << keys.size()
                  << " objects could not be created\n";
        return 1;
    }
    return 0;
}

} // namespace

std::function<int()> DefinePluginInfo(CLI::App& command) {
    auto library = std::make_shared<std::string>();
    command.add_option("LIBRARY", *library, "Plug-in library (default: the one beside qxhost)");
    return [library] {
        return PluginInfo(library->empty() ? platform::Utf8FromPath(DefaultPluginLibrary())
                                           : *library);
    };
}

} // namespace refhost::qxhost
