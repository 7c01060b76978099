// The files bill editors of this process hold open, checked by OpenProjectFile(..., 1, ...),
// and their lock files, which keep other processes from opening them as well.
#pragma once

#include "orvane/CString.h"

namespace refhost::model {

// A file is known by its identity (device and inode) while it exists, so hard links and other
// spellings of one file are one file; a save that replaces the file keeps it registered, since
// each check looks at what the registered name holds now. A file registered twice stays open
// until unregistered twice.
class COpenFileRegistry {
public:
    // Registers the file and, on its first registration, takes its lock (CProjectLock). False,
    // with `error` naming the other owner, when another process has the file open; nothing is
    // registered then. `notice` gets what the lock says the user should know (no locks on
    // this file system, a foreign lock taken over), `readOnly` why the file may not be saved
    // under its name (CProjectLock).
    static bool Register(const CString& path, CString* error = nullptr, CString* notice = nullptr,
                         CString* readOnly = nullptr);
    static void Unregister(const CString& path);
    static bool IsOpen(const CString& path);
};

} // namespace refhost::model
