// Modal dialogs, message boxes, the open-file dialog and drops, operated from command lines.
#include "CTerminalDriver.h"

#include "CHostSession.h"
#include "DialogCommands.h"
#include "HelpText.h"
#include "LineSource.h"
#include "ScriptText.h"
#include "ShellCommands.h"
#include "refhost/platform/Paths.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Shell.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>

namespace refhost::qxhost {

namespace {

using rcp::swt::refhost::MessageBoxRecord;

struct CButtonName {
    int id;
    const char* english;
    const char* chinese;
};

const CButtonName kButtonNames[] = {
    {IDOK, "OK", "确定"}, {IDCANCEL, "Cancel", "取消"}, {IDYES, "Yes", "是"},
    {IDNO, "No", "否"},   {IDRETRY, "Retry", "重试"},
};

struct CButtonSet {
    UINT type;
    std::vector<int> buttons;
};

const CButtonSet kButtonSets[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
};

std::vector<int> ButtonsOf(const MessageBoxRecord& box) {
    for (const CButtonSet& set : kButtonSets) {
        if (set.type == box.buttons()) {
            return set.buttons;
        }
    }
    return {IDOK};
}

const CButtonName* NameOf(int id) {
    for (const CButtonName& name : kButtonNames) {
        if (name.id == id) {
            return &name;
        }
    }
    return nullptr;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ButtonList(const std::vector<int>& buttons) {
    std::string text;
    for (const int id : buttons) {
        const CButtonName* name = NameOf(id);
        text += (text.empty() ? "" : ", ") + std::string(name->english) + "/" + name->chinese;
    }
    return text;
}

// The button a word names among those the box has, 0 when none.
int ButtonNamed(const std::vector<int>& buttons, const std::string& word) {
    for (const int id : buttons) {
        const CButtonName* name = NameOf(id);
        if (Lower(word) == Lower(name->english) || word == name->chinese ||
            word == std::to_string(id)) {
            return id;
        }
    }
    return 0;
}

// What closing the box without an answer gives: Cancel, else No, else OK.
int CancelAnswer(const std::vector<int>& buttons) {
    for (const int id : {IDCANCEL, IDNO}) {
        if (std::find(buttons.begin(), buttons.end(), id) != buttons.end()) {
            return id;
        }
    }
    return buttons.front();
}

// A chosen file inside the current folder is named relative to it, so what the plug-in shows
// of it (and pictures of that) does not depend on where the work folder happens to be.
std::string WorkFolderRelative(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::filesystem::path relative = absolute.lexically_normal().lexically_relative(here);
    if (error || relative.empty() || *relative.begin() == "..") {
        return platform::Utf8FromPath(path);
    }
    return platform::Utf8FromPath(relative);
}

std::string Indented(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '\n') {
            out += "    ";
        }
    }
    return out;
}

} // namespace

const char* ButtonName(int answer) {
    const CButtonName* name = NameOf(answer);
    return name ? name->english : "none";
}

std::vector<int> BoxButtons(const MessageBoxRecord& box) {
    return ButtonsOf(box);
}

const char* ButtonCaption(int answer) {
    const CButtonName* name = NameOf(answer);
    return name ? name->chinese : "";
}

CTerminalDriver::CTerminalDriver(CHostSession& session) : m_session(session) {
    m_previous = rcp::swt::refhost::InstallDriver(this);
}

CTerminalDriver::~CTerminalDriver() {
    rcp::swt::refhost::InstallDriver(m_previous);
}

std::optional<CCommandError> CTerminalDriver::TakeFailure() {
    std::optional<CCommandError> failure = std::move(m_failure);
    m_failure.reset();
    return failure;
}

rcp::application::Window* CTerminalDriver::OpenDialog() const {
    return m_dialogs.empty() ? nullptr : m_dialogs.back();
}

std::vector<std::string> CTerminalDriver::OpenDialogTitles() const {
    std::vector<std::string> titles;
    for (const auto* window : m_dialogs) {
        titles.push_back(Utf8(window->getShell()->getText()));
    }
    return titles;
}

void CTerminalDriver::Fail(const std::string& message, int status) {
    if (m_failure) {
        return;
    }
    m_failure.emplace(message, status);
    if (ILineSource* source = m_session.Source()) {
        m_failure->SetWhere(source->Where());
    }
}

