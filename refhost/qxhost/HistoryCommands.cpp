// Shell commands about what happened: undo, redo, steps, log, hostlog, messages, and the
// script helpers echo, expect and help.
#include "CHostSession.h"
#include "CTerminalDriver.h"
#include "HelpText.h"
#include "HostPaths.h"
#include "JsonOutput.h"
#include "ListText.h"
#include "ShellCommands.h"
#include "refhost/model/CBillProject.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/platform/Paths.h"
#include "refhost/qxhost/narration/CChangeNarrator.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace refhost::qxhost {

namespace {

// The history is looked up by the address of the active editor's project, so undo, redo and steps
// all speak of the project being edited, and switching editors switches the history.
services::CUndoHistory& History(CHostSession& session) {
    return session.Workbench().Services().SoftwareListeners().GetHistory(
        &session.ActiveEditor().Project());
}

// Undo goes back over the last undoable step, redo forward over the next one.
void Step(CHostSession& session, bool undo) {
    auto& history = History(session);
    const auto titles = undo ? history.GetUndoTitles() : history.GetRedoTitles();
    auto& workbench = session.Workbench();
    CChangeNarrator narrator(session, undo ? "undo" : "redo");
    if (titles.empty() || !(undo ? workbench.Undo() : workbench.Redo())) {
        throw CCommandError(undo ? "nothing to undo" : "nothing to redo");
    }
    session.Out() << (undo ? "undone: " : "redone: ") << Utf8(undo ? titles.back() : titles.front())
                  << '\n';
    narrator.Tell();
}

std::string Squeezed(const std::string& text) {
    std::string squeezed;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t';
        // A blank is dropped when the result already ends in a space, and a tab is stored as a
        // space, so "a \t b" becomes "a b". Leading and trailing runs shrink to one space rather
        // than vanish, and line breaks stay, so lines are not merged.
        if (!blank || squeezed.empty() || squeezed.back() != ' ') {
            squeezed += blank ? ' ' : c;
        }
    }
    return squeezed;
}

} // namespace

void UndoCommand(CHostSession& session, const Words&) {
    Step(session, true);
}

void RedoCommand(CHostSession& session, const Words&) {
    Step(session, false);
}

void StepsCommand(CHostSession& session, const Words&) {
    auto& history = History(session);
    const auto undo = history.GetUndoTitles();
    const auto redo = history.GetRedoTitles();
    session.Out() << "undo steps: " << undo.size() << '\n';
    // The two lists count in opposite senses: the highest undo number is what undo takes next,
    // while number 1 is what redo takes next, matching the ends Step uses.
    for (std::size_t i = 0; i < undo.size(); ++i) {
        session.Out() << "  " << i + 1 << "  " << Utf8(undo[i]) << '\n';
    }
    session.Out() << "redo steps: " << redo.size() << '\n';
    for (std::size_t i = 0; i < redo.size(); ++i) {
        session.Out() << "  " << i + 1 << "  " << Utf8(redo[i]) << '\n';
    }
}

void LogCommand(CHostSession& session, const Words&) {
    // This log belongs to the active editor, unlike the program-wide file that HostLogCommand
    // prints.
    const auto& log = session.ActiveEditor().GetLog();
    session.Out() << "log entries: " << log.size() << '\n';
    for (const auto& entry : log) {
        session.Out() << "  " << Utf8(entry.action);
        for (const auto& [name, value] : entry.properties) {
            session.Out() << "  " << Utf8(name) << "=" << Utf8(value);
        }
        session.Out() << '\n';
    }
}

void HostLogCommand(CHostSession& session, const Words&) {
    const CString path = orvane::commkit::GetLogFilePath();
    if (path.IsEmpty()) {
        session.Out() << "the host log goes to standard error\n";
        return;
    }
    std::ifstream in(platform::PathFromWide(path.view()), std::ios::binary);
    session.Out() << "host log " << Utf8(path) << ":\n";
    std::string line;
    while (std::getline(in, line)) {
        session.Out() << "  " << WithPlatformSeparators(line) << '\n';
    }
}

void MessagesCommand(CHostSession& session, const Words& args) {
    const auto& boxes = rcp::swt::refhost::MessageBoxes();
    // WantsJson throws on any argument but --json, before anything is printed.
    if (WantsJson(args)) {
        // Made an array from the start, so that a run without message boxes gives [] and not null.
        nlohmann::json document = nlohmann::json::array();
        for (const auto& box : boxes) {
            document.push_back({{"caption", Utf8(box.caption)},
                                {"text", Utf8(box.text)},
                                {"answer", ButtonName(box.answer)}});
        }
        PrintJson(session, document);
        return;
    }
    session.Out() << "message boxes: " << boxes.size() << '\n';
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        session.Out() << "  " << i + 1 << "  \"" << Utf8(boxes[i].caption)
                      << "\": " << Utf8(boxes[i].text) << "  -> " << ButtonName(boxes[i].answer)
                      << '\n';
    }
}

void EchoCommand(CHostSession& session, const Words& args) {
    session.Out() << JoinWords(args) << '\n';
}

// `args` must hold at least one word, since args[0] is read unchecked.
void ExpectCommand(CHostSession& session, const Words& args) {
    const bool negated = args[0] == "--not";
    // --not counts only as the first word; later it is part of the text sought. Alone it leaves no
    // words, which is wrong usage.
    const Words words(args.begin() + (negated ? 1 : 0), args.end());
    if (words.empty()) {
        throw UsageError("usage: expect [--not] TEXT...");
    }
    // Runs of blanks count as one, so a script need not copy a table's alignment.
    const std::string text = Squeezed(JoinWords(words));
    // The captured output is squeezed by the same function as the wanted text; a search with only
    // one side squeezed would miss aligned columns.
    const bool printed = Squeezed(session.Captured()).find(text) != std::string::npos;
    // Equal flags are the two failures: found (true) with --not (true), and not found (false)
    // without it (false).
    if (printed == negated) {
        throw CCommandError(negated ? "expected no \"" + text + "\" in the previous output"
                                    : "expected \"" + text + "\" in the previous output");
    }
}

void HelpCommand(CHostSession& session, const Words& args) {
    // The heading belongs to the full list only; `help undo` goes straight to the usage of that
    // command.
    if (args.empty()) {
        session.Out() << "Commands (a modal dialog takes its own; `help` inside it lists them):\n";
    }
    PrintPlaceHelp(CommandPlace::Shell, args, session.Out());
}

} // namespace refhost::qxhost
