// The loop that reads command lines and runs them, for scripts and the terminal alike.
#include "SessionRunner.h"

#include "CHostSession.h"
#include "CTerminalDriver.h"
#include "DialogCommands.h"
#include "LineSource.h"
#include "ScriptText.h"
#include "ShellCommands.h"
#include "refhost/model/CBillProject.h"
#include "refhost/platform/Interrupts.h"
#include "refhost/platform/Paths.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"

#include <filesystem>
#include <ostream>

namespace refhost::qxhost {

namespace {

// Commands that only make sense while a dialog or box is open.
void RefuseOutsideDialog(const std::string& name) {
    if (name == "answer") {
        throw CCommandError("no message box is open");
    }
    if (name == "file" || name == "cancel") {
        throw CCommandError("no open-file dialog is open");
    }
    // A name in both tables passes, as does one in neither, which is left to RunEntry.
    if (!FindEntry(ShellCommands(), name) && FindEntry(DialogCommands(), name)) {
        throw CCommandError("no dialog is open for `" + name + "`");
    }
}

std::string Prompt(const CHostSession& session) {
    const auto* editor = session.Workbench().GetActiveBillEditor();
    if (!editor) {
        return "qxhost> ";
    }
    const std::string name = platform::Utf8FromPath(
        platform::PathFromWide(editor->Project().GetFilePath().view()).filename());
    return "qxhost " + name + (editor->isDirty() ? "*" : "") + "> ";
}

bool HasUnsavedChanges(const CHostSession& session) {
    for (const auto* editor : session.Workbench().GetBillEditors()) {
        if (editor->isDirty()) {
            return true;
        }
    }
    return false;
}

// The session ends on a request to end (SIGTERM, SIGHUP, SIGINT) as the end of input does, but
// says why and what was left unsaved, with the signal's conventional status.
int EndOnRequest(CHostSession& session, int signal) {
    std::string unsaved;
    for (const auto* editor : session.Workbench().GetBillEditors()) {
        if (editor->isDirty()) {
            unsaved +=
                (unsaved.empty() ? "" : ", ") +
                platform::Utf8FromPath(
                    platform::PathFromWide(editor->Project().GetFilePath().view()).filename());
        }
    }
    session.Out().flush();
    session.Err() << "qxhost: ended by " << platform::SignalName(signal)
                  << (unsaved.empty() ? "; nothing was left unsaved"
                                      : "; the unsaved changes to " + unsaved + " are not saved")
                  << '\n';
    return kExitSignalBase + signal;
}

} // namespace

int RunCommands(CHostSession& session, ILineSource& source) {
    ILineSource* previous = session.Source();
    session.SetSource(&source);
    int status = 0;
    while (!session.QuitRequested()) {
        if (const int signal = platform::EndRequest()) {
            status = EndOnRequest(session, signal);
            break;
        }
        const std::optional<std::string> line = source.Next(Prompt(session));
        if (!line && platform::EndRequest()) {
            continue;
        }
        if (!line && source.Error()) {
            session.Err() << source.Error()->Where() << ": " << source.Error()->what() << '\n';
            status = source.Error()->Status();
            break;
        }
        if (!line && source.IsInteractive() && HasUnsavedChanges(session)) {
            // Ctrl-D asks about unsaved changes as `quit` does; `cancel`, or a save that failed,
            // goes back to the prompt.
            try {
                QuitCommand(session, {});
            } catch (const CInputEndedError& error) {
                session.Err() << "qxhost: " << error.what() << '\n';
                status = error.Status();
                break;
            } catch (const CCommandError& error) {
                session.Driver().TakeFailure();
                session.Err() << "qxhost: " << error.what() << '\n';
            }
            continue;
        }
        if (!line) {
            if (HasUnsavedChanges(session)) {
                session.Err() << (source.IsInteractive() ? "qxhost" : source.Where())
                              << ": the input ended with unsaved changes; they are not saved\n";
                status = kExitFailed;
            }
            break;
        }
        const std::string lineWhere = source.Where();
        try {
            const Words words = SplitArguments(*line);
            if (words.empty()) {
                continue;
            }
            if (words.front() != "expect" && words.front() != "echo") {
                session.ClearCaptured();
            }
            RefuseOutsideDialog(words.front());
            RunEntry(ShellCommands(), session, words, "command");
            if (auto failure = session.Driver().TakeFailure()) {
                throw *failure;
            }
        } catch (const CCommandError& error) {
            session.Driver().TakeFailure();
            session.Out().flush();
            if (platform::EndRequest()) {
                continue; // the request cut the command short: that is what is said
            }
            // The command's own line, even when it read answers after it.
            const std::string where = error.Where().empty() ? lineWhere : error.Where();
            session.Err() << (where.empty() ? std::string("qxhost") : where) << ": " << error.what()
                          << '\n';
            if (!source.IsInteractive() || error.Status() == kExitDialogLeftOpen) {
                status = error.Status();
                break;
            }
        }
        session.Out().flush();
    }
    session.SetSource(previous);
    return status;
}

int RunShell(CHostSession& session) {
    // The completer holds the session by reference, so the session must outlive the terminal
    // source.
    CTerminalSource terminal([&session](const Words& before, const std::string& partial) {
        return CompleteWords(session, before, partial);
    });
    session.Out() << "qxhost shell: `help` lists the commands, `quit` leaves.\n";
    return RunCommands(session, terminal);
}

} // namespace refhost::qxhost
