// Base of undoable commands run and recorded by the host's command service.
#pragma once

#include "orvane/CString.h"

namespace orvane::commkit {

// The service runs Execute once when the command is submitted, then Undo and ExecuteRedo as the
// user walks the history. The command owns whatever it needs to do both.
class CommandBase {
public:
    explicit CommandBase(const CString& title = CString());
    virtual ~CommandBase();
    CommandBase(const CommandBase&) = delete;
    CommandBase& operator=(const CommandBase&) = delete;

    virtual void Execute() = 0;
    virtual void Undo() = 0;
    // Runs Execute again unless a command redoes differently.
    virtual void ExecuteRedo();
    // Marks a command that was not started by the user's own hand (the host's automatic steps).
    virtual bool GetUnManualFlag() const;
    virtual void SetUnManualFlag(bool unManual);
    // True unless a command cannot be taken back; the service records only those that can.
    virtual bool AllowUndo() const;
    virtual CString CommandTitle() const;
    // Unique within the process, given at construction.
    virtual int GetCommandId() const;

    // The service records a command under the title it is submitted with.
    void SetCommandTitle(const CString& title);

private:
    CString m_title;
    int m_id;
    bool m_unManual = false;
};

} // namespace orvane::commkit
