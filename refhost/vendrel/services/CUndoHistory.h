// One bill project's undo history: the commands run so far and how far they are undone.
#pragma once

#include "orvane/CString.h"

#include <memory>
#include <vector>

namespace orvane::commkit {
class CommandBase;
}

namespace refhost::services {

// Commands are owned by the history. A failing command is reported (log and message box) and
// never recorded; an exception from undo or redo is reported and the step stays where it was.
class CUndoHistory {
public:
    CUndoHistory();
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // Runs execute; on success records the command (unless it does not allow undo) and drops
    // whatever could have been redone. When execute throws, the command's undo puts back what
    // it had changed, the failure is reported, and the command is destroyed: false.
    bool Run(std::unique_ptr<orvane::commkit::CommandBase> command, const CString& title);
    // Records a step whose work is already done. With `redoable` false, undoing it also drops
    // it and everything after it, so it can never be redone.
    void Record(std::unique_ptr<orvane::commkit::CommandBase> command, const CString& title,
                bool redoable);

    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < m_steps.size(); }
    // False when there is nothing to undo / redo, or the command threw.
    bool Undo();
    bool Redo();

    // Titles of the steps that can be undone (oldest first) and redone (next first).
    std::vector<CString> GetUndoTitles() const;
    std::vector<CString> GetRedoTitles() const;

private:
    struct Step {
        std::unique_ptr<orvane::commkit::CommandBase> command;
        CString title;
        bool redoable = true;
    };
    void DropRedo();

    std::vector<Step> m_steps;
    std::size_t m_position = 0;
};

} // namespace refhost::services
