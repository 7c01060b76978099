// A plug-in's manifest as the host reads it: the bundle, its actions, panels and client editors.
#pragma once

#include "orvane/CString.h"

#include <optional>
#include <string>
#include <vector>

namespace refhost {

struct CManifestAction {
    CString id;
    CString className;
    CString label;
    CString menubarPath;
};

struct CManifestActionSet {
    CString id;
    CString label;
    bool visible = false;
    std::vector<CManifestAction> actions;
};

struct CManifestTabPanel {
    CString name; // tab caption
    CString icon;
    CString className; // factory key
    CString id;
};

struct CManifestEditorPanel {
    CString id;
    bool showSearch = false;
    bool singleSel = false;
};

struct CManifestClientEditor {
    CString name;
    bool beModel = false;
    CString dlgTitle;
    CString inputButtonText;
    bool canDragInput = false;
    std::vector<CManifestEditorPanel> panels; // in tab order
};

struct CBundleManifest {
    CString bundleName;
    CString symbolicName;
    CString version;
    CString activator; // the factory key of the bundle activator
    CString requireBundle;
    std::vector<CManifestActionSet> actionSets;
    std::vector<CManifestTabPanel> tabPanels;
    std::vector<CManifestClientEditor> clientEditors;

    const CManifestClientEditor* FindClientEditor(const CString& name) const;
    const CManifestTabPanel* FindTabPanel(const CString& id) const;

    // Refuses, with the reason, text that does not parse, a root other than `vendrol`, and a
    // manifest without a Bundle-Activator. Unknown elements are skipped.
    static std::optional<CBundleManifest> Parse(const CString& text, std::string* error = nullptr);
};

} // namespace refhost
