// CommandBase: title, identity and the default redo of undoable commands.
#include "orvane/CommandBase.h"

#include <atomic>

namespace orvane::commkit {

namespace {

// Atomic, so commands constructed on different threads still draw distinct ids. The post-increment
// hands out the old value, so the first command gets 1.
std::atomic<int> g_nextCommandId{1};

} // namespace

CommandBase::CommandBase(const CString& title) : m_title(title), m_id(g_nextCommandId++) {}

CommandBase::~CommandBase() = default;

// Redo runs Execute again from the start; no separate redo state is kept here.
void CommandBase::ExecuteRedo() {
    Execute();
}

bool CommandBase::GetUnManualFlag() const {
    return m_unManual;
}

void CommandBase::SetUnManualFlag(bool unManual) {
    m_unManual = unManual;
}

bool CommandBase::AllowUndo() const {
    return true;
}

CString CommandBase::CommandTitle() const {
    return m_title;
}

int CommandBase::GetCommandId() const {
    return m_id;
}

void CommandBase::SetCommandTitle(const CString& title) {
    m_title = title;
}

} // namespace orvane::commkit
