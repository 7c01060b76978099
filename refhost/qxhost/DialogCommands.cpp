// What a person does to an open modal dialog, one table entry per command.
#include "DialogCommands.h"

#include "CHostSession.h"
#include "DialogView.h"
#include "HelpText.h"
#include "ListGestures.h"
#include "ListText.h"
#include "ShellCommands.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "refhost/platform/Paths.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/svg/WindowSvg.h"
#include "refhost/vendrel/swt/TextRendering.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"

#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>

namespace refhost::qxhost {

namespace {

using plinthar::listctrl::AtlStandardTreeListCtrl;
using plinthar::listctrl::CListCtrlDriver;
using rcp::swt::widgets::Control;

} // namespace

// Carries out text commands on an open modal dialog and prints what they changed. RunDialogCommand
// draws the window as text, has RunEntry check the words against the table and call the handler,
// then draws it again and prints the new lines. Handlers take the window and the session from the
// context and look up their control or list afresh on each call, because an earlier command may
// have changed the dialog. A refused action is thrown as CCommandError, which also skips the
// second drawing. List commands work on the first visible list, so hidden lists are passed over.
AtlStandardTreeListCtrl& DialogList(const rcp::application::Window& window) {
    for (Control* control : rcp::swt::refhost::AllControls(*window.getShell())) {
        auto* list = dynamic_cast<AtlStandardTreeListCtrl*>(control);
        if (list && list->isVisible()) {
            return *list;
        }
    }
    throw CCommandError("the dialog \"" + Utf8(window.getShell()->getText()) + "\" shows no list");
}

// Compares from strict to loose: the text as it stands, without its mnemonic, without a trailing
// "...", and last without a one-character suffix in brackets. The steps build on each other, so
// "Save(S)..." becomes "Save(S)" and then answers to "Save".
bool AnswersTo(const CString& text, const CString& wanted) {
    CString plain = rcp::swt::refhost::StripMnemonic(text);
    if (text == wanted || plain == wanted) {
        return true;
    }
    // The length test keeps a caption that is just "..." from shrinking to an empty text.
    if (plain.GetLength() > 3 && plain.Right(3) == L"...") {
        plain = plain.Left(plain.GetLength() - 3);
        if (plain == wanted) {
            return true;
        }
    }
    // Exactly three characters from the last bracket to the end means one character inside:
    // "Save(S)" has length 7 and its bracket at 4, and 7 - 4 = 3. "Size(mm)" gives 4 and keeps its
    // brackets. A bracket at position 0 is not cut, as nothing would remain.
    const int open = plain.ReverseFind(L'(');
    if (open > 0 && plain.Right(1) == L")" && plain.GetLength() - open == 3) {
        return plain.Left(open) == wanted;
    }
    return false;
}

namespace {

Control& FindControl(const rcp::application::Window& window, const std::string& which) {
    Control* found = nullptr;
    if (const long id = ParseNumber(which); id >= 0) {
        found = rcp::swt::refhost::FindById(window, static_cast<int>(id));
    } else {
        const CString wanted = Wide(which);
        for (Control* control : rcp::swt::refhost::AllControls(*window.getShell())) {
            if (control != window.getShell() && AnswersTo(control->getText(), wanted)) {
                found = control;
                break;
            }
        }
    }
    if (!found) {
        found = FieldByLabel(window, Wide(which));
    }
    if (!found) {
        throw CCommandError("the dialog \"" + Utf8(window.getShell()->getText()) +
                            "\" has no control " + which);
    }
    return *found;
}

void Click(CDialogContext& context, const Words& args) {
    Control& control = FindControl(context.window, args[0]);
    if (!rcp::swt::refhost::Click(&control)) {
        throw CCommandError("cannot click: " + WhyNotClickable(context.window, control, args[0]));
    }
}

void Type(CDialogContext& context, const Words& args) {
    auto* field = dynamic_cast<rcp::swt::widgets::Text*>(&FindControl(context.window, args[0]));
    if (!field) {
        throw CCommandError(args[0] + " is not a text field");
    }
    // The order matters: userReplaceText comes last, so a hidden, disabled or read-only field is
    // refused before any text is changed.
    if (!field->isVisible() || !field->isEnabled() || !field->getEditable() ||
        !field->userReplaceText(Wide(args[1]))) {
        throw CCommandError("the field " + args[0] + " refused \"" + args[1] + "\"");
    }
}

void Check(CDialogContext& context, const Words& args) {
    auto* box = dynamic_cast<rcp::swt::widgets::Button*>(&FindControl(context.window, args[0]));
    if (!box || !box->isCheckBox()) {
        throw CCommandError(args[0] + " is not a check box");
    }
    // Clicks only a box that is not ticked yet, as a click on a ticked one would clear it. A box
    // already ticked therefore succeeds even when it is hidden or disabled.
    if (!box->getSelection() && !box->click()) {
        throw CCommandError("cannot check " + args[0] + ": it is hidden or disabled");
    }
}

RowResolver DialogRowResolver(const AtlStandardTreeListCtrl& list) {
    return [&list](const std::string& word) { return ResolveRow(list, word); };
}

void Select(CDialogContext& context, const Words& args) {
    AtlStandardTreeListCtrl& list = DialogList(context.window);
    SelectListRows(list, args, DialogRowResolver(list));
}

void Scroll(CDialogContext& context, const Words& args) {
    AtlStandardTreeListCtrl& list = DialogList(context.window);
    context.session.Out() << ScrollList(list, args, DialogRowResolver(list)) << '\n';
}

void Column(CDialogContext& context, const Words& args) {
    context.session.Out() << WidenColumn(DialogList(context.window), args) << '\n';
}

// What every display row shows: its depth, then its cells.
using RowTexts = std::vector<std::vector<CString>>;
RowTexts ShownRows(const AtlStandardTreeListCtrl& list) {
    RowTexts rows(list.GetItemCount());
    for (int row = 0; row < list.GetItemCount(); ++row) {
        // With the depth in front, rows with equal cells at different levels of the tree compare
        // as different in RowActedOn.
        rows[row].push_back(CString::Formatted(L"%d", list.GetItemDepth(row)));
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            rows[row].push_back(list.GetItemText(row, column));
        }
    }
    return rows;
}

// Where the row a click acted on (`acted` in `before`) is shown now, -1 when that cannot be
// told. A tick may reload and re-sort the list, so the row is found by what it is, not by its
// number: every other row is expected back unchanged, and the row left over is the one acted on.
// When rows were added, the one left over that still shows the acted row's cells wins.
int RowActedOn(const RowTexts& before, int acted, const RowTexts& after) {
    // Marks rows already paired, so that each later row is used once and identical rows pair off
    // one to one.
    std::vector<bool> matched(after.size(), false);
    for (std::size_t row = 0; row < before.size(); ++row) {
        if (static_cast<int>(row) == acted) {
            continue;
        }
        for (std::size_t candidate = 0; candidate < after.size(); ++candidate) {
            if (!matched[candidate] && after[candidate] == before[row]) {
                matched[candidate] = true;
                break;
            }
        }
    }
    // With A, B, C before and B clicked, a list now showing A, C, B2 pairs A and C and leaves
    // index 2.
    std::vector<int> left;
    for (std::size_t candidate = 0; candidate < after.size(); ++candidate) {
        if (!matched[candidate]) {
            left.push_back(static_cast<int>(candidate));
        }
    }
    // A single row left over is accepted even though its cells differ, since the click is expected
    // to change them.
    if (left.size() == 1) {
        return left[0];
    }
    for (const int candidate : left) {
        if (after[candidate] == before[acted]) {
            return candidate;
        }
    }
    // Reached when no row is left over, or when several are and none equals the old row in depth
    // and every cell.
    return -1;
}

// A name, not a count or a sort key: what a tick never changes.
bool IsName(const CString& text) {
    const std::wstring& wide = text.str();
    return std::any_of(wide.begin(), wide.end(), [](wchar_t c) {
        return !(c >= L'0' && c <= L'9') && c != L'.' && c != L'-';
    });
}

// The row acted on, found after the click by its identity: the first column of names in which
// its text told it from every other row before and tells one row now. -1 when none does.
int RowByName(const RowTexts& before, int acted, const RowTexts& after) {
    const std::vector<CString>& row = before[static_cast<std::size_t>(acted)];
    for (std::size_t cell = 1; cell < row.size(); ++cell) {
        if (!IsName(row[cell])) {
            continue;
        }
        const auto same = [&](const std::vector<CString>& other) {
            return cell < other.size() && other[cell] == row[cell];
        };
        if (std::count_if(before.begin(), before.end(), same) != 1) {
            continue;
        }
        if (std::count_if(after.begin(), after.end(), same) == 1) {
            return static_cast<int>(std::find_if(after.begin(), after.end(), same) - after.begin());
        }
    }
    return -1;
}

// The tick state is read from the cell's text: "1" is ticked, and any other text, the empty one
// included, is not.
bool IsTicked(const AtlStandardTreeListCtrl& list, int row, int column) {
    return list.GetItemText(row, column) == L"1";
}

void SetTick(CDialogContext& context, const std::string& row, bool ticked) {
    AtlStandardTreeListCtrl& list = DialogList(context.window);
    int index = ResolveRow(list, row);
    const int column = TickColumn(list, index);
    if (column < 0) {
        throw CCommandError("row " + row + " has no tick box");
    }
    if (IsTicked(list, index, column) == ticked) {
        return;
    }
    const RowTexts before = ShownRows(list);
    CListCtrlDriver::Click(list, index, column);
    const RowTexts after = ShownRows(list);
    const int named = RowByName(before, index, after);
    index = named >= 0 ? named : RowActedOn(before, index, after);
    if (index < 0) {
        throw CCommandError("the rows changed too much to tell where row " + row +
                            " went; see `show`");
    }
    if (IsTicked(list, index, column) != ticked) {
        throw CCommandError(std::string(ticked ? "the tick" : "the untick") + " of row " + row +
                            " was refused");
    }
}

void Tick(CDialogContext& context, const Words& args) {
    SetTick(context, args[0], true);
}

void Untick(CDialogContext& context, const Words& args) {
    SetTick(context, args[0], false);
}

void Tab(CDialogContext& context, const Words& args) {
    auto* folder =
        rcp::swt::refhost::FindByType<rcp::swt::widgets::CTabFolder>(*context.window.getShell());
    if (!folder) {
        throw CCommandError("the dialog has no tabs");
    }
    for (int i = 0; i < folder->getItemCount(); ++i) {
        // Numbers count from 1, so "2" selects item 1. Number and caption are tested together for
        // each tab, so a first tab captioned "2" would win over the second tab.
        if (ParseNumber(args[0]) == i + 1 || folder->getItem(i)->getText() == Wide(args[0])) {
            folder->setSelection(i);
            return;
        }
    }
    throw CCommandError("the dialog has no tab " + args[0]);
}

void Cell(CDialogContext& context, const Words& args) {
    AtlStandardTreeListCtrl& list = DialogList(context.window);
    const int index = ResolveRow(list, args[0]);
    // The click's effect is not checked here, unlike in SetTick; changes show in the lines
    // RunDialogCommand prints afterwards.
    CListCtrlDriver::Click(list, index, ResolveColumn(list, args[1]));
}

void Show(CDialogContext& context, const Words& args) {
    if (args.empty()) {
        context.session.Out() << DialogPicture(context.window);
        return;
    }
    if (args.size() == 1 && args[0] == "--controls") {
        context.session.Out() << Utf8(rcp::swt::refhost::RenderWindow(context.window));
        return;
    }
    if (args.size() != 2 || args[0] != "--svg") {
        throw UsageError("usage: show [--controls] [--svg FILE]");
    }
    SavePicture(context.session, *context.window.getShell(), args[1]);
}

void Close(CDialogContext& context, const Words&) {
    context.window.close();
}

void Echo(CDialogContext& context, const Words& args) {
    context.session.Out() << JoinWords(args) << '\n';
}

void Expect(CDialogContext& context, const Words& args) {
    ExpectCommand(context.session, args);
}

void Help(CDialogContext& context, const Words& args) {
    PrintPlaceHelp(CommandPlace::Dialog, args, context.session.Out());
}

const CCommandEntry<CDialogContext> kDialogCommands[] = {
    {"click", "ID|TEXT", "Click a button or check box, found by id or by its text.", 1, 1, &Click},
    {"type", "ID|LABEL TEXT",
     "Type TEXT into a text field, named by its id or by its label (replacing its text).", 2, 2,
     &Type},
    {"check", "ID", "Tick the check box ID (nothing when it is ticked).", 1, 1, &Check},
    {"select", "[--toggle] ROW...|FROM..TO|N-M|all",
     "Select rows of the dialog's shown list (numbers or COLUMN=TEXT, ranges, all).", 1, -1,
     &Select},
    {"scroll", "N|+N|-N|ROW|end", "Scroll the dialog's shown list (as the shell's scroll).", 1, 1,
     &Scroll},
    {"column", "COLUMN WIDTH", "Widen or narrow a column of the dialog's shown list.", 2, 2,
     &Column},
    {"tick", "ROW", "Tick the row's tick box in the shown list.", 1, 1, &Tick},
    {"untick", "ROW", "Untick the row's tick box in the shown list.", 1, 1, &Untick},
    {"tab", "N|CAPTION", "Show the dialog's tab N (from 1) or the tab of that caption.", 1, 1,
     &Tab},
    {"cell", "ROW COLUMN", "Click a cell of the shown list (an action link or a tick box).", 2, 2,
     &Cell},
    {"show", "[--controls] [--svg FILE]",
     "Show the dialog as a person sees it (its controls' internals with --controls), or write "
     "its SVG picture to FILE.",
     0, 2, &Show},
    {"close", "", "Close the dialog by its close box.", 0, 0, &Close},
    {"echo", "TEXT...", "Print the text.", 0, -1, &Echo},
    {"expect", "[--not] TEXT...",
     "Fail unless the previous dialog command printed the text (with --not: unless it did "
     "not).",
     1, -1, &Expect},
    {"help", "[CMD]", "List the dialog commands, or explain one.", 0, 1, &Help},
};

} // namespace

