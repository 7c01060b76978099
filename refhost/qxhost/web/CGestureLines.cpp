// Gestures of the page as the command lines a person would type.
#include "CGestureLines.h"

#include "CWebDriver.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/CellKind.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/CTerminalDriver.h"
#include "refhost/qxhost/DialogCommands.h"
#include "refhost/qxhost/ListGestures.h"
#include "refhost/qxhost/ListText.h"
#include "refhost/qxhost/ProjectTree.h"
#include "refhost/qxhost/ScriptText.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CBillView.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace refhost::qxhost::web {

namespace {

using plinthar::listctrl::AtlStandardTreeListCtrl;
using rcp::swt::widgets::Control;
using rcp::swt::widgets::Widget;

// The words a question about unsaved changes takes.
const char* const kReplies[] = {"yes", "no", "cancel"};

// A missing key or a value that is no string gives the empty text, so callers test for emptiness
// instead of catching a type error from the JSON library.
std::string Text(const nlohmann::json& gesture, const char* key) {
    const auto at = gesture.find(key);
    return at != gesture.end() && at->is_string() ? at->get<std::string>() : std::string();
}

// Anything but an integer gives -1: a missing key, 2.5 or the text "3". Rows and columns count
// from 0 and handles are above 0, so a negative number means "not given" to the callers.
long Number(const nlohmann::json& gesture, const char* key) {
    const auto at = gesture.find(key);
    return at != gesture.end() && at->is_number_integer() ? at->get<long>() : -1;
}

// The type is tested before get<bool>(), which throws on other types; a 1 or the text "true"
// therefore counts as false.
bool Flag(const nlohmann::json& gesture, const char* key) {
    const auto at = gesture.find(key);
    return at != gesture.end() && at->is_boolean() && at->get<bool>();
}

// Never returns null: a handle that is missing, not positive or no longer found throws, so callers
// use the result unchecked.
Widget* WidgetOf(const nlohmann::json& gesture) {
    const long handle = Number(gesture, "handle");
    Widget* widget =
        handle > 0 ? rcp::swt::refhost::FindWidgetByHandle(static_cast<HWND>(handle)) : nullptr;
    if (!widget) {
        throw CCommandError("nothing there to click");
    }
    return widget;
}

// A tab item is judged by the folder it sits in. A null widget, or one that is no control, is in
// no shell.
bool InShell(const Widget* widget, const rcp::swt::widgets::Shell* shell) {
    if (const auto* item = dynamic_cast<const rcp::swt::widgets::CTabItem*>(widget)) {
        widget = item->getParent();
    }
    const auto* control = dynamic_cast<const Control*>(widget);
    return control && control->getShell() == shell;
}

// Whether the control is `outer` or lies inside it.
bool Within(const Control* control, const Control* outer) {
    for (; control; control = control->getParent()) {
        if (control == outer) {
            return true;
        }
    }
    return false;
}

// Callers pass the words raw: each goes through QuoteArgument here, so quoting one beforehand
// would quote it twice.
std::string Line(const Words& words) {
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : " ") + QuoteArgument(word);
    }
    return line;
}

// A control's or action's text as a person types it: without the mnemonic, a trailing "..."
// and a "(X)" mnemonic ("浏览(&B)..." is 浏览), when the text still answers to that.
std::string ShortName(const CString& text) {
    CString name = rcp::swt::refhost::StripMnemonic(text);
    if (name.GetLength() > 3 && name.Right(3) == L"...") {
        name = name.Left(name.GetLength() - 3);
    }
    // An opening bracket three characters from the end leaves room for one letter: in 浏览(B) it
    // stands at 2 of 5, and 5 - 2 = 3, so it is cut. A longer ending such as "(12)" gives 4 and
    // stays. The test open > 0 keeps a text that is only "(B)" from becoming empty.
    const int open = name.ReverseFind(L'(');
    if (open > 0 && name.Right(1) == L")" && name.GetLength() - open == 3) {
        name = name.Left(open);
    }
    return Utf8(AnswersTo(text, name) ? name : rcp::swt::refhost::StripMnemonic(text));
}

