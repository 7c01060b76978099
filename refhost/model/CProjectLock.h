// The lock file beside an open project, so a second process refuses to open it too.
#pragma once

#include "orvane/CString.h"
#include "refhost/platform/SystemFile.h"

#include <memory>
#include <string>

namespace refhost::model {

// `<project>.~lock`, holding "pid host" of its owner, under an advisory lock (flock) for as
// long as this object lives; the destructor removes the file. The project file itself is
// locked too, so its hard links are one file. As desktop programs do:
// - a lock file left by a process of this host that died holds no lock any more and is taken
//   over; one that names another host is not (that host's process cannot be asked), unless
//   TakeForeignLocks(true) (`--take-lock`);
// - where the file system has no locks, the project opens with the change check alone, and
//   Notice() says so;
// - where something else stands at the lock file's name (a link, a folder) or the lock file
//   cannot be opened (another user's), the project opens read-only: ReadOnly() gives why;
// - where no lock file can be made (a read-only folder) the project opens unlocked: there is
//   nothing to protect it from.
class CProjectLock {
public:
    // The lock for `projectPath`, or null with `error` naming the owner ("process 1234 on
    // host h") when another process holds it.
    static std::unique_ptr<CProjectLock> Acquire(const CString& projectPath, CString& error);
    ~CProjectLock();
    CProjectLock(const CProjectLock&) = delete;
    CProjectLock& operator=(const CProjectLock&) = delete;

    static std::string LockPathOf(const CString& projectPath);
    // Whether a lock file naming another host is taken over (off by default).
    static void TakeForeignLocks(bool take);

    // What the open should tell the user; empty when the lock is an ordinary one.
    const CString& Notice() const { return m_notice; }
    // Why the project may not be saved under its own name; empty when it may.
    const CString& ReadOnly() const { return m_readOnly; }

private:
    CProjectLock(std::string path, refhost::platform::CSystemFile file)
        : m_path(std::move(path)), m_file(std::move(file)) {}

    std::string m_path;
    refhost::platform::CSystemFile m_file;
    refhost::platform::CSystemFile m_projectFile;
    CString m_notice;
    CString m_readOnly;
};

} // namespace refhost::model