std::span<const CCommandEntry<CDialogContext>> DialogCommands() {
    return kDialogCommands;
}

namespace {

// The lines of `after` that `before` does not hold (as many times as it does not hold them), in
// the order of `after`.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    std::multiset<std::string> old;
    std::istringstream oldLines(before);
    for (std::string line; std::getline(oldLines, line);) {
        old.insert(line);
    }
    std::vector<std::string> changed;
    std::istringstream newLines(after);
    for (std::string line; std::getline(newLines, line);) {
        const auto same = old.find(line);
        if (same != old.end()) {
            // Erasing by iterator removes one copy; erasing by value would remove all equal lines.
            // So a line shown once before and twice now is reported once.
            old.erase(same);
        } else {
            changed.push_back(line);
        }
    }
    return changed;
}

} // namespace

// Lines that vanished or only moved are not printed, just those that are new or occur more often
// than before.
void RunDialogCommand(CDialogContext& context, const Words& words) {
    const std::string before = DialogPicture(context.window);
    RunEntry(DialogCommands(), context, words, "dialog command");
    // A command may have closed the dialog, and then there is nothing left to draw or compare.
    if (!context.window.isOpen()) {
        return;
    }
    for (const std::string& line : ChangedLines(before, DialogPicture(context.window))) {
        context.session.Out() << line << '\n';
    }
}

void SavePicture(CHostSession& session, const rcp::swt::widgets::Shell& shell,
                 const std::string& path) {
    const std::filesystem::path file = session.ResolvePath(path);
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    CString error;
    if (!refhost::svg::SaveWindowSvg(shell, Wide(platform::Utf8FromPath(file)), &error)) {
        throw CCommandError("cannot write the picture " + platform::Utf8FromPath(file) + ": " +
                            Utf8(error));
    }
    session.Out() << "picture " << platform::Utf8FromPath(file) << '\n';
}

std::string DialogPicture(const rcp::application::Window& window) {
    return PersonView(window);
}

} // namespace refhost::qxhost
