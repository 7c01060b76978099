// One qxhost session: the workbench with the plug-in loaded, the open bill projects, where
// commands come from and what the terminal driver needs to know.
#pragma once

#include "orvane/CString.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace refhost::workbench {
class CBillEditor;
class CWorkbench;
class CResourceInputArea;
class CPlintharDropRegistrar;
} // namespace refhost::workbench
namespace rcp::swt::widgets {
class Control;
class CTabPaneContainer;
} // namespace rcp::swt::widgets
namespace plinthar::listctrl {
class AtlStandardTreeListCtrl;
}

namespace refhost::qxhost {

class ILineSource;
class CTerminalDriver;

std::string Utf8(const CString& text);
CString Wide(const std::string& text);

class CHostSession {
public:
    // `out` takes what commands print for people, `documents` their JSON (the same stream
    // unless JSON was chosen for the run), `err` the errors.
    CHostSession(std::ostream& out, std::ostream& err, std::ostream& documents);
    ~CHostSession();
    CHostSession(const CHostSession&) = delete;
    CHostSession& operator=(const CHostSession&) = delete;

    // Loads the plug-in through the bundle loader and starts it; throws a CCommandError naming
    // the library and the reason when it does not load or start.
    void LoadPlugin(const std::filesystem::path& library);
    // Opens a bill project in a new editor (relative to the first project's folder); throws
    // with the model's reason.
    workbench::CBillEditor& OpenProject(const std::string& path);
    // Closes every editor and stops the plug-in (once).
    void Shutdown();

    workbench::CWorkbench& Workbench() const { return *m_workbench; }
    // The active bill editor; throws when none is open.
    workbench::CBillEditor& ActiveEditor() const;
    workbench::CResourceInputArea& Area() const;
    // The control of the shown tab; throws when no tab is shown.
    rcp::swt::widgets::Control& ShownTabControl() const;
    // The shown panel's list and header; throws when the shown tab has none.
    plinthar::listctrl::AtlStandardTreeListCtrl& ShownList() const;
    rcp::swt::widgets::CTabPaneContainer* ShownHeader() const;

    // A path of a command: relative ones are taken from the first opened project's folder.
    std::filesystem::path ResolvePath(const std::string& path) const;

    // Standard output; what it is given is also kept since the last ClearCaptured (`expect`).
    std::ostream& Out() const { return m_teeStream; }
    const std::string& Captured() const { return m_tee.captured; }
    void ClearCaptured() { m_tee.captured.clear(); }
    std::ostream& Err() const { return m_err; }
    // One JSON document on its line; `expect` sees it as printed text.
    void WriteDocument(const std::string& line);
    CTerminalDriver& Driver() const { return *m_driver; }

    // The source the current command came from (the driver reads dialog lines from it).
    ILineSource* Source() const { return m_source; }
    void SetSource(ILineSource* source) { m_source = source; }

    // `quit` asks the runner to stop after the current command.
    void RequestQuit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }

private:
    struct CTee : std::streambuf {
        explicit CTee(std::streambuf* target) : target(target) {}
        int overflow(int c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override { return target->pubsync(); }
        std::streambuf* target;
        std::string captured;
    };

    mutable CTee m_tee;
    mutable std::ostream m_teeStream;
    std::ostream& m_err;
    std::ostream& m_documents;
    std::unique_ptr<workbench::CWorkbench> m_workbench;
    std::unique_ptr<workbench::CPlintharDropRegistrar> m_dropRegistrar;
    std::unique_ptr<CTerminalDriver> m_driver;
    std::filesystem::path m_baseFolder;
    ILineSource* m_source = nullptr;
    bool m_quit = false;
    bool m_shutDown = false;
};

} // namespace refhost::qxhost