std::optional<std::string> CTerminalDriver::ReadLine(const std::string& prompt) {
    ILineSource* source = m_session.Source();
    std::optional<std::string> line = source ? source->Next(prompt) : std::nullopt;
    if (!line && source && source->Error() && !m_failure) {
        m_failure = source->Error();
    }
    return line;
}

void CTerminalDriver::runModal(rcp::application::Window& window) {
    if (Failed()) {
        return;
    }
    const std::string title = Utf8(window.getShell()->getText());
    ILineSource* source = m_session.Source();
    const bool interactive = source && source->IsInteractive();
    m_dialogs.push_back(&window);
    std::ostream& out = m_session.Out();
    out << "dialog \"" << title << "\" opened\n";
    if (interactive) {
        out << DialogPicture(window) << "(dialog commands: `help`; `close` closes it)\n";
    }
    CDialogContext context{m_session, window};
    bool endedOnce = false;
    while (window.isOpen() && !Failed()) {
        const std::optional<std::string> line = ReadLine(title + "> ");
        // Ctrl-D closes the dialog by its close box, once: a dialog whose closing checks keep
        // it open is left open as at the end of a script.
        if (!line && !endedOnce && source && source->EndClosesDialogs() && !source->Error()) {
            endedOnce = true;
            window.close();
            continue;
        }
        if (!line) {
            Fail("the dialog \"" + title + "\" was left open", kExitDialogLeftOpen);
            break;
        }
        try {
            const Words words = SplitArguments(*line);
            if (!words.empty() && (words[0] == "answer" || words[0] == "file")) {
                throw CCommandError(words[0] == "answer" ? "no message box is open"
                                                         : "no open-file dialog is open");
            }
            if (!words.empty()) {
                if (words[0] != "expect" && words[0] != "echo") {
                    m_session.ClearCaptured();
                }
                const bool own = FindEntry(DialogCommands(), words[0]) != nullptr;
                if (!own && RunReadingCommand(m_session, words)) {
                    continue;
                }
                if (!own && FindEntry(ShellCommands(), words[0])) {
                    throw CCommandError("`" + words[0] +
                                        "` is not for an open dialog: `close` "
                                        "it first (`help` lists what it takes)");
                }
                RunDialogCommand(context, words);
            }
        } catch (const CCommandError& error) {
            if (!interactive) {
                Fail(error.what(), error.Status());
                break;
            }
            m_session.Err() << "qxhost: " << error.what() << '\n';
        }
    }
    m_dialogs.pop_back();
    if (!window.isOpen()) {
        out << "dialog \"" << title << "\" closed\n";
    }
}

bool CTerminalDriver::Ask(const std::string& prompt, CommandPlace place, const std::string& what,
                          const std::string& expected, const char* keyword,
                          const std::function<std::optional<std::string>(const Words&)>& take) {
    ILineSource* source = m_session.Source();
    const bool interactive = source && source->IsInteractive();
    while (true) {
        const std::optional<std::string> line = ReadLine(prompt);
        if (!line && source && source->EndClosesDialogs() && !source->Error()) {
            return false; // Ctrl-D: as its close box
        }
        if (!line) {
            Fail(what + " was left open", kExitDialogLeftOpen);
            return false;
        }
        // `help` and the shell's reading commands work while the box or the dialog waits; a
        // line that does not split fails as it does at the prompt.
        Words words;
        try {
            words = SplitArguments(*line);
            if (words.empty() && !interactive) {
                continue;
            }
            if (!words.empty() && words[0] == "help") {
                PrintPlaceHelp(place, Words(words.begin() + 1, words.end()), m_session.Out());
                continue;
            }
            if (!words.empty() && RunReadingCommand(m_session, words)) {
                continue;
            }
        } catch (const CCommandError& error) {
            if (!interactive) {
                Fail(error.what(), error.Status());
                return false;
            }
            m_session.Err() << "qxhost: " << error.what() << '\n';
            continue;
        }
        std::optional<std::string> refusal = words.empty() ? std::string() : take(words);
        if (!refusal) {
            return true;
        }
        if (refusal->empty()) {
            refusal = what + " takes " + expected;
        }
        if (!interactive) {
            const bool rightKind = !words.empty() && words[0] == keyword;
            Fail(*refusal + (rightKind ? "" : ", not `" + *line + "`"),
                 rightKind ? kExitFailed : kExitUsage);
            return false;
        }
        m_session.Err() << "qxhost: " << *refusal << '\n';
    }
}

