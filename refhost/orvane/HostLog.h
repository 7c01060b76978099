// Where CBLog writes: the host chooses the log folder (qxhost: --log-dir).
#pragma once

#include "orvane/CString.h"

namespace orvane::commkit {

// The folder that receives host.log; it is created on the first line written. An empty folder
// sends lines to standard error (the default).
void SetLogFolder(const CString& folder);
CString GetLogFolder();
// The full path of host.log in the log folder, empty when no folder is set.
CString GetLogFilePath();

} // namespace orvane::commkit
