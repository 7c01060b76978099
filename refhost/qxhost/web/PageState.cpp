// The windows and what asks, as the page's JSON.
#include "PageState.h"

#include "CWebDriver.h"
#include "refhost/model/CBillProject.h"
#include "refhost/platform/Paths.h"
#include "refhost/qxhost/BillItemView.h"
#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/CTerminalDriver.h"
#include "refhost/qxhost/ProjectTree.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/svg/WindowSvg.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/workbench/IAction.h"

#include <filesystem>

namespace refhost::qxhost::web {

namespace {

// Takes a snapshot of the session's windows as one JSON object. The main window and the dialog and
// menu lists are present in every state, while the box, the file request and the project's values
// appear only when there is something to tell, so the page can test for the key. The helpers
// before PageState turn toolkit values into plain UTF-8 texts. Nothing is cached here; each call
// reads the workbench and the driver anew.
struct CIconName {
    UINT icon;
    const char* name;
};

const CIconName kIconNames[] = {{MB_ICONINFORMATION, "information"},
                                {MB_ICONWARNING, "warning"},
                                {MB_ICONERROR, "error"},
                                {MB_ICONQUESTION, "question"}};

// An icon value that is not in the table gives an empty name, which also covers a box without an
// icon.
std::string IconName(UINT icon) {
    for (const CIconName& entry : kIconNames) {
        if (entry.icon == icon) {
            return entry.name;
        }
    }
    return {};
}

// The step undo (or redo) would take, as a list of at most one: the page shows no more, and the
// state stays the same size however long the history grows.
std::vector<std::string> NextStep(const std::vector<CString>& titles, bool last) {
    if (titles.empty()) {
        return {};
    }
    return {Utf8(last ? titles.back() : titles.front())};
}

// The filter's pairs of NUL-ended texts: a name and its patterns ("*.tqd9;*.kqd9").
nlohmann::json Filters(const CString& filter) {
    nlohmann::json filters = nlohmann::json::array();
    std::vector<std::string> parts;
    std::string part;
    // The loop goes by the string's length because the text holds NULs inside. "Bills", NUL,
    // "*.tqd9", NUL, NUL gives the parts "Bills", "*.tqd9" and an empty one; text after the last
    // NUL is not kept.
    for (int i = 0; i < filter.GetLength(); ++i) {
        if (filter[i] == L'\0') {
            parts.push_back(part);
            part.clear();
        } else {
            part += Utf8(CString(filter[i]));
        }
    }
    // Parts are read two at a time, and a last part without a partner is left out. In the example
    // above that drops the empty third part and leaves one filter.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i].empty()) {
            filters.push_back({{"name", parts[i]}, {"patterns", parts[i + 1]}});
        }
    }
    return filters;
}

} // namespace

nlohmann::json PageState(CHostSession& session, const CWebDriver& driver) {
    nlohmann::json state;
    auto& workbench = session.Workbench();
    state["main"] = refhost::svg::RenderWindowSvg(*workbench.GetMainShell());
    state["dialogs"] = nlohmann::json::array();
    for (const auto* window : driver.Dialogs()) {
        state["dialogs"].push_back({{"title", Utf8(window->getShell()->getText())},
                                    {"svg", refhost::svg::RenderWindowSvg(*window)}});
    }
    if (const auto& box = driver.Box()) {
        nlohmann::json buttons = nlohmann::json::array();
        for (const int id : BoxButtons(*box)) {
            buttons.push_back(
                {{"answer", id}, {"name", ButtonName(id)}, {"caption", ButtonCaption(id)}});
        }
        state["box"] = {{"caption", Utf8(box->caption)},
                        {"text", Utf8(box->text)},
                        {"icon", IconName(box->icon())},
                        {"buttons", buttons}};
    }
    if (const auto& file = driver.FileRequest()) {
        state["file"] = {{"title", Utf8(file->title)},
                         {"filters", Filters(file->filter)},
                         {"initialName", Utf8(file->initialName)}};
    }
    state["menu"] = nlohmann::json::array();
    if (auto* editor = workbench.GetActiveBillEditor()) {
        state["bill"] = platform::Utf8FromPath(
            platform::PathFromWide(editor->Project().GetFilePath().view()).filename());
        state["dirty"] = editor->isDirty();
        // The bill-item pane shows what the located bill item holds.
        if (auto* item = editor->GetCurrentBillItem()) {
            state["billItem"] = BillItemJson(*editor, *item, NumberOf(*editor, item));
        }
        for (const auto& item : workbench.GetMenuItems()) {
            state["menu"].push_back({{"path", Utf8(item.menubarPath)},
                                     {"caption", Utf8(item.menuCaption)},
                                     {"label", Utf8(item.label)},
                                     {"text", Utf8(rcp::swt::refhost::StripMnemonic(item.label))},
                                     {"enabled", item.action && item.action->isEnabled()}});
        }
        auto& history = workbench.Services().SoftwareListeners().GetHistory(&editor->Project());
        state["undo"] = NextStep(history.GetUndoTitles(), true);
        state["redo"] = NextStep(history.GetRedoTitles(), false);
    }
    return state;
}

} // namespace refhost::qxhost::web