// What `click` finds the control by: its short text when that finds it first, else its id.
std::string ClickName(const rcp::application::Window& window, const Control& control) {
    // A text that reads as a number is not used as the name, because `click` takes ids too and
    // would look for a control with that id.
    const std::string name = ShortName(control.getText());
    if (!name.empty() && ParseNumber(name) < 0) {
        // The search stops at the first control that answers to the name, whichever it is. With
        // two buttons of the same text the first is clicked by name, while the second falls
        // through to its id, as its name would press the first.
        for (Control* candidate : rcp::swt::refhost::AllControls(*window.getShell())) {
            if (candidate != window.getShell() && AnswersTo(candidate->getText(), Wide(name))) {
                if (candidate == &control) {
                    return name;
                }
                break;
            }
        }
    }
    // Id 0 counts as no id, so a control with neither a usable text nor an id cannot be written as
    // a line at all.
    if (control.getId() != 0) {
        return std::to_string(control.getId());
    }
    throw CCommandError("the control \"" + Utf8(control.getText()) + "\" has no name to click by");
}

} // namespace

// Both are kept as references, so the session and the driver must outlive this object.
CGestureLines::CGestureLines(CHostSession& session, const CWebDriver& driver)
    : m_session(session), m_driver(driver) {}

// A typed command is let through whatever is asking; a gesture of the mouse must fit what asks
// now, or it throws. An empty result means the gesture is harmless but has no command, so nothing
// is to be run.
Words CGestureLines::Lines(const nlohmann::json& gesture, Asking asking) {
    const std::string kind = Text(gesture, "kind");
    if (kind == "command") {
        const std::string line = Text(gesture, "line");
        const Words words = SplitArguments(line);
        if (words.empty()) {
            return {};
        }
        // The terminal's bare answer to a box or the file dialog is written out, as a script
        // needs it.
        if (words.size() == 1 && asking == Asking::Box) {
            return {Line({"answer", words[0]})};
        }
        // "cancel" is already a full line here and "file" is the command's own word, so neither is
        // taken for a path. A bare a.txt becomes "file a.txt"; a file really named cancel has to
        // be typed as "file cancel", which is two words and passes unchanged below.
        if (words.size() == 1 && asking == Asking::File && words[0] != "cancel" &&
            words[0] != "file") {
            return {Line({"file", words[0]})};
        }
        return {line};
    }
    switch (asking) {
    case Asking::Box:
        if (kind != "answer") {
            throw CCommandError("the message box asks first");
        }
        return BoxAnswer(gesture);
    case Asking::File:
        if (kind == "cancel") {
            return {"cancel"};
        }
        if (kind != "file" || Text(gesture, "path").empty()) {
            throw CCommandError("the open-file dialog asks first");
        }
        return {Line({"file", Text(gesture, "path")})};
    case Asking::Question: {
        const std::string word = Text(gesture, "word");
        // The word itself becomes the line, so only the three known replies pass; any other text
        // from the page would otherwise run as a command.
        if (kind != "reply" ||
            std::find(std::begin(kReplies), std::end(kReplies), word) == std::end(kReplies)) {
            throw CCommandError("the question about unsaved changes asks first");
        }
        return {word};
    }
    case Asking::Dialog:
        return DialogClick(gesture);
    case Asking::Shell:
        return ShellClick(gesture);
    }
    // Every case above returns or throws; this is reached only by a value outside the enumeration.
    return {};
}

// Box() is read without a test, so Asking::Box may be passed only while the driver holds a message
// box. The page sends the button's number, which must be among the buttons of that box, and the
// line carries its name.
Words CGestureLines::BoxAnswer(const nlohmann::json& gesture) {
    const long answer = Number(gesture, "answer");
    for (const int button : BoxButtons(*m_driver.Box())) {
        if (button == answer) {
            return {Line({"answer", ButtonName(button)})};
        }
    }
    throw CCommandError("the message box has no such button");
}

