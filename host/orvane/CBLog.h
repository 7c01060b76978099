// The host log: one line per call in host.log of the folder the host chooses.
#pragma once

#include "orvane/CString.h"

namespace orvane::commkit {

class CBLog {
public:
    // Appends one UTF-8 line "<type>\t<text>\n" to host.log in the log folder the host set
    // (refhost/orvane/HostLog.h; qxhost: --log-dir). Line breaks inside the text become blanks so
    // each call stays one line. With no folder set the line goes to standard error. Never throws.
    static void WriteLog(int logType, const CString& text);
};

} // namespace orvane::commkit
