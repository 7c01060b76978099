// The terminal driver seen from the page: it hands every interaction on to the session's own
// driver (so a click runs exactly as the matching command does) and remembers what asks at the
// moment: the open dialogs, the message box and the open-file dialog.
#pragma once

#include "refhost/vendrel/swt/InteractionDriver.h"

#include <optional>
#include <vector>

namespace refhost::qxhost::web {

class CWebDriver : public rcp::swt::refhost::IInteractionDriver {
public:
    // Installs itself in front of the driver installed now; puts it back on destruction.
    CWebDriver();
    ~CWebDriver() override;
    CWebDriver(const CWebDriver&) = delete;
    CWebDriver& operator=(const CWebDriver&) = delete;

    void runModal(rcp::application::Window& window) override;
    int answerMessageBox(const rcp::swt::refhost::MessageBoxRecord& box) override;
    std::optional<CString>
    chooseOpenFile(const rcp::swt::refhost::OpenFileRecord& request) override;
    HWND chooseDropTarget(const rcp::swt::refhost::DragRequest& drag) override;
    void problem(const CString& what) override;

    // The open modal windows, outermost first.
    const std::vector<rcp::application::Window*>& Dialogs() const { return m_dialogs; }
    // The message box or open-file dialog asking now.
    const std::optional<rcp::swt::refhost::MessageBoxRecord>& Box() const { return m_box; }
    const std::optional<rcp::swt::refhost::OpenFileRecord>& FileRequest() const { return m_file; }

private:
    rcp::swt::refhost::IInteractionDriver* m_next;
    std::vector<rcp::application::Window*> m_dialogs;
    std::optional<rcp::swt::refhost::MessageBoxRecord> m_box;
    std::optional<rcp::swt::refhost::OpenFileRecord> m_file;
};

} // namespace refhost::qxhost::web
