// Remembers what asks while the session's driver operates it.
#include "CWebDriver.h"

#include <utility>

namespace refhost::qxhost::web {

// The present driver is read before this one is installed; afterwards the lookup would find this
// object and every call would go round in a circle.
CWebDriver::CWebDriver() : m_next(&rcp::swt::refhost::GetDriver()) {
    rcp::swt::refhost::InstallDriver(this);
}

CWebDriver::~CWebDriver() {
    rcp::swt::refhost::InstallDriver(m_next);
}

void CWebDriver::runModal(rcp::application::Window& window) {
    m_dialogs.push_back(&window);
    try {
        m_next->runModal(window);
    } catch (...) {
        // The entry is a bare pointer, so it must go on an exception as well, or Dialogs() would
        // still name a window that no longer runs.
        m_dialogs.pop_back();
        throw;
    }
    m_dialogs.pop_back();
}

int CWebDriver::answerMessageBox(const rcp::swt::refhost::MessageBoxRecord& box) {
    // A box asked while another asks (none does today) shows the newest.
    auto outer = std::exchange(m_box, box);
    const int answer = m_next->answerMessageBox(box);
    // Puts back what asked before, mostly nothing, so Box() is filled only while the question is
    // open.
    m_box = std::move(outer);
    return answer;
}

std::optional<CString>
CWebDriver::chooseOpenFile(const rcp::swt::refhost::OpenFileRecord& request) {
    auto outer = std::exchange(m_file, request);
    auto chosen = m_next->chooseOpenFile(request);
    m_file = std::move(outer);
    return chosen;
}

HWND CWebDriver::chooseDropTarget(const rcp::swt::refhost::DragRequest& drag) {
    return m_next->chooseDropTarget(drag);
}

void CWebDriver::problem(const CString& what) {
    m_next->problem(what);
}

} // namespace refhost::qxhost::web
