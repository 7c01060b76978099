// The table of shell commands and the completion of their names and arguments.
#include "ShellCommands.h"

#include "CHostSession.h"
#include "CTerminalDriver.h"
#include "DialogCommands.h"
#include "HelpText.h"
#include "refhost/platform/Paths.h"

#include <algorithm>
#include <filesystem>

namespace refhost::qxhost {

namespace {

const CShellCommand kShellCommands[] = {
    {"status", "",
     "Open projects, the active one and whether it is dirty, its estimate link, the "
     "located node, the shown tab, the filter and any open dialog.",
     0, 0, &StatusCommand},
    {"workbench", "",
     "The workbench as text: editors, located node, the area's tabs, the menu of "
     "the active editor and its undo and redo steps.",
     0, 0, &WorkbenchCommand},
    {"open", "FILE", "Open another bill project in a new editor and make it active.", 1, 1,
     &OpenCommand},
    {"editors", "", "The open bill editors, numbered; * marks the active one.", 0, 0,
     &EditorsCommand},
    {"activate", "N", "Make bill editor N (see `editors`) the active one.", 1, 1, &ActivateCommand},
    {"tree", "[--json]",
     "The active project's bill tree with numbers and codes; > marks the located "
     "node.",
     0, 1, &TreeCommand},
    {"locate", "PATH|CODE",
     "Locate a division or bill item by its tree number (1.2.1) or by a "
     "unique code.",
     1, 1, &LocateCommand},
    {"tabs", "", "The tabs of the resource-input area; hidden ones are marked.", 0, 0,
     &TabsCommand},
    {"tab", "N|CAPTION",
     "Show tab N (from 1) or the tab of that caption, which refreshes its "
     "panel.",
     1, 1, &TabCommand},
    {"list", "[--json]",
     "The shown panel as a table: header, filter toggle, numbered rows with cells, "
     "images and colours.",
     0, 1, &ListCommand},
    {"select", "[--toggle] ROW...|FROM..TO|N-M|all",
     "Select rows of the shown list by number, COLUMN=TEXT, estimate id or code, as ranges or "
     "all; --toggle Ctrl-clicks each.",
     1, -1, &SelectCommand},
    {"scroll", "[tree] N|+N|-N|ROW|end",
     "Scroll the shown list (or the bill tree): row N (or the row named) first in view, N rows "
     "down or up, or the last rows.",
     1, 2, &ScrollCommand},
    {"column", "COLUMN WIDTH", "Widen or narrow a column of the shown list to WIDTH pixels.", 2, 2,
     &ColumnCommand},
    {"insert", "", "Press the insert button: enter the selected rows into the current bill item.",
     0, 0, &InsertCommand},
    {"dblclick", "ROW", "Double-click a row of the shown list (named as for select).", 1, 1,
     &DoubleClickCommand},
    {"drag", "N...|--selected [--onto bill|self]",
     "Drag rows (or the selected rows) of the shown list onto the bill view (default) "
     "or back onto the list.",
     1, -1, &DragCommand},
    {"toggle", "", "Click the panel's hide-entered-rows button.", 0, 0, &ToggleCommand},
    {"show", "[--svg FILE]",
     "The resource-input area as text, or the SVG picture of the window with it "
     "written to FILE.",
     0, 2, &ShowCommand},
    {"bill", "[NUMBER|CODE] [--json]",
     "A bill item (the located one, or the one named, without locating it): its features, "
     "extraction mark and entered resources with their estimate rows.",
     0, 2, &BillCommand},
    {"estimate", "",
     "The linked estimate file as saved: the marks and counts of its entered "
     "rows.",
     0, 0, &EstimateCommand},
    {"unconverted", "",
     "Ask the plug-in to show the unconverted components (its apportioning "
     "dialog takes dialog commands).",
     0, 0, &UnconvertedCommand},
    {"menu", "", "The active bill editor's menu: the plug-in's actions, their ids and state.", 0, 0,
     &MenuCommand},
    {"run", "ACTION",
     "Run a menu action of the active bill editor by its id or its label, as picking "
     "it would.",
     1, 1, &RunActionCommand},
    {"components", "[--json]",
     "The unconverted and bill components: sub-items, parameters, records and "
     "installed materials.",
     0, 1, &ComponentsCommand},
    {"features", "[CODE] [--json]",
     "The bill items (under the division CODE or number) with their features and "
     "extraction marks.",
     0, 2, &FeaturesCommand},
    {"report", "[--html FILE] [--csv DIR] [--json] [--strict]",
     "The carry-over report of the active project's saved files: quantities, apportioning, "
     "features, inconsistencies.",
     0, 6, &ReportCommand},
    {"log", "", "The active project's log.", 0, 0, &LogCommand},
    {"hostlog", "", "The host log.", 0, 0, &HostLogCommand},
    {"undo", "", "Undo the last step of the active project.", 0, 0, &UndoCommand},
    {"redo", "", "Redo the step undone last.", 0, 0, &RedoCommand},
    {"steps", "", "The steps that can be undone and redone.", 0, 0, &StepsCommand},
    {"save", "[as FILE]",
     "Save the active project (and, through the plug-in, its estimate); with `as FILE`, under "
     "that name, its estimate beside it named after it.",
     0, 2, &SaveCommand},
    {"close", "[--discard]",
     "Close the active project; unsaved changes are asked about (a "
     "script needs --discard).",
     0, 1, &CloseCommand},
    {"quit", "[--discard]",
     "Close everything and leave; unsaved changes are asked about (a "
     "script needs --discard).",
     0, 1, &QuitCommand},
    {"messages", "[--json]", "The message boxes shown so far, with their answers.", 0, 1,
     &MessagesCommand},
    {"echo", "TEXT...", "Print the text.", 0, -1, &EchoCommand},
    {"expect", "[--not] TEXT...",
     "Fail unless the previous command printed the text (with "
     "--not: unless it did not).",
     1, -1, &ExpectCommand},
    {"help", "[CMD]", "List the commands, or explain one.", 0, 1, &HelpCommand},
};

// The entries of the folder `partial` names so far (relative to the first project's folder),
// folders with a trailing slash.
std::vector<std::string> FileNames(CHostSession& session, const std::string& partial) {
    namespace fs = std::filesystem;
    const auto slash = partial.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : partial.substr(0, slash + 1);
    const std::string prefix = slash == std::string::npos ? partial : partial.substr(slash + 1);
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator(session.ResolvePath(folder.empty() ? "." : folder), error)) {
        const std::string name = platform::Utf8FromPath(entry.path().filename());
        if (name.starts_with(prefix) && (!prefix.empty() || !name.starts_with("."))) {
            names.push_back(folder + name + (entry.is_directory(error) ? "/" : ""));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// The span refers to a static table, so callers may keep it, and pointers to its entries, for the
// whole run.
std::span<const CShellCommand> ShellCommands() {
    return kShellCommands;
}

// The branches are tried from the most urgent state to the least: a pending question, an open
// dialog, then the shell itself. All but the file names after `file` and `open` in the shell pass
// through the prefix filter at the end. Where nothing fits, such as after a second argument, the
// result is empty.
std::vector<std::string> CompleteWords(CHostSession& session, const Words& before,
                                       const std::string& partial) {
    std::vector<std::string> candidates;
    const CTerminalDriver& driver = session.Driver();
    // Tested ahead of the open dialog, so while a question is pending its words are offered even
    // if a dialog is open as well.
    if (!driver.AnswerWords().empty()) {
        // A message box or the open-file dialog asks: its words, and file names for the file.
        if (driver.AsksForFile() && (before.empty() || before == Words{"file"})) {
            candidates = FileNames(session, partial);
        }
        // At the start of the line all the answer words are offered; after `answer` the first of
        // them is skipped. The list is known not to be empty here, so stepping over one element
        // stays within it.
        if (before.empty() || (before.size() == 1 && before[0] == "answer")) {
            candidates.insert(candidates.end(),
                              driver.AnswerWords().begin() + (before.empty() ? 0 : 1),
                              driver.AnswerWords().end());
        }
        if (before.empty()) {
            candidates.push_back("help");
        }
    } else if (driver.OpenDialog()) {
        // While a dialog is open, its own commands and the reading commands are offered, both as
        // the first word and after `help`. Other words get no completion for their arguments.
        if (before.empty() || before == Words{"help"}) {
            candidates = EntryNames(DialogCommands());
            for (std::string& name : ReadingCommandNames()) {
                candidates.push_back(std::move(name));
            }
        }
    } else if (before.empty() || (before.size() == 1 && before[0] == "help")) {
        // `help` takes a command name as its argument, so it shares the list used for the first
        // word.
        candidates = EntryNames(ShellCommands());
    } else if (before.size() == 1 && before[0] == "tab") {
        candidates = ShownTabCaptions(session);
    } else if (before.size() == 1 && before[0] == "run") {
        candidates = MenuActionNames(session);
    } else if (before.size() == 1 && (before[0] == "file" || before[0] == "open")) {
        // Returned directly because FileNames has already matched the prefix and sorted the names.
        return FileNames(session, partial);
    }
    std::vector<std::string> matches;
    for (std::string& candidate : candidates) {
        // The comparison is exact, including upper and lower case. With `st` typed at the shell
        // prompt, `status` and `steps` remain; an empty partial word keeps every candidate. The
        // order of the candidates is kept.
        if (candidate.starts_with(partial)) {
            matches.push_back(std::move(candidate));
        }
    }
    return matches;
}

} // namespace refhost::qxhost
