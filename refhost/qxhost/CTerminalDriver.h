// The interaction driver of qxhost: modal dialogs are shown as text and take their own commands
// from the session's current source until they close; message boxes and the open-file dialog
// take `answer BUTTON` and `file PATH` lines.
#pragma once

#include "CommandError.h"
#include "HelpText.h"
#include "refhost/vendrel/swt/InteractionDriver.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace refhost::qxhost {

class CHostSession;

// The English name of a message-box answer ("OK", "Yes", …), "none" for another number.
const char* ButtonName(int answer);
// The buttons a message box shows, in order, and an answer's Chinese caption ("确定", …).
std::vector<int> BoxButtons(const rcp::swt::refhost::MessageBoxRecord& box);
const char* ButtonCaption(int answer);

class CTerminalDriver : public rcp::swt::refhost::IInteractionDriver {
public:
    // Installs itself on the display; the previous driver comes back on destruction.
    explicit CTerminalDriver(CHostSession& session);
    ~CTerminalDriver() override;

    void runModal(rcp::application::Window& window) override;
    int answerMessageBox(const rcp::swt::refhost::MessageBoxRecord& box) override;
    std::optional<CString>
    chooseOpenFile(const rcp::swt::refhost::OpenFileRecord& request) override;
    HWND chooseDropTarget(const rcp::swt::refhost::DragRequest& drag) override;
    void problem(const CString& what) override;

    // While quiet, message boxes get their cancel answer unshown (the host's report of a
    // failure that the caller reports itself).
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    // Where the next drag is dropped (a `drag` command sets it); 0 cancels it.
    void SetDropTarget(HWND target) { m_dropTarget = target; }
    // The first failure met inside a dialog since the last call; once there is one, every
    // further dialog, box and file choice of the command is cancelled.
    std::optional<CCommandError> TakeFailure();
    // The innermost open dialog, null when none.
    rcp::application::Window* OpenDialog() const;
    // Texts of the open dialogs, outermost first.
    std::vector<std::string> OpenDialogTitles() const;
    // What the next line answers, for the terminal's completion: the words a box takes
    // (`answer` and its buttons' names, "file" and "cancel"); empty while no box or file
    // dialog asks. Whether the open-file dialog asks.
    const std::vector<std::string>& AnswerWords() const { return m_answerWords; }
    bool AsksForFile() const { return m_asksForFile; }

private:
    bool Failed() const { return m_failure.has_value(); }
    void Fail(const std::string& message, int status);
    // Reads the next line for an open window; nothing when the source ended.
    std::optional<std::string> ReadLine(const std::string& prompt);
    // Reads lines for a box or the file dialog until `take` accepts one. At the terminal a
    // refused line shows why and asks again; in a script it fails. False when the input ended
    // or failed.
    // `take` gives nothing when it took the line, else why not (empty: not what is expected).
    // `help` and the shell's reading commands are answered on the way.
    bool
    Ask(const std::string& prompt, CommandPlace place, const std::string& what,
        const std::string& expected, const char* keyword,
        const std::function<std::optional<std::string>(const std::vector<std::string>&)>& take);

    CHostSession& m_session;
    rcp::swt::refhost::IInteractionDriver* m_previous = nullptr;
    std::vector<rcp::application::Window*> m_dialogs;
    std::optional<CCommandError> m_failure;
    HWND m_dropTarget = 0;
    bool m_quiet = false;
    std::vector<std::string> m_answerWords;
    bool m_asksForFile = false;
};

} // namespace refhost::qxhost
