// A driver for tests: a queue of steps (window scripts, message-box answers, file choices,
// drop targets) consumed in the order the program meets them.
#pragma once

#include "refhost/vendrel/swt/InteractionDriver.h"

#include <deque>
#include <functional>

namespace rcp::swt::refhost {

class ScriptedDriver : public IInteractionDriver {
public:
    using WindowScript = std::function<void(rcp::application::Window&)>;
    using BoxScript = std::function<int(const MessageBoxRecord&)>;
    using DropScript = std::function<HWND(const DragRequest&)>;

    // Installs itself on construction and puts the previous driver back on destruction.
    ScriptedDriver();
    ~ScriptedDriver() override;

    // The next modal window runs the script; with a title, the window's title must match.
    ScriptedDriver& onWindow(WindowScript script);
    ScriptedDriver& onWindow(const CString& expectedTitle, WindowScript script);
    // The next message box gets this answer (or the script's).
    ScriptedDriver& answer(int id);
    ScriptedDriver& answer(BoxScript script);
    // The next open-file dialog returns the path, or is cancelled.
    ScriptedDriver& chooseFile(const CString& path);
    ScriptedDriver& cancelFile();
    // The next drag drops on the handle (0 cancels it), or where the script says.
    ScriptedDriver& dropOn(HWND target);
    ScriptedDriver& dropOn(DropScript script);

    void runModal(rcp::application::Window& window) override;
    int answerMessageBox(const MessageBoxRecord& box) override;
    std::optional<CString> chooseOpenFile(const OpenFileRecord& request) override;
    HWND chooseDropTarget(const DragRequest& drag) override;
    void problem(const CString& what) override;

    int pendingSteps() const { return static_cast<int>(m_steps.size()); }
    // Problems so far: steps met by the wrong kind of interaction, interactions with no step
    // left, titles that did not match, windows left open.
    const std::vector<CString>& problems() const { return m_problems; }
    // problems() plus one line per step never used; empty when the script ran exactly.
    std::vector<CString> verify() const;

private:
    enum class Kind { Window, Box, File, Drop };
    struct Step {
        Kind kind;
        CString title;
        WindowScript window;
        BoxScript box;
        std::optional<CString> file;
        DropScript drop;
    };
    bool take(Kind kind, const CString& what, Step& step);

    IInteractionDriver* m_previous = nullptr;
    std::deque<Step> m_steps;
    std::vector<CString> m_problems;
};

} // namespace rcp::swt::refhost
