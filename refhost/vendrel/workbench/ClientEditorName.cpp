// Naming the client editor of a bill editor's area from the project and its discipline.
#include "refhost/vendrel/workbench/ClientEditorName.h"

#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "refhost/vendrel/loader/CBundle.h"

namespace refhost::workbench {

namespace {

// Derives the client editor's name from a project's header and the kind of its discipline root,
// then looks that name up in the bundles' manifests. DeriveAreaDiscipline builds the name with and
// without purchase suffixes, and FindAreaClientEditor takes both, trying the fuller one first. The
// event names here serve two tables: the discipline rows, which supply the area's settings event,
// and the hiding rules, which tie a panel id to an event and an item. The tables are constant, so
// the lookups return pointers into them that stay valid for the whole run.
constexpr const wchar_t* kBuildingEvent = L"建筑资源录入前更改界面设置";
constexpr const wchar_t* kInstallationEvent = L"安装资源录入前更改界面设置";
constexpr const wchar_t* kLineEvent = L"线路资源录入前更改界面设置";
constexpr const wchar_t* kResidueBuildingEvent = L"余物清理建筑资源录入前更改界面设置";
constexpr const wchar_t* kResidueInstallationEvent = L"余物清理安装资源录入前更改界面设置";
constexpr const wchar_t* kResidueLineEvent = L"余物清理线路资源录入前更改界面设置";

constexpr const wchar_t* kSpecialtyAttribute = L"专业";
constexpr const wchar_t* kLineSpecialty = L"架线";
constexpr const wchar_t* kTelecomSpecialty = L"通信";

// Discipline words by kind code; kind 1 is told apart by the root's "专业" (line stringing
// when it names no other).
struct DisciplineRow {
    int kind;
    const wchar_t* specialty;
    const wchar_t* word;
    const wchar_t* settingsEvent;
};
// The first matching row wins, so the telecom row must stay ahead of the other kind 1 row, whose
// null specialty accepts anything. Kind 1 with "通信" gives telecom; kind 1 with an empty "专业" falls
// through to "架线".
constexpr DisciplineRow kDisciplines[] = {
    {64, nullptr, L"建筑", kBuildingEvent},
    {256, nullptr, L"安装", kInstallationEvent},
    {1, kTelecomSpecialty, kTelecomSpecialty, nullptr},
    {1, nullptr, kLineSpecialty, kLineEvent},
    {2, nullptr, L"余物清理建筑", kResidueBuildingEvent},
    {4, nullptr, L"余物清理安装", kResidueInstallationEvent},
    {8, nullptr, L"余物清理架线", kResidueLineEvent},
};

constexpr const wchar_t* kQuantityTypeAttribute = L"工程量类型";
constexpr const wchar_t* kEstimateWord = L"概算";
constexpr const wchar_t* kBudgetWord = L"预算";
constexpr const wchar_t* kEditorInfix = L"工程量录入_";
constexpr const wchar_t* kEditionAttribute = L"版本";
constexpr const wchar_t* kYes = L"是";
constexpr const wchar_t* kSuffixSeparator = L"_";

// Purchase suffixes in the order the names carry them.
constexpr const wchar_t* kPurchaseAttributes[] = {L"采购材料", L"采购设备"};

constexpr CHidingRule kHidingRules[] = {
    {L"qx.ResourceInput.CJzGsQuantityInputPanel", kBuildingEvent, L"|建筑概算工程量"},
    {L"qx.ResourceInput.CCcJzGsQuantityInputPanel", kResidueBuildingEvent,
     L"|余物清理建筑概算工程量"},
    {L"qx.ResourceInput.CAzGsQuantityInputPanel", kInstallationEvent, L"|安装概算工程量"},
    {L"qx.ResourceInput.CCcAzGsQuantityInputPanel", kResidueInstallationEvent,
     L"|余物清理安装概算工程量"},
    {L"qx.ResourceInput.CJxGsQuantityInputPanel", kLineEvent, L"|线路概算工程量"},
    {L"qx.ResourceInput.CCcJxGsQuantityInputPanel", kResidueLineEvent, L"|余物清理线路概算工程量"},
};

const DisciplineRow* FindDiscipline(const ZjQdProjectLib::IItemLayerNode& root) {
    const CString specialty = root.GetAttribute(kSpecialtyAttribute);
    for (const DisciplineRow& row : kDisciplines) {
        // A null specialty in the row means the kind alone decides.
        if (row.kind == root.GetNodeKind() && (!row.specialty || specialty == row.specialty)) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

CAreaDiscipline DeriveAreaDiscipline(ZjQdProjectLib::IBillProject* project,
                                     const ZjQdProjectLib::IItemLayerNode* disciplineRoot) {
    CAreaDiscipline result;
    if (!project || !disciplineRoot) {
        return result;
    }
    const DisciplineRow* discipline = FindDiscipline(*disciplineRoot);
    if (!discipline) {
        return result;
    }
    const ZjQdProjectLib::IProjectHeader* header = project->GetProjectHeader();
    const bool budget = header->GetAttribute(kQuantityTypeAttribute) == kBudgetWord;
    // Kind 256 with quantity type "预算" and edition "X" gives "安装预算工程量录入_X"; with "采购设备" set to
    // "是", editorName becomes "安装预算工程量录入_X_采购设备" while plainEditorName stays as it was.
    result.plainEditorName = CString(discipline->word) + (budget ? kBudgetWord : kEstimateWord) +
                             kEditorInfix + header->GetAttribute(kEditionAttribute);
    result.editorName = result.plainEditorName;
    for (const wchar_t* attribute : kPurchaseAttributes) {
        if (header->GetAttribute(attribute) == kYes) {
            result.editorName += CString(kSuffixSeparator) + attribute;
        }
    }
    // Kind 64 gets its event for estimate quantities; with "预算" the field stays empty, as it does
    // for telecom, whose row has no event.
    if (discipline->settingsEvent && !budget) {
        result.settingsEvent = discipline->settingsEvent;
    }
    return result;
}

const CManifestClientEditor*
FindAreaClientEditor(const std::vector<std::unique_ptr<CBundle>>& bundles,
                     const CAreaDiscipline& discipline, const CBundle** owner) {
    // Names are the outer loop, so a full-name match in the last bundle still beats a plain-name
    // match in the first. The owner argument must not be null: it is written on both outcomes.
    for (const CString& name : {discipline.editorName, discipline.plainEditorName}) {
        for (const auto& bundle : bundles) {
            // Both names are empty when no discipline was derived, and the manifests are then not
            // asked at all.
            if (name.IsEmpty()) {
                continue;
            }
            if (const CManifestClientEditor* editor =
                    bundle->GetManifest().FindClientEditor(name)) {
                *owner = bundle.get();
                return editor;
            }
        }
    }
    *owner = nullptr;
    return nullptr;
}

const CHidingRule* FindHidingRule(const CString& panelId) {
    for (const CHidingRule& rule : kHidingRules) {
        if (panelId == rule.panelId) {
            return &rule;
        }
    }
    return nullptr;
}

} // namespace refhost::workbench
