// Describing the workbench in lines of text.
#include "refhost/vendrel/workbench/WorkbenchText.h"

#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CBillView.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/workbench/IAction.h"

namespace refhost::workbench {

namespace {

// Turns the workbench's current state into display lines, reading editors, input area, menu and
// undo history without keeping anything between calls. The editor list comes first; everything
// after it depends on there being an active editor. The marks and labels here are part of the
// resulting text, so changing one changes what readers of the lines see. Both leading marks are
// two characters wide, which keeps the titles aligned.
constexpr const wchar_t* kActiveMark = L"* ";
constexpr const wchar_t* kInactiveMark = L"  ";
constexpr const wchar_t* kDirtyMark = L" [已修改]";
constexpr const wchar_t* kLocated = L"定位：";
constexpr const wchar_t* kNothingLocated = L"（无）";
constexpr const wchar_t* kArea = L"资源录入：";
constexpr const wchar_t* kNoClientEditor = L"（无）";
constexpr const wchar_t* kMenu = L"菜单：";
constexpr const wchar_t* kDisabled = L" (不可用)";
constexpr const wchar_t* kUndo = L"撤销：";
constexpr const wchar_t* kRedo = L"重做：";
constexpr const wchar_t* kSeparator = L"；";

// The bill view shows the located node.
CString NodeText(const CBillEditor& editor) {
    const CString text = editor.GetBillView().GetControl()->getText();
    return text.IsEmpty() ? CString(kNothingLocated) : text;
}

// Puts the separator before each part but the first: "A" and "B" give "A；B", and an empty list
// gives an empty string, so the undo line is then just its label.
CString Join(const std::vector<CString>& parts) {
    CString text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? CString() : CString(kSeparator)) + parts[i];
    }
    return text;
}

} // namespace

std::vector<CString> DescribeWorkbench(const CWorkbench& workbench) {
    std::vector<CString> lines;
    const CBillEditor* active = workbench.GetActiveBillEditor();
    for (const CBillEditor* editor : workbench.GetBillEditors()) {
        lines.push_back((editor == active ? kActiveMark : kInactiveMark) + editor->getTitle() +
                        (editor->isDirty() ? kDirtyMark : L""));
    }
    // Without an active editor there is no located node and no project to ask for history, so the
    // text ends after the editor list.
    if (!active) {
        return lines;
    }
    lines.push_back(kLocated + NodeText(*active));
    const CResourceInputArea& area = workbench.GetInputArea();
    CString tabs;
    const std::vector<CString> titles = area.GetShownTitles();
    const std::vector<CString> ids = area.GetShownPanelIds();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Titles and ids are read as parallel lists: index i must mean the same tab in both.
        const bool shown = ids[i] == area.GetSelectedPanelId();
        tabs += CString(L" ") + (shown ? L"[" : L"") + titles[i] + (shown ? L"]" : L"");
    }
    // The tabs string already starts each tab with a space, so with no tabs nothing trails the
    // editor name.
    lines.push_back(kArea +
                    (area.GetClientEditorName().IsEmpty() ? CString(kNoClientEditor)
                                                          : area.GetClientEditorName()) +
                    tabs);
    for (const CMenuItem& item : workbench.GetMenuItems()) {
        // A menu item without an action is listed as disabled.
        const bool enabled = item.action && item.action->isEnabled();
        lines.push_back(kMenu + item.menubarPath + L" " + item.label + (enabled ? L"" : kDisabled));
    }
    services::CSoftwareListenerService& listeners = workbench.Services().SoftwareListeners();
    // The history is fetched after checking that the project has one; otherwise both lines are
    // left out.
    if (listeners.HasHistory(active->GetBillProject())) {
        const services::CUndoHistory& history = listeners.GetHistory(active->GetBillProject());
        lines.push_back(kUndo + Join(history.GetUndoTitles()));
        lines.push_back(kRedo + Join(history.GetRedoTitles()));
    }
    return lines;
}

} // namespace refhost::workbench
