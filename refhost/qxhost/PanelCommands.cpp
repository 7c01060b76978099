// Shell commands about the resource-input area and its shown panel: tabs, tab, list, select,
// scroll, column, insert, dblclick, drag, toggle, show.
#include "CHostSession.h"
#include "CTerminalDriver.h"
#include "DialogCommands.h"
#include "HostTexts.h"
#include "JsonOutput.h"
#include "ListGestures.h"
#include "ListText.h"
#include "SavedEstimate.h"
#include "ShellCommands.h"
#include "model/IBillProject.h"
#include "model/IItemBillNode.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "refhost/model/CBillProject.h"
#include "refhost/platform/Paths.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/qxhost/narration/CChangeNarrator.h"
#include "refhost/vendrel/swt/TextRendering.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CBillView.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace refhost::qxhost {

namespace {

using plinthar::listctrl::AtlStandardTreeListCtrl;
using plinthar::listctrl::CListCtrlDriver;
using rcp::swt::widgets::CTabPaneButton;

// The panel's checkable header button: the filter of entered rows.
CTabPaneButton* FilterButton(CHostSession& session) {
    // The loop condition also tests for a missing header, so a panel without one gives nullptr
    // just as one without a checkable button does. The first checkable button wins.
    auto* header = session.ShownHeader();
    for (int i = 0; header && i < header->GetButtonCount(); ++i) {
        if (header->GetButtonAt(i)->IsCheckable()) {
            return header->GetButtonAt(i);
        }
    }
    return nullptr;
}

// Rows named as numbers, id:ID (the estimate row of that id, as `bill` and `estimate` show it)
// or id:CODE (the row whose 编码 cell shows CODE).
std::vector<int> Rows(CHostSession& session, AtlStandardTreeListCtrl& list, const Words& args) {
    std::vector<int> rows;
    std::vector<std::int64_t> ids;
    for (const std::string& arg : args) {
        if (!arg.starts_with("id:")) {
            rows.push_back(ResolveRow(list, arg));
            continue;
        }
        const std::string id = arg.substr(3);
        int row = CListCtrlDriver::FindRow(list, kCodeColumn, Wide(id));
        const CString estimate = session.ActiveEditor().LinkedEstimatePath();
        if (row < 0 && !estimate.IsEmpty() && ParseId(id) >= 0) {
            if (ids.empty()) {
                ids = CSavedEstimate(Utf8(estimate)).RowIds(list);
            }
            const auto at = std::find(ids.begin(), ids.end(), ParseId(id));
            row = at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
        }
        if (row < 0) {
            throw CCommandError("no row has the id or code " + id);
        }
        rows.push_back(row);
    }
    return rows;
}

void SelectRows(AtlStandardTreeListCtrl& list, const std::vector<int>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A plain click on the first row starts a new selection, and the control-clicks add the
        // others to it. With no rows nothing is clicked.
        i == 0 ? CListCtrlDriver::Click(list, rows[i])
               : CListCtrlDriver::ControlClick(list, rows[i]);
    }
}

// `scroll tree N|+N|-N|end`: the bill tree's first line in view.
void ScrollTree(CHostSession& session, const Words& args) {
    if (args.size() != 1) {
        throw UsageError("usage: scroll tree N|+N|-N|end");
    }
    auto& view = session.ActiveEditor().GetBillView();
    const std::string& where = args.front();
    const long number =
        ParseNumber(where.starts_with('+') || where.starts_with('-') ? where.substr(1) : where);
    if (where != "end" && number < 0) {
        throw UsageError("usage: scroll tree N|+N|-N|end");
    }
    const long lines = std::min<long>(number, view.GetLineCount());
    const int first = view.GetFirstLine();
    view.ScrollTo(where == "end"           ? view.GetLineCount()
                  : where.starts_with('+') ? first + static_cast<int>(lines)
                  : where.starts_with('-') ? first - static_cast<int>(lines)
                                           : static_cast<int>(lines) - 1);
    const int shown = view.GetFirstLine();
    session.Out() << "tree lines " << shown + 1 << "-"
                  << std::min(view.GetLineCount(), shown + view.LinesInView()) << " of "
                  << view.GetLineCount() << " in view\n";
}

RowResolver ShownRowResolver(CHostSession& session, AtlStandardTreeListCtrl& list) {
    return
        [&session, &list](const std::string& word) { return Rows(session, list, {word}).front(); };
}

// Why entering these rows could change nothing, in the person's terms; empty when it could.
std::string WhyNoEntry(CHostSession& session, AtlStandardTreeListCtrl& list,
                       const std::vector<int>& rows) {
    if (rows.empty()) {
        return "nothing selected";
    }
    if (!session.ActiveEditor().GetCurrentBillItem()) {
        return "no bill item is located (a division cannot take quantities; `locate` one)";
    }
    const CString estimate = session.ActiveEditor().LinkedEstimatePath();
    if (estimate.IsEmpty()) {
        return "the project has no linked estimate";
    }
    if (!CSavedEstimate(Utf8(estimate), CSavedEstimate::State::Session).HasEntry(list, rows)) {
        return "a division row cannot take quantities";
    }
    return {};
}