int CTerminalDriver::answerMessageBox(const MessageBoxRecord& box) {
    const std::vector<int> buttons = ButtonsOf(box);
    if (m_quiet) {
        return CancelAnswer(buttons);
    }
    std::ostream& out = m_session.Out();
    out << "message \"" << Utf8(box.caption) << "\": " << Indented(Utf8(box.text)) << "  ["
        << ButtonList(buttons) << "]\n";
    ILineSource* source = m_session.Source();
    const bool interactive = source && source->IsInteractive();
    int answer = 0;
    const auto take = [&](const Words& words) -> std::optional<std::string> {
        const bool answerLine = words.size() == 2 && words[0] == "answer";
        // At the terminal the button's name alone is enough.
        const bool bare = interactive && words.size() == 1;
        answer = (answerLine || bare) ? ButtonNamed(buttons, words.back()) : 0;
        return answer != 0 ? std::nullopt : std::optional<std::string>(std::string());
    };
    m_answerWords = {"answer"};
    for (const int id : buttons) {
        m_answerWords.push_back(NameOf(id)->english);
        m_answerWords.push_back(NameOf(id)->chinese);
    }
    const bool answered =
        !Failed() &&
        Ask("answer> ", CommandPlace::MessageBox, "the message box \"" + Utf8(box.caption) + "\"",
            "`answer BUTTON` (" + ButtonList(buttons) + ")", "answer", take);
    m_answerWords.clear();
    if (!answered) {
        if (!Failed()) {
            out << "answered " << ButtonName(CancelAnswer(buttons)) << '\n';
        }
        return CancelAnswer(buttons);
    }
    out << "answered " << ButtonName(answer) << '\n';
    return answer;
}

std::optional<CString>
CTerminalDriver::chooseOpenFile(const rcp::swt::refhost::OpenFileRecord& request) {
    m_session.Out() << "open-file dialog \"" << Utf8(request.title) << "\"\n";
    std::optional<CString> chosen;
    ILineSource* source = m_session.Source();
    const bool interactive = source && source->IsInteractive();
    const auto take = [&](const Words& words) -> std::optional<std::string> {
        if (words == Words{"cancel"}) {
            m_session.Out() << "cancelled\n";
            return std::nullopt;
        }
        // At the terminal the path alone is enough.
        const bool bare = interactive && words.size() == 1 && words[0] != "file";
        if (!bare && (words.size() != 2 || words[0] != "file")) {
            return std::string();
        }
        // As a desktop dialog does, only an existing file is chosen (no folder, FIFO or device);
        // the dialog stays open.
        const std::filesystem::path path = m_session.ResolvePath(words.back());
        std::error_code error;
        const auto status = std::filesystem::status(path, error);
        if (!std::filesystem::exists(status)) {
            return "no file " + platform::Utf8FromPath(path) +
                   (error && error != std::errc::no_such_file_or_directory ? ": " + error.message()
                                                                           : std::string());
        }
        if (std::filesystem::is_directory(status)) {
            return platform::Utf8FromPath(path) + " is a folder, not a file";
        }
        if (!std::filesystem::is_regular_file(status)) {
            return platform::Utf8FromPath(path) + " is not a regular file";
        }
        const std::string handed = WorkFolderRelative(path);
        m_session.Out() << "chose " << handed << '\n';
        chosen = Wide(handed);
        return std::nullopt;
    };
    m_answerWords = {"file", "cancel"};
    m_asksForFile = true;
    const bool answered = !Failed() && Ask("file> ", CommandPlace::OpenFile,
                                           "the open-file dialog \"" + Utf8(request.title) + "\"",
                                           "`file PATH` or `cancel`", "file", take);
    m_answerWords.clear();
    m_asksForFile = false;
    if (!answered && !Failed()) {
        m_session.Out() << "cancelled\n";
    }
    return answered ? chosen : std::nullopt;
}

HWND CTerminalDriver::chooseDropTarget(const rcp::swt::refhost::DragRequest&) {
    const HWND target = Failed() ? 0 : m_dropTarget;
    m_dropTarget = 0;
    return target;
}

void CTerminalDriver::problem(const CString& what) {
    Fail(Utf8(what), kExitDialogLeftOpen);
}

} // namespace refhost::qxhost
