// Reads a plug-in manifest with the foundation's XML document.
#include "refhost/vendrel/loader/CBundleManifest.h"

#include "orvane/CXmlDocument.h"

#include <algorithm>

namespace refhost {

namespace {

using orvane::access::CXmlElement;

// Turns a manifest's XML text into a plain structure of names, action sets, tab panels and client
// editors. Parse checks the document and its root, fills the header fields and insists on an
// activator; then it walks the extensions under "plugin" and picks a reader by their point
// attribute. The readers append to the manifest they are given, so several extensions with the
// same point add up in document order. The Find methods search the finished lists.
constexpr wchar_t kRootName[] = L"vendrol";
constexpr wchar_t kActionSetsPoint[] = L"vendrel.ui.actionSets";
constexpr wchar_t kResourceInputPanelsPoint[] = L"ExtendPoint.ResourceInputPanels";

// Only the word "true", in any letter case, sets a flag: "TRUE" gives true, while "1" and "yes"
// give false.
bool Flag(const CXmlElement& element, const wchar_t* name) {
    return element.GetAttrValue(name).CompareNoCase(L"true") == 0;
}

CString ChildText(const CXmlElement& parent, const wchar_t* name) {
    return parent.GetChildElement(name).GetText();
}

void ReadActionSets(const CXmlElement& extension, CBundleManifest& manifest) {
    for (const CXmlElement& set : extension.GetChildElements()) {
        if (set.GetElementName() != L"actionSet") {
            continue;
        }
        // The reference points into the vector. It stays valid because nothing else is appended to
        // actionSets until this set has been read.
        CManifestActionSet& actionSet = manifest.actionSets.emplace_back();
        actionSet.id = set.GetAttrValue(L"id");
        actionSet.label = set.GetAttrValue(L"label");
        actionSet.visible = Flag(set, L"visible");
        for (const CXmlElement& action : set.GetChildElements()) {
            if (action.GetElementName() == L"action") {
                // The values are matched to the fields of CManifestAction by position. All four
                // are strings, so a swapped pair would still compile and put the text in the wrong
                // field.
                actionSet.actions.push_back(
                    {action.GetAttrValue(L"id"), action.GetAttrValue(L"class"),
                     action.GetAttrValue(L"label"), action.GetAttrValue(L"menubarPath")});
            }
        }
    }
}

void ReadClientEditor(const CXmlElement& element, CBundleManifest& manifest) {
    // The editor is added before its panels are looked at, so one without any TabPanel is still
    // listed, with an empty panel list.
    CManifestClientEditor& editor = manifest.clientEditors.emplace_back();
    editor.name = element.GetAttrValue(L"Name");
    const CXmlElement panels = element.GetChildElement(L"ResourceInputPanels");
    editor.beModel = Flag(panels, L"BeModel");
    editor.dlgTitle = panels.GetAttrValue(L"DlgTitle");
    editor.inputButtonText = panels.GetAttrValue(L"InputButtonText");
    editor.canDragInput = Flag(panels, L"CanDragInput");
    for (const CXmlElement& panel : panels.GetChildElements()) {
        // A TabPanel at this level gives an id and two flags. Caption, icon and class are read
        // from a TabPanel directly under the extension, which FindTabPanel can look up by id.
        if (panel.GetElementName() == L"TabPanel") {
            editor.panels.push_back(
                {panel.GetAttrValue(L"id"), Flag(panel, L"ShowSearch"), Flag(panel, L"SingleSel")});
        }
    }
}

void ReadResourceInputPanels(const CXmlElement& extension, CBundleManifest& manifest) {
    for (const CXmlElement& element : extension.GetChildElements()) {
        const CString name = element.GetElementName();
        if (name == L"TabPanel") {
            // The order differs from that of the actions: name comes first and id last, as in
            // CManifestTabPanel.
            manifest.tabPanels.push_back(
                {element.GetAttrValue(L"name"), element.GetAttrValue(L"icon"),
                 element.GetAttrValue(L"class"), element.GetAttrValue(L"id")});
        } else if (name == L"ClientEditor") {
            ReadClientEditor(element, manifest);
        }
    }
}

} // namespace

// The first match wins if a name occurs twice. The pointer leads into the vector, so it is good
// only while the manifest lives and clientEditors is not changed.
const CManifestClientEditor* CBundleManifest::FindClientEditor(const CString& name) const {
    const auto it = std::find_if(clientEditors.begin(), clientEditors.end(),
                                 [&](const CManifestClientEditor& e) { return e.name == name; });
    return it == clientEditors.end() ? nullptr : &*it;
}

const CManifestTabPanel* CBundleManifest::FindTabPanel(const CString& id) const {
    const auto it = std::find_if(tabPanels.begin(), tabPanels.end(),
                                 [&](const CManifestTabPanel& panel) { return panel.id == id; });
    return it == tabPanels.end() ? nullptr : &*it;
}

std::optional<CBundleManifest> CBundleManifest::Parse(const CString& text, std::string* error) {
    const auto fail = [error](const std::string& reason) -> std::optional<CBundleManifest> {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    };
    orvane::access::CXmlDocument document;
    CString reason;
    if (!document.LoadXml(text, &reason)) {
        return fail("the manifest does not parse: " + reason.ToUtf8());
    }
    if (!document.HasElementRoot()) {
        return fail("the manifest has no root element");
    }
    const CXmlElement root = document.GetElementRoot();
    if (root.GetElementName() != kRootName) {
        return fail("the manifest's root is '" + root.GetElementName().ToUtf8() +
                    "', not 'vendrol'");
    }
    CBundleManifest manifest;
    const CXmlElement header = root.GetChildElement(L"Manifest");
    manifest.bundleName = ChildText(header, L"Bundle-Name");
    manifest.symbolicName = ChildText(header, L"Bundle-SymbolicName");
    manifest.version = ChildText(header, L"Bundle-Version");
    manifest.activator = ChildText(header, L"Bundle-Activator");
    manifest.requireBundle = ChildText(header, L"Require-Bundle");
    // The activator key is the one header field that must not be empty, since CBundle::Load
    // creates the activator from it. The other fields are stored as they come.
    if (manifest.activator.IsEmpty()) {
        return fail("the manifest names no Bundle-Activator");
    }
    for (const CXmlElement& extension : root.GetChildElement(L"plugin").GetChildElements()) {
        if (extension.GetElementName() != L"extension") {
            continue;
        }
        const CString point = extension.GetAttrValue(L"point");
        if (point == kActionSetsPoint) {
            ReadActionSets(extension, manifest);
        } else if (point == kResourceInputPanelsPoint) {
            ReadResourceInputPanels(extension, manifest);
        }
    }
    return manifest;
}

} // namespace refhost
