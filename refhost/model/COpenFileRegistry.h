// The files bill editors of this process hold open, checked by OpenProjectFile(..., 1, ...).
#pragma once

#include "orvane/CString.h"

namespace refhost::model {

// Paths are compared in their canonical absolute form. A file registered twice stays open
// until unregistered twice.
class COpenFileRegistry {
public:
    static void Register(const CString& path);
    static void Unregister(const CString& path);
    static bool IsOpen(const CString& path);
};

} // namespace refhost::model