void ReportRows(CHostSession& session, std::size_t before) {
    // The caller passes the count it took before its action. The list is fetched again here, so
    // the new count belongs to the panel shown after the action.
    const std::size_t after = static_cast<std::size_t>(session.ShownList().GetItemCount());
    session.Out() << "rows: " << after;
    if (after != before) {
        session.Out() << " (were " << before << ")";
    }
    session.Out() << '\n';
}

} // namespace

std::vector<std::string> ShownTabCaptions(CHostSession& session) {
    std::vector<std::string> captions;
    // Without an active bill editor the answer is an empty list, not an error, and the input area
    // is not touched.
    if (!session.Workbench().GetActiveBillEditor()) {
        return captions;
    }
    for (const CString& title : session.Workbench().GetInputArea().GetShownTitles()) {
        captions.push_back(Utf8(title));
    }
    return captions;
}

void TabsCommand(CHostSession& session, const Words&) {
    auto& area = session.Area();
    const auto shown = area.GetShownPanelIds();
    const auto titles = area.GetShownTitles();
    const CString selected = area.GetSelectedPanelId();
    session.Out() << "client editor: " << Utf8(area.GetClientEditorName()) << '\n';
    for (const CString& id : area.GetAllPanelIds()) {
        // Shown ids and titles run in parallel, so one index serves both. A panel's number is its
        // place among the shown ones; hidden panels take none, which keeps the numbers equal to
        // those TabCommand accepts.
        const auto at = std::find(shown.begin(), shown.end(), id);
        if (at == shown.end()) {
            session.Out() << "   -  " << Utf8(id) << "  (hidden)\n";
            continue;
        }
        const auto index = static_cast<std::size_t>(at - shown.begin());
        session.Out() << (id == selected ? " * " : "   ") << index + 1 << "  "
                      << Utf8(titles[index]) << "  (" << Utf8(id) << ")\n";
    }
}

void TabCommand(CHostSession& session, const Words& args) {
    auto& area = session.Area();
    const auto ids = area.GetShownPanelIds();
    const auto titles = area.GetShownTitles();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // A tab answers to its number, title or id, and the leftmost tab that matches in one of
        // these ways wins. A first tab titled "2" would thus be chosen for "2" ahead of the second
        // tab.
        if (args[0] == std::to_string(i + 1) || Wide(args[0]) == titles[i] ||
            Wide(args[0]) == ids[i]) {
            area.SelectTab(ids[i]);
            session.Out() << "tab " << i + 1 << "  " << Utf8(titles[i]) << '\n';
            return;
        }
    }
    throw CCommandError("no shown tab " + args[0] + " (see `tabs`)");
}

void ListCommand(CHostSession& session, const Words& args) {
    const bool json = WantsJson(args);
    AtlStandardTreeListCtrl& list = session.ShownList();
    std::ostream& out = session.Out();
    std::vector<CExtraColumn> hostColumns;
    std::string savedIn;
    if (const CString estimate = session.ActiveEditor().LinkedEstimatePath(); !estimate.IsEmpty()) {
        const std::string path = Utf8(estimate);
        hostColumns = CSavedEstimate(platform::PathFromUtf8(path), CSavedEstimate::State::Session)
                          .HostColumns(list);
        savedIn = platform::Utf8FromPath(platform::PathFromUtf8(path).filename());
    }
    auto* header = session.ShownHeader();
    CTabPaneButton* filter = FilterButton(session);
    if (json) {
        nlohmann::json document = ListJson(list, hostColumns);
        document["header"] = header ? Utf8(header->GetHeaderTitle()) : std::string();
        if (filter) {
            document["toggle"] = {{"text", Utf8(filter->getText())}, {"on", filter->GetCheck()}};
        }
        document["hostColumnsOf"] = savedIn;
        PrintJson(session, document);
        return;
    }
    if (header) {
        out << "header: " << Utf8(header->GetHeaderTitle()) << '\n';
    }
    if (filter) {
        out << "toggle: " << Utf8(filter->getText()) << (filter->GetCheck() ? " on" : " off")
            << '\n';
    }
    if (!savedIn.empty()) {
        out << "host columns " << Utf8(kConvertedMark) << " and " << Utf8(kEntryCount) << ": of "
            << savedIn << " as in this session\n";
    }
    for (const std::string& line : ListTable(list, hostColumns)) {
        out << line << '\n';
    }
    out << "rows: " << list.GetItemCount() << "  selected: " << SelectionText(list) << '\n';
}

void SelectCommand(CHostSession& session, const Words& args) {
    AtlStandardTreeListCtrl& list = session.ShownList();
    // Resolved first: a row that names nothing leaves no half line.
    const std::string selected = SelectListRows(list, args, ShownRowResolver(session, list));
    session.Out() << "selected: " << selected << '\n';
}

