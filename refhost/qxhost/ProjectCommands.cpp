// Shell commands about projects and editors: status, open, editors, activate, save, close, quit,
// tree, locate, bill, estimate.
#include "BillItemView.h"
#include "CHostSession.h"
#include "CTerminalDriver.h"
#include "HostTexts.h"
#include "JsonOutput.h"
#include "LineSource.h"
#include "ProjectTree.h"
#include "SavedEstimate.h"
#include "ShellCommands.h"
#include "model/IBillProject.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/ProjectNodes.h"
#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"
#include "refhost/qxhost/narration/CChangeNarrator.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "refhost/vendrel/workbench/WorkbenchText.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"

#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

namespace refhost::qxhost {

namespace {

using refhost::workbench::CBillEditor;
using ZjQdProjectLib::IBillNode;
using ZjQdProjectLib::IItemBillNode;
using ZjQdProjectLib::IItemLayerNode;
using ZjQdProjectLib::IWastNode;

std::string FileName(const CBillEditor& editor) {
    return platform::Utf8FromPath(
        platform::PathFromWide(editor.Project().GetFilePath().view()).filename());
}

// Stops at the first dirty editor, since quitting needs only a yes or no; SaveAll goes through the
// list again to find which ones.
bool HasUnsavedChanges(CHostSession& session) {
    for (CBillEditor* editor : session.Workbench().GetBillEditors()) {
        if (editor->isDirty()) {
            return true;
        }
    }
    return false;
}

// Asks at the terminal whether unsaved changes may go: yes saves them, no discards, cancel
// keeps everything. In a script the answer is --discard or a failure.
enum class Unsaved { Save, Discard, Keep };

Unsaved AskAboutUnsaved(CHostSession& session, const std::string& what, bool discard) {
    if (discard) {
        return Unsaved::Discard;
    }
    ILineSource* source = session.Source();
    if (!source || !source->IsInteractive()) {
        throw CCommandError(what + " has unsaved changes: `save` first, or `" +
                            "quit --discard` / `close --discard`");
    }
    while (true) {
        const auto line =
            source->Next(what + " has unsaved changes. Save them? " + std::string(kUnsavedChoices));
        if (!line && source->EndClosesDialogs()) {
            // Ctrl-D at a terminal closes the question as it closes a dialog: nothing happens.
            session.Out() << "question cancelled (Ctrl-D): nothing saved, nothing discarded\n";
            return Unsaved::Keep;
        }
        if (!line) {
            throw CInputEndedError("the input ended with unsaved changes; they are not saved");
        }
        const std::string& answer = *line;
        if (answer == "yes" || answer == "y") {
            return Unsaved::Save;
        }
        if (answer == "no" || answer == "n") {
            return Unsaved::Discard;
        }
        if (answer == "cancel" || answer == "c") {
            return Unsaved::Keep;
        }
    }
}

// No arguments means no discard. Any first word other than --discard is a usage error, so a
// mistyped option is never taken as consent to lose changes.
bool WantsDiscard(const Words& args) {
    if (args.empty()) {
        return false;
    }
    if (args[0] != "--discard") {
        throw UsageError("unknown option " + args[0] + " (only --discard)");
    }
    return true;
}

std::optional<platform::FileStatus> EstimateStatus(const CBillEditor& editor) {
    const CString estimate = editor.LinkedEstimatePath();
    return estimate.IsEmpty() ? std::nullopt
                              : platform::StatusOf(platform::PathFromUtf8(Utf8(estimate)));
}

// The plug-in saves the estimate on the bill's save, the host only sees its file replaced.
void SaySaved(CHostSession& session, const CBillEditor& editor,
              const std::optional<platform::FileStatus>& estimateBefore) {
    session.Out() << "saved " << Utf8(editor.Project().GetFilePath()) << '\n';
    const std::optional<platform::FileStatus> estimateAfter = EstimateStatus(editor);
    if (estimateAfter && estimateAfter != estimateBefore) {
        session.Out() << "saved " << Utf8(editor.LinkedEstimatePath()) << " (its estimate)\n";
    }
}

// The workbench has shown why a save failed; "saved" is printed only for a save that happened.
bool TrySave(CHostSession& session, CBillEditor& editor) {
    const std::optional<platform::FileStatus> estimate = EstimateStatus(editor);
    if (!session.Workbench().SaveEditor(editor)) {
        return false;
    }
    SaySaved(session, editor, estimate);
    return true;
}

// A bill item whose features feature extraction copied: the bill tree draws it on green.
bool Extracted(IBillNode* node) {
    const auto* item = dynamic_cast<IItemBillNode*>(node);
    return item && item->GetExtendAttribute(kExtractionMark, CString()) == L"TRUE";
}

// Turns a failed save into an exception, so that callers such as CloseCommand do not go on to the
// steps after it.
void Save(CHostSession& session, CBillEditor& editor) {
    if (!TrySave(session, editor)) {
        throw CCommandError("saving " + Utf8(editor.Project().GetFilePath()) + " failed");
    }
}

// Saves every dirty editor, each on its own, and fails (so the session does not end) when any
// of them was not saved.
void SaveAll(CHostSession& session) {
    // Gathers the paths that failed, joined by ", ". One failure does not keep the later editors
    // from being saved, and those saved before it stay saved.
    std::string failed;
    for (CBillEditor* editor : session.Workbench().GetBillEditors()) {
        if (!editor->isDirty()) {
            continue;
        }
        if (!TrySave(session, *editor)) {
            failed += (failed.empty() ? "" : ", ") + Utf8(editor->Project().GetFilePath());
        }
    }
    // Thrown only after the whole list was tried. It leaves QuitCommand before RequestQuit, so the
    // session goes on with the failed projects still open.
    if (!failed.empty()) {
        throw CCommandError("saving " + failed + " failed; not quitting");
    }
}

} // namespace

// Prints one labelled line per fact, with "none" where there is nothing to show. Without an active
// editor it ends after the second line, as the estimate, the located node and the rest are
// reported only with one.
void StatusCommand(CHostSession& session, const Words&) {
    std::ostream& out = session.Out();
    auto& workbench = session.Workbench();
    const auto editors = workbench.GetBillEditors();
    out << "projects open: " << editors.size() << '\n';
    CBillEditor* active = workbench.GetActiveBillEditor();
    if (!active) {
        out << "active: none\n";
        return;
    }
    out << "active: " << Utf8(active->Project().GetFilePath())
        << (active->isDirty() ? " (unsaved changes)" : " (saved)") << '\n';
    const CString estimate = active->LinkedEstimatePath();
    const CString& linkError = active->GetEstimateLinkError();
    // Three cases: a path means linked; no path and no error text means simply not linked; no path
    // with an error text gives that reason in brackets.
    out << "estimate: "
        << (!estimate.IsEmpty()   ? "linked, " + Utf8(estimate)
            : linkError.IsEmpty() ? std::string("not linked")
                                  : "not linked (" + Utf8(linkError) + ")")
        << '\n';
    // No located node is a normal state. NumberOf is called only for a real node, and it builds
    // the bill tree afresh to find the number.
    IBillNode* located = active->GetLocatedNode();
    out << "located: "
        << (located ? NumberOf(*active, located) + "  " + Describe(located) : std::string("none"))
        << '\n';
    auto& area = workbench.GetInputArea();
    auto* folder = area.GetTabFolder();
    // The folder may be missing and may have no selection; both cases end as "tab: none".
    auto* shown = folder ? folder->getSelection() : nullptr;
    out << "tab: " << (shown ? Utf8(shown->getText()) : std::string("none")) << '\n';
    std::string filter = "none";
    // The header is asked for only when the shown tab has a control; otherwise the filter stays
    // "none".
    if (shown && shown->getControl()) {
        if (auto* header = session.ShownHeader()) {
            for (int i = 0; i < header->GetButtonCount(); ++i) {
                auto* button = header->GetButtonAt(i);
                if (button->IsCheckable()) {
                    // The loop does not stop here, so with several checkable buttons the last one
                    // is the one reported, for example as its text followed by " on".
                    filter = Utf8(button->getText()) + (button->GetCheck() ? " on" : " off");
                }
            }
        }
    }
    out << "filter: " << filter << '\n';
    const auto dialogs = session.Driver().OpenDialogTitles();
    // When several dialogs are open only the last title in the list is printed, in quotes, so that
    // it differs from the plain word none.
    out << "dialog: " << (dialogs.empty() ? std::string("none") : "\"" + dialogs.back() + "\"")
        << '\n';
}

void WorkbenchCommand(CHostSession& session, const Words&) {
    for (const CString& line : workbench::DescribeWorkbench(session.Workbench())) {
        session.Out() << Utf8(line) << '\n';
    }
}

// Reads args[0] without a check, so the command must be called with at least one argument. The
// path printed is the project's own, not the text typed.
void OpenCommand(CHostSession& session, const Words& args) {
    CBillEditor& editor = session.OpenProject(args[0]);
    session.Out() << "opened " << Utf8(editor.Project().GetFilePath()) << '\n';
}

// Numbers the editors from 1 in workbench order and stars the active one. ActivateCommand takes
// these numbers.
void EditorsCommand(CHostSession& session, const Words&) {
    const auto editors = session.Workbench().GetBillEditors();
    CBillEditor* active = session.Workbench().GetActiveBillEditor();
    for (std::size_t i = 0; i < editors.size(); ++i) {
        session.Out() << (editors[i] == active ? "* " : "  ") << i + 1 << "  "
                      << FileName(*editors[i]) << (editors[i]->isDirty() ? "  (unsaved)" : "")
                      << '\n';
    }
    if (editors.empty()) {
        session.Out() << "no bill project is open\n";
    }
}

// Picks an editor by its position in the list as it is now, so a number seen before an editor was
// opened or closed may mean another one.
void ActivateCommand(CHostSession& session, const Words& args) {
    const auto editors = session.Workbench().GetBillEditors();
    // Zero stands for "not a number": when stoul throws, the empty handler leaves it, and the
    // range check below reports it like any other number that does not exist.
    std::size_t number = 0;
    try {
        number = std::stoul(args[0]);
    } catch (const std::exception&) {
    }
    // Numbers run from 1 to the count. With two editors open, 2 becomes index 1, while 0 and 3 are
    // refused before the vector is indexed.
    if (number < 1 || number > editors.size()) {
        throw CCommandError("no editor " + args[0] + " (" + std::to_string(editors.size()) +
                            " open)");
    }
    session.Workbench().ActivateEditor(*editors[number - 1]);
    session.Out() << "active: " << FileName(*editors[number - 1]) << '\n';
}

void SaveCommand(CHostSession& session, const Words& args) {
    if (args.empty()) {
        Save(session, session.ActiveEditor());
        return;
    }
    if (args.size() != 2 || args[0] != "as") {
        throw UsageError("usage: save [as FILE]");
    }
    CBillEditor& editor = session.ActiveEditor();
    const std::string old = Utf8(editor.Project().GetFilePath());
    CString refused;
    if (!session.Workbench().SaveEditorAs(
            editor, Wide(platform::Utf8FromPath(session.ResolvePath(args[1]))), &refused)) {
        throw CCommandError("saving " + old + " as " + args[1] + " failed" +
                            (refused.IsEmpty() ? std::string() : ": " + Utf8(refused)));
    }
    SaySaved(session, editor, std::nullopt);
}

// Works on the active editor only and asks only when it is dirty. Keep returns early; Save and
// Discard both go on to the close.
void CloseCommand(CHostSession& session, const Words& args) {
    CBillEditor& editor = session.ActiveEditor();
    // Copied before closing, so the final message does not have to touch the editor after
    // CloseEditor.
    const std::string name = FileName(editor);
    if (editor.isDirty()) {
        switch (AskAboutUnsaved(session, name, WantsDiscard(args))) {
        case Unsaved::Keep:
            session.Out() << "not closed\n";
            return;
        case Unsaved::Save:
            // Save throws when the file was not written, so the editor is then not closed and its
            // changes stay.
            Save(session, editor);
            break;
        case Unsaved::Discard:
            break;
        }
    }
    session.Workbench().CloseEditor(editor);
    session.Out() << "closed " << name << '\n';
}

// One question covers all open projects: yes saves each dirty one, no lets the changes of all of
// them go.
void QuitCommand(CHostSession& session, const Words& args) {
    // Read before looking for unsaved changes, so an unknown option is refused even when there is
    // nothing to save.
    const bool discard = WantsDiscard(args);
    if (HasUnsavedChanges(session)) {
        switch (AskAboutUnsaved(session, "a project", discard)) {
        case Unsaved::Keep:
            session.Out() << "not quitting\n";
            return;
        case Unsaved::Save:
            SaveAll(session);
            break;
        case Unsaved::Discard:
            break;
        }
    }
    // Reached only when nothing was dirty, the changes were given up, or SaveAll returned without
    // throwing.
    session.RequestQuit();
}

void TreeCommand(CHostSession& session, const Words& args) {
    CBillEditor& editor = session.ActiveEditor();
    IBillNode* located = editor.GetLocatedNode();
    const auto tree = BillTree(editor);
    if (WantsJson(args)) {
        nlohmann::json nodes = nlohmann::json::array();
        for (const CTreeNode& entry : tree) {
            nlohmann::json node = {{"number", entry.number},
                                   {"depth", entry.depth},
                                   {"code", CodeOf(entry.node)},
                                   {"located", entry.node == located}};
            if (auto* layer = dynamic_cast<IItemLayerNode*>(entry.node)) {
                node["kind"] = "division";
                node["name"] = Utf8(layer->GetNodeName());
                node["unit"] = "";
            } else if (auto* item = dynamic_cast<IItemBillNode*>(entry.node)) {
                node["kind"] = "bill item";
                node["name"] = Utf8(item->GetName());
                node["unit"] = Utf8(item->GetUnit());
                node["extracted"] = Extracted(entry.node);
            }
            nodes.push_back(std::move(node));
        }
        PrintJson(session, nodes);
        return;
    }
    for (const CTreeNode& entry : tree) {
        session.Out() << (entry.node == located ? "> " : "  ")
                      << std::string(2 * static_cast<std::size_t>(entry.depth), ' ') << entry.number
                      << "  " << Describe(entry.node)
                      << (Extracted(entry.node) ? "  [" + Utf8(kExtractionMark) + "]" : "") << '\n';
    }
}

void LocateCommand(CHostSession& session, const Words& args) {
    CBillEditor& editor = session.ActiveEditor();
    // A copy is needed because the tree is a temporary that ends with this statement. An unknown
    // or ambiguous name throws here, before the located node is changed.
    const CTreeNode found = ResolveTreeNode(BillTree(editor), args[0]);
    editor.SetLocatedNode(found.node);
    session.Out() << "located " << found.number << "  " << Describe(found.node) << '\n';
}

void BillCommand(CHostSession& session, const Words& given) {
    Words args = given;
    const bool json = TakeJsonFlag(args);
    if (args.size() > 1) {
        throw UsageError("usage: bill [NUMBER|CODE] [--json]");
    }
    CBillEditor& editor = session.ActiveEditor();
    IItemBillNode* item = editor.GetCurrentBillItem();
    std::string number = item ? NumberOf(editor, item) : std::string();
    if (!args.empty()) {
        const CTreeNode found = ResolveTreeNode(BillTree(editor), args[0]);
        item = dynamic_cast<IItemBillNode*>(found.node);
        if (!item) {
            throw CCommandError(found.number + " is a division, not a bill item");
        }
        number = found.number;
    }
    if (!item) {
        throw CCommandError("no bill item is located (see `locate`, or name one: `bill 1.1.1`)");
    }
    const nlohmann::json view = BillItemJson(editor, *item, number);
    if (json) {
        PrintJson(session, view);
        return;
    }
    std::ostream& out = session.Out();
    out << "bill item " << number << "  " << Describe(item) << "  price "
        << view["price"].get<double>();
    if (!view["quantity"].is_null()) {
        out << "  quantity " << view["quantity"].get<double>();
    }
    out << '\n';
    for (const auto& feature : view["features"]) {
        out << "  feature " << feature["name"].get<std::string>() << " = "
            << feature["value"].get<std::string>() << '\n';
    }
    const std::string mark = view["mark"].get<std::string>();
    out << "  " << Utf8(kExtractionMark) << ": " << (mark.empty() ? "none" : mark) << '\n';
    out << "  resources: " << view["resources"].size() << '\n';
    int position = 0;
    for (const auto& resource : view["resources"]) {
        const auto& row = resource["estimateRow"];
        const std::string entered = resource["entered"].get<std::string>();
        out << "  " << ++position << "  id " << resource["id"].get<std::string>() << "  "
            << resource["code"].get<std::string>() << "  " << resource["name"].get<std::string>()
            << "  " << resource["quantity"].get<std::string>() << " "
            << resource["unit"].get<std::string>() << "  "
            << (row.is_null() ? std::string("(no estimate row of this id)")
                              : (entered.empty() ? std::string("no mark") : entered) +
                                    ", estimate row " + row["code"].get<std::string>() + " in " +
                                    row["division"].get<std::string>())
            << '\n';
    }
}

// Shows the estimate as stored on disk or last saved, not through the open editor, and ends with
// the number of rows printed.
void EstimateCommand(CHostSession& session, const Words&) {
    CBillEditor& editor = session.ActiveEditor();
    if (editor.LinkedEstimatePath().IsEmpty()) {
        throw CCommandError("the project has no linked estimate");
    }
    const std::string path = Utf8(editor.LinkedEstimatePath());
    // The constructor throws when the file cannot be read, so the heading below is printed only
    // for an estimate that is there.
    const CSavedEstimate saved(path);
    session.Out() << "estimate " << path << " as saved:\n";
    const int shown = saved.PrintEntered(session.Out());
    session.Out() << "  entered rows: " << shown << '\n';
}

void UnconvertedCommand(CHostSession& session, const Words&) {
    session.ActiveEditor();
    CChangeNarrator narrator(session, "unconverted");
    if (!session.Workbench().ShowUnconvertedComponents()) {
        throw CCommandError("the unconverted components cannot be shown");
    }
    narrator.Tell("nothing was apportioned");
}

} // namespace refhost::qxhost
