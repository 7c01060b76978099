// The undo history: run, record, undo and redo, with failures reported and nothing half-done.
#include "refhost/vendrel/services/CUndoHistory.h"

#include "orvane/CommandBase.h"
#include "refhost/vendrel/services/HostReport.h"

namespace refhost::services {

namespace {
// Keeps executed commands in m_steps, with m_position as the border: steps below it can be undone,
// steps from it on can be redone. Run executes a command and then records it; Record takes one
// whose work is already done. Undo and Redo move the border by one, and only after the command
// succeeded, so a failed step stays where it was and can be tried again. Failures are reported and
// answered with false.
constexpr const wchar_t* kExecuteFailed = L"命令执行失败：";
constexpr const wchar_t* kUndoFailed = L"撤销失败：";
constexpr const wchar_t* kRedoFailed = L"重做失败：";
constexpr const wchar_t* kTitleSeparator = L"：";
} // namespace

CUndoHistory::CUndoHistory() = default;

CUndoHistory::~CUndoHistory() {
    // Newest first, so a command never outlives one it was recorded after.
    while (!m_steps.empty()) {
        m_steps.pop_back();
    }
}

bool CUndoHistory::Run(std::unique_ptr<orvane::commkit::CommandBase> command,
                       const CString& title) {
    if (!command) {
        return false;
    }
    try {
        command->Execute();
    } catch (...) {
        const CString reason = CurrentExceptionText();
        try {
            // Execute may have stopped halfway, so the command is asked to take back what it did;
            // its Undo must cope with a partly executed state.
            command->Undo();
        } catch (...) {
            // The failure being reported is execute's; undo did what it could.
        }
        ReportFailure(kExecuteFailed + title + kTitleSeparator + reason);
        command.reset();
        return false;
    }
    // A command that does not allow undo ends here: it is destroyed on return and never becomes a
    // step.
    if (!command->AllowUndo()) {
        return true;
    }
    Record(std::move(command), title, true);
    return true;
}

void CUndoHistory::Record(std::unique_ptr<orvane::commkit::CommandBase> command,
                          const CString& title, bool redoable) {
    if (!command) {
        return;
    }
    // New work replaces the undone steps. With three steps and the border at 1, two are dropped,
    // the new one is added, and size and border are both 2.
    DropRedo();
    command->SetCommandTitle(title);
    m_steps.push_back({std::move(command), title, redoable});
    m_position = m_steps.size();
}

bool CUndoHistory::Undo() {
    if (!CanUndo()) {
        return false;
    }
    Step& step = m_steps[m_position - 1];
    try {
        step.command->Undo();
    } catch (...) {
        ReportFailure(kUndoFailed + step.title + kTitleSeparator + CurrentExceptionText());
        return false;
    }
    --m_position;
    // The border has already moved below this step, so DropRedo removes it together with any later
    // ones; the step reference must not be used afterwards.
    if (!step.redoable) {
        DropRedo();
    }
    return true;
}

bool CUndoHistory::Redo() {
    if (!CanRedo()) {
        return false;
    }
    Step& step = m_steps[m_position];
    try {
        step.command->ExecuteRedo();
    } catch (...) {
        ReportFailure(kRedoFailed + step.title + kTitleSeparator + CurrentExceptionText());
        return false;
    }
    ++m_position;
    return true;
}

std::vector<CString> CUndoHistory::GetUndoTitles() const {
    std::vector<CString> titles;
    for (std::size_t i = 0; i < m_position; ++i) {
        titles.push_back(m_steps[i].title);
    }
    return titles;
}

std::vector<CString> CUndoHistory::GetRedoTitles() const {
    std::vector<CString> titles;
    for (std::size_t i = m_position; i < m_steps.size(); ++i) {
        titles.push_back(m_steps[i].title);
    }
    return titles;
}

void CUndoHistory::DropRedo() {
    // Removes from the back, so the newest command is destroyed first, as in the destructor.
    while (m_steps.size() > m_position) {
        m_steps.pop_back();
    }
}

} // namespace refhost::services
