// A bill and the projects saved with it replace their files as one, also across a crash.
#pragma once

#include "orvane/CString.h"
#include "refhost/platform/Interrupts.h"

#include <string>
#include <vector>

namespace refhost::model {

class CBillProject;

// While a commit lives, SaveProject of any other project (the bill's estimate, saved by a
// listener of the bill's save) writes its bytes to a temporary file and waits for Commit(); a
// second save of the same unchanged project reuses them. Commit() syncs every temporary file,
// writes the intent record `<bill>.~commit` (synced: each temporary file with the hash of its
// content, its target and a link that keeps the target's old content), renames the others'
// files and then the bill's, and removes the record. A failed rename puts the renamed files
// back. Recover(), at the next open, finishes a commit that a crash interrupted, or puts it
// back when a temporary file is not whole.
//
// SIGINT, SIGTERM and SIGHUP wait while a commit lives, so a save in progress is finished and
// the signal takes effect after it.
class CPairCommit {
public:
    // The bill's own save is prepared by the caller (PrepareSave) before Commit().
    explicit CPairCommit(CBillProject& bill);
    ~CPairCommit();
    CPairCommit(const CPairCommit&) = delete;
    CPairCommit& operator=(const CPairCommit&) = delete;

    // The commit in progress in this process, or null.
    static CPairCommit* Active();
    bool IsBill(const CBillProject& project) const { return &project == &m_bill; }

    // What SaveProject(path) of another project does during the commit. False with the
    // project's error when its temporary file cannot be written.
    bool Stage(CBillProject& project, const CString& path);
    // A save of the project at `from` (canonical) to its own file goes to `to` instead: the
    // estimate saved with a bill saved under a new name.
    void Redirect(const CString& from, const CString& to) {
        m_redirectFrom = from;
        m_redirectTo = to;
    }
    // A staged project that is destroyed before the commit drops out of it.
    void Forget(CBillProject& project);

    // Replaces every staged file and the bill's. False with `error` when they all keep their
    // old content (the save failed), or when they hold the new content but the folder could
    // not be synced (the projects keep their unsaved state; a retry syncs again).
    bool Commit(CString& error);
    // Drops what is staged; every file keeps its old content.
    void Discard();

    // Finishes or undoes a commit of the bill at `billPath` (canonical) that did not end,
    // before the bill is read. What it did, for the host log; empty when there was none.
    static CString Recover(const CString& billPath);
    static std::string RecordPathOf(const CString& billPath);

private:
    CBillProject& m_bill;
    std::vector<CBillProject*> m_staged;
    CString m_redirectFrom;
    CString m_redirectTo;
    platform::CHeldInterrupts m_held;
    CPairCommit* m_outer = nullptr;
};

} // namespace refhost::model