Words CGestureLines::ShellClick(const nlohmann::json& gesture) {
    const std::string kind = Text(gesture, "kind");
    if (kind == "menu") {
        const CString wanted = Wide(Text(gesture, "label"));
        for (const auto& item : m_session.Workbench().GetMenuItems()) {
            if (item.label == wanted) {
                return {Line({"run", ShortName(item.label)})};
            }
        }
        throw CCommandError("the menu has no action " + Text(gesture, "label"));
    }
    if (kind == "close") {
        return {"quit"};
    }
    Widget* widget = WidgetOf(gesture);
    if (!InShell(widget, m_session.Workbench().GetMainShell())) {
        throw CCommandError("that window is not open");
    }
    auto& area = m_session.Area();
    if (auto* item = dynamic_cast<rcp::swt::widgets::CTabItem*>(widget)) {
        if (kind == "click" && item->getParent() == area.GetTabFolder()) {
            return {Line({"tab", Utf8(item->getText())})};
        }
        return {};
    }
    auto* control = dynamic_cast<Control*>(widget);
    if (!control) {
        return {};
    }
    if (kind == "click" && control == area.GetInsertButton()) {
        return {"insert"};
    }
    if (auto* button = dynamic_cast<rcp::swt::widgets::CTabPaneButton*>(control)) {
        if (kind == "click" && button->IsCheckable()) {
            return {"toggle"};
        }
        throw CCommandError("no command presses the button \"" + Utf8(button->getText()) + "\"");
    }
    auto& billView = m_session.ActiveEditor().GetBillView();
    auto* view = billView.GetControl();
    const bool onTree = control == view || control->getParent() == view;
    if (kind == "scroll" && onTree) {
        // The scroll bar names the first line it shows, the wheel how far it went.
        const long top = Number(gesture, "top");
        const long by = gesture.contains("by") && gesture["by"].is_number_integer()
                            ? gesture["by"].get<long>()
                            : 0;
        const long line = std::max(0L, top >= 0 ? top : billView.GetFirstLine() + by);
        return {Line({"scroll", "tree", std::to_string(line + 1)})};
    }
    if (kind == "key" && onTree) {
        return TreeKey(gesture);
    }
    if (control->getParent() == view && kind == "click") {
        const auto& rows = view->getChildren();
        const auto at = std::find(rows.begin(), rows.end(), control);
        const auto tree = BillTree(m_session.ActiveEditor());
        // The view's lines start at the first one in view.
        const auto index = static_cast<std::size_t>(at - rows.begin() + billView.GetFirstLine());
        if (index < tree.size()) {
            return {Line({"locate", tree[index].number})};
        }
        return {};
    }
    // Only a click on a list looks for the shown tab's list, which a tab such as 清单 lacks.
    if (dynamic_cast<AtlStandardTreeListCtrl*>(control) && control == &m_session.ShownList()) {
        auto& list = m_session.ShownList();
        if (const Words lines = ListView(gesture, list, true); !lines.empty()) {
            return lines;
        }
        const long row = Number(gesture, "row");
        if (row < 0 || row >= list.GetItemCount()) {
            return {};
        }
        const std::string name = m_names.Name(list, static_cast<int>(row));
        if (kind == "dblclick") {
            return {Line({"dblclick", name})};
        }
        if (kind == "drag") {
            Words words{"drag"};
            if (list.IsItemSelected(static_cast<int>(row)) && list.GetSelectedCount() > 1) {
                words.push_back("--selected");
            } else {
                words.push_back(name);
            }
            const long onto = Number(gesture, "onto");
            const auto* target = dynamic_cast<Control*>(
                onto > 0 ? rcp::swt::refhost::FindWidgetByHandle(static_cast<HWND>(onto))
                         : nullptr);
            const char* where = Within(target, control) ? "self"
                                : Within(target, view)  ? "bill"
                                                        : nullptr;
            if (!where) {
                return {}; // dropped where nothing takes it
            }
            words.insert(words.end(), {"--onto", where});
            return {Line(words)};
        }
        return ListClick(gesture, false);
    }
    return {};
}

