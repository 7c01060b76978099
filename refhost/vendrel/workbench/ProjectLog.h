// The entries of a bill project's log, as ProjectLogRecord leaves them.
#pragma once

#include "orvane/CString.h"

#include <utility>
#include <vector>

namespace refhost::workbench {

struct CProjectLogEntry {
    CString action;
    std::vector<std::pair<CString, CString>> properties;
    bool performanceInfo = true;
    // Microseconds the record lived; kept only with performance information on.
    long long elapsedMicroseconds = 0;
};

} // namespace refhost::workbench
