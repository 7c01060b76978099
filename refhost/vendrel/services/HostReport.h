// How the host's services tell the user and the log that something failed.
#pragma once

#include "orvane/CString.h"

namespace refhost::services {

inline constexpr const wchar_t* kServiceLoggerName = L"HostServices";

// Logs `what` at the error level of the "HostServices" logger and in the host log (host.log),
// and shows it in an error box of the active shell. Never throws.
void ReportFailure(const CString& what);

// The text of the exception being handled (inside a catch block only).
CString CurrentExceptionText();

} // namespace refhost::services