// The arrows on the bill tree locate the line above or below the located one, wherever it is:
// a node located anew comes into view.
Words CGestureLines::TreeKey(const nlohmann::json& gesture) {
    const std::string key = Text(gesture, "key");
    const int step = key == "ArrowDown" ? 1 : key == "ArrowUp" ? -1 : 0;
    const auto tree = BillTree(m_session.ActiveEditor());
    if (step == 0 || tree.empty()) {
        return {};
    }
    const auto* located = m_session.ActiveEditor().GetLocatedNode();
    const auto at = std::find_if(tree.begin(), tree.end(),
                                 [located](const CTreeNode& line) { return line.node == located; });
    const long index = at == tree.end() ? 0 : (at - tree.begin()) + step;
    if (index < 0 || index >= static_cast<long>(tree.size()) ||
        tree[static_cast<std::size_t>(index)].node == located) {
        return {};
    }
    return {Line({"locate", tree[static_cast<std::size_t>(index)].number})};
}

Words CGestureLines::DialogClick(const nlohmann::json& gesture) {
    const rcp::application::Window& window = *m_driver.Dialogs().back();
    const std::string kind = Text(gesture, "kind");
    if (kind == "close") {
        return {"close"};
    }
    Widget* widget = WidgetOf(gesture);
    if (!InShell(widget, window.getShell())) {
        throw CCommandError("the dialog \"" + Utf8(window.getShell()->getText()) +
                            "\" is open; it takes the clicks");
    }
    if (auto* item = dynamic_cast<rcp::swt::widgets::CTabItem*>(widget)) {
        return kind == "click" ? Words{Line({"tab", Utf8(item->getText())})} : Words{};
    }
    auto* control = dynamic_cast<Control*>(widget);
    if (auto* field = dynamic_cast<rcp::swt::widgets::Text*>(control)) {
        if (kind != "type") {
            return {};
        }
        if (field->getId() == 0) {
            throw CCommandError("the field has no id to type into");
        }
        return {Line({"type", std::to_string(field->getId()), Text(gesture, "text")})};
    }
    if (dynamic_cast<rcp::swt::widgets::Button*>(control)) {
        return kind == "click" ? Words{Line({"click", ClickName(window, *control)})} : Words{};
    }
    if (auto* list = dynamic_cast<AtlStandardTreeListCtrl*>(control)) {
        if (control != &DialogList(window)) {
            throw CCommandError("no dialog command reaches this list");
        }
        if (const Words lines = ListView(gesture, *list, false); !lines.empty()) {
            return lines;
        }
        return kind == "click" ? ListClick(gesture, true) : Words{};
    }
    return {};
}

Words CGestureLines::ListClick(const nlohmann::json& gesture, bool cells) {
    auto& list = dynamic_cast<AtlStandardTreeListCtrl&>(*WidgetOf(gesture));
    const long row = Number(gesture, "row");
    const long column = Number(gesture, "column");
    if (row < 0 || row >= list.GetItemCount()) {
        return {};
    }
    const int index = static_cast<int>(row);
    if (cells && column >= 0 && column < list.GetColumnCount()) {
        const int kindOfCell = list.GetCellKind(index, static_cast<int>(column));
        if (kindOfCell == plinthar::listctrl::kCellKindCheck ||
            kindOfCell == plinthar::listctrl::kCellKindAction) {
            const auto* define = list.GetStyleDefine().GetColumn(static_cast<int>(column));
            return {Line({"cell", m_names.Name(list, index), Utf8(define->name)})};
        }
    }
    return {RowsClicked(gesture, list)};
}

