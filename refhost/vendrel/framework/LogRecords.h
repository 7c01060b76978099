// The lines the host's loggers were given, in order, with the logger's name and the level.
#pragma once

#include "orvane/CString.h"

#include <cstddef>
#include <vector>

namespace refhost {

struct CLogRecord {
    CString logger;
    int level = 0;
    CString message;
};

// The last lines kept: older ones go, so the store does not grow with the session.
constexpr std::size_t kKeptLogRecords = 1000;

// Lines are kept from the start of the process (before any plug-in is loaded), the last
// kKeptLogRecords of them.
std::vector<CLogRecord> GetLogRecords();
// The lines of one logger only.
std::vector<CLogRecord> GetLogRecords(const CString& logger);
void ClearLogRecords();

} // namespace refhost
