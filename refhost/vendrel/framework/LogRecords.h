// Every line the host's loggers were given, in order, with the logger's name and the level.
#pragma once

#include "orvane/CString.h"

#include <vector>

namespace refhost {

struct CLogRecord {
    CString logger;
    int level = 0;
    CString message;
};

// Lines are kept from the start of the process (before any plug-in is loaded).
std::vector<CLogRecord> GetLogRecords();
// The lines of one logger only.
std::vector<CLogRecord> GetLogRecords(const CString& logger);
void ClearLogRecords();

} // namespace refhost