void ScrollCommand(CHostSession& session, const Words& args) {
    if (args.front() == "tree") {
        ScrollTree(session, Words(args.begin() + 1, args.end()));
        return;
    }
    if (args.size() != 1) {
        throw UsageError("usage: scroll [tree] N|+N|-N|ROW|end");
    }
    AtlStandardTreeListCtrl& list = session.ShownList();
    session.Out() << ScrollList(list, args, ShownRowResolver(session, list)) << '\n';
}

void ColumnCommand(CHostSession& session, const Words& args) {
    session.Out() << WidenColumn(session.ShownList(), args) << '\n';
}

void InsertCommand(CHostSession& session, const Words&) {
    AtlStandardTreeListCtrl& list = session.ShownList();
    const auto before = static_cast<std::size_t>(list.GetItemCount());
    const std::string why = WhyNoEntry(session, list, list.GetSelectedItems());
    CChangeNarrator narrator(session, "insert");
    if (!session.Area().PressInsert()) {
        throw CCommandError("the insert button is not shown");
    }
    narrator.Tell(why);
    ReportRows(session, before);
}

void DoubleClickCommand(CHostSession& session, const Words& args) {
    AtlStandardTreeListCtrl& list = session.ShownList();
    const int row = Rows(session, list, args).front();
    const auto before = static_cast<std::size_t>(list.GetItemCount());
    const std::string why = WhyNoEntry(session, list, {row});
    CChangeNarrator narrator(session, "dblclick");
    CListCtrlDriver::DoubleClick(list, row);
    narrator.Tell(why);
    ReportRows(session, before);
}

void DragCommand(CHostSession& session, const Words& args) {
    Words rowArgs;
    std::string onto = "bill";
    bool selected = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--selected") {
            selected = true;
        } else if (args[i] == "--onto") {
            if (i + 1 >= args.size()) {
                throw UsageError("usage: drag N...|--selected [--onto bill|self]");
            }
            onto = args[++i];
        } else {
            rowArgs.push_back(args[i]);
        }
    }
    if (rowArgs.empty() == !selected || (onto != "bill" && onto != "self")) {
        throw UsageError("usage: drag N...|--selected [--onto bill|self]");
    }
    AtlStandardTreeListCtrl& list = session.ShownList();
    std::vector<int> rows;
    if (selected) {
        // The selected rows, pressed on the first of them, as a person drags a selection.
        rows = list.GetSelectedItems();
        if (rows.empty()) {
            throw CCommandError("no row is selected to drag");
        }
        rowArgs = {std::to_string(rows.front() + 1)};
    } else {
        rows = Rows(session, list, rowArgs);
        SelectRows(list, rows);
    }
    const auto before = static_cast<std::size_t>(list.GetItemCount());
    const std::string why =
        onto == "bill" ? WhyNoEntry(session, list, rows) : "dropped on the list, not the bill";
    CChangeNarrator narrator(session, "drag");
    session.Driver().SetDropTarget(onto == "bill" ? session.ActiveEditor().GetBillView().GetHandle()
                                                  : list.getHandle());
    const bool dragged = CListCtrlDriver::Drag(list, rows.front());
    session.Driver().SetDropTarget(0);
    if (!dragged) {
        throw CCommandError("row " + rowArgs.front() + " cannot be dragged");
    }
    session.Out() << "dropped on " << (onto == "bill" ? "the bill view" : "the list") << '\n';
    narrator.Tell(why);
    ReportRows(session, before);
}

void ToggleCommand(CHostSession& session, const Words&) {
    CTabPaneButton* filter = FilterButton(session);
    // The click happens inside the condition, after the null test. The state and row count printed
    // below are therefore those after the filter has changed.
    if (!filter || !filter->click()) {
        throw CCommandError("the shown panel has no filter button to click");
    }
    session.Out() << "toggle: " << Utf8(filter->getText()) << (filter->GetCheck() ? " on" : " off")
                  << "  rows: " << session.ShownList().GetItemCount() << '\n';
}

void ShowCommand(CHostSession& session, const Words& args) {
    if (!args.empty()) {
        // When there are arguments they must be exactly --svg and a file. That picture covers the
        // whole main shell, while the text form below draws only the input area.
        if (args.size() != 2 || args[0] != "--svg") {
            throw UsageError("usage: show [--svg FILE]");
        }
        SavePicture(session, *session.Workbench().GetMainShell(), args[1]);
        return;
    }
    auto* control = session.Area().GetControl();
    std::string picture = Utf8(rcp::swt::refhost::RenderControl(*control));
    // A line break is added only where the drawing lacks one, and an empty drawing stays empty.
    if (!picture.empty() && picture.back() != '\n') {
        picture += '\n';
    }
    session.Out() << picture;
}

} // namespace refhost::qxhost
