// The lock file beside an open project, so a second process refuses to open it too.
#pragma once

#include "orvane/CString.h"
#include "refhost/platform/SystemFile.h"

#include <memory>
#include <string>

namespace refhost::model {

// `<project>.~lock`, holding "pid host" of its owner, under an advisory lock (flock) for as
// long as this object lives; the destructor removes the file. A lock file left by a process
// that died holds no lock any more and is simply taken over. Where no lock file can be made
// (a read-only folder) the project opens unlocked: there is nothing to protect it from.
class CProjectLock {
public:
    // The lock for `projectPath`, or null with `error` naming the owner ("process 1234 on
    // host h") when another process holds it.
    static std::unique_ptr<CProjectLock> Acquire(const CString& projectPath, CString& error);
    ~CProjectLock();
    CProjectLock(const CProjectLock&) = delete;
    CProjectLock& operator=(const CProjectLock&) = delete;

    static std::string LockPathOf(const CString& projectPath);

private:
    CProjectLock(std::string path, refhost::platform::CSystemFile file)
        : m_path(std::move(path)), m_file(std::move(file)) {}

    std::string m_path;
    refhost::platform::CSystemFile m_file;
};

} // namespace refhost::model