// The line of a click with Ctrl (one row more or less) or Shift (the range from the row clicked
// last), its rows named by what they show.
std::string CGestureLines::RowsClicked(const nlohmann::json& gesture,
                                       AtlStandardTreeListCtrl& list) {
    const long handle = static_cast<long>(list.getHandle());
    const int row = static_cast<int>(Number(gesture, "row"));
    m_cursors[handle] = row;
    if (Flag(gesture, "shift")) {
        return RangeLine(list, row);
    }
    m_anchors[handle] = row;
    if (Flag(gesture, "ctrl")) {
        if (list.GetSelectedCount() == 1 && list.IsItemSelected(row)) {
            throw CCommandError("a list keeps one row selected at least");
        }
        return Line({"select", "--toggle", m_names.Name(list, row)});
    }
    return Line({"select", m_names.Name(list, row)});
}

// `select ANCHOR..ROW`, from the row clicked last without Shift.
std::string CGestureLines::RangeLine(AtlStandardTreeListCtrl& list, int row) {
    const auto anchor = m_anchors.find(static_cast<long>(list.getHandle()));
    const int from =
        anchor == m_anchors.end() || anchor->second >= list.GetItemCount() ? row : anchor->second;
    const std::string to = m_names.Name(list, row);
    return Line({"select", from == row ? to : m_names.Name(list, from) + ".." + to});
}

// What scrolls, widens a column or moves by the keyboard, in the shell's list or a dialog's;
// nothing for any other gesture. Enter on the shell's list is its double click.
Words CGestureLines::ListView(const nlohmann::json& gesture, AtlStandardTreeListCtrl& list,
                              bool enters) {
    const std::string kind = Text(gesture, "kind");
    if (kind == "scroll") {
        const long top = Number(gesture, "top");
        return top < 0 ? Words{} : Words{Line({"scroll", std::to_string(top + 1)})};
    }
    if (kind == "column") {
        const long column = Number(gesture, "column");
        const long width = Number(gesture, "width");
        const auto* define = list.GetStyleDefine().GetColumn(static_cast<int>(column));
        if (!define || width < 0) {
            throw CCommandError("no such column to widen");
        }
        const std::string name = define->name.IsEmpty() || ParseNumber(Utf8(define->name)) >= 0
                                     ? std::to_string(column + 1)
                                     : Utf8(define->name);
        return {Line({"column", name, std::to_string(width)})};
    }
    if (kind != "key" || list.GetItemCount() == 0) {
        return {};
    }
    const long handle = static_cast<long>(list.getHandle());
    const std::string key = Text(gesture, "key");
    const int count = list.GetItemCount();
    const auto cursor = m_cursors.find(handle);
    int at = cursor != m_cursors.end() && cursor->second < count ? cursor->second
                                                                 : list.GetSelectedItem();
    if (at < 0) {
        at = plinthar::listctrl::CListCtrlDriver::TopRow(list);
    }
    if (key == "Enter") {
        return enters ? Words{Line({"dblclick", m_names.Name(list, at)})} : Words{};
    }
    if (key == "a" && Flag(gesture, "ctrl")) {
        m_anchors[handle] = 0;
        return {"select all"};
    }
    const int page = plinthar::listctrl::CListCtrlDriver::RowsInView(list);
    const struct {
        const char* key;
        int to;
    } moves[] = {{"ArrowDown", at + 1}, {"ArrowUp", at - 1}, {"PageDown", at + page},
                 {"PageUp", at - page}, {"Home", 0},         {"End", count - 1}};
    for (const auto& move : moves) {
        if (key != move.key) {
            continue;
        }
        const int to = std::clamp(move.to, 0, count - 1);
        if (Flag(gesture, "ctrl")) {
            // Ctrl moves the view, not the selection.
            const int top = plinthar::listctrl::CListCtrlDriver::TopRow(list);
            const int shift = to - at;
            return {Line({"scroll", std::to_string(std::max(0, top + shift) + 1)})};
        }
        m_cursors[handle] = to;
        if (Flag(gesture, "shift")) {
            return {RangeLine(list, to)};
        }
        m_anchors[handle] = to;
        return {Line({"select", m_names.Name(list, to)})};
    }
    return {};
}

} // namespace refhost::qxhost::web
