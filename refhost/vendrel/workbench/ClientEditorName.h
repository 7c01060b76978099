// Which client editor of the manifest a bill editor's resource-input area shows, and the
// discipline's settings event.
#pragma once

#include "orvane/CString.h"

#include <memory>
#include <vector>

namespace ZjQdProjectLib {
class IBillProject;
class IItemLayerNode;
} // namespace ZjQdProjectLib

namespace refhost {
class CBundle;
struct CManifestClientEditor;
} // namespace refhost

namespace refhost::workbench {

struct CAreaDiscipline {
    // discipline word + quantity word + "工程量录入_" + edition + purchase suffixes.
    CString editorName;
    // The same without the purchase suffixes (the editors that have no suffixed forms).
    CString plainEditorName;
    // The discipline's settings event; empty for telecom and for budget quantities.
    CString settingsEvent;
};

// The discipline word from the root layer's kind (kind 1: its "专业", "架线" or "通信"); the
// quantity word "预算" when the header's "工程量类型" is "预算", else "概算"; the edition from
// "版本"; "_采购材料" and "_采购设备" when "采购材料" / "采购设备" are "是". An unknown kind or a
// missing root gives an empty name.
CAreaDiscipline DeriveAreaDiscipline(ZjQdProjectLib::IBillProject* project,
                                     const ZjQdProjectLib::IItemLayerNode* disciplineRoot);

// The client editor the area shows for the discipline: the first bundle's editor of the full
// name, else of the name without purchase suffixes; null when none matches. `owner` receives
// the bundle whose manifest holds it (its tab panels are that bundle's).
const CManifestClientEditor*
FindAreaClientEditor(const std::vector<std::unique_ptr<CBundle>>& bundles,
                     const CAreaDiscipline& discipline, const CBundle** owner);

// The settings event whose item a plug-in panel needs in the controller's text to show in an
// Ostrel estimate-to-bill project, and that item; null for every other panel.
struct CHidingRule {
    const wchar_t* panelId;
    const wchar_t* settingsEvent;
    const wchar_t* item;
};
const CHidingRule* FindHidingRule(const CString& panelId);

} // namespace refhost::workbench
