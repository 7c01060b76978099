// Failures of listeners and commands: into the log and in front of the user.
#include "refhost/vendrel/services/HostReport.h"

#include "orvane/CBLog.h"
#include "vendrel/framework/Logger.h"
#include "vendrel/swt/WinApi.h"

#include <exception>
#include <stdexcept>

namespace refhost::services {

namespace {
constexpr const wchar_t* kFailureCaption = L"错误";
constexpr const wchar_t* kUnknownException = L"未知异常";
constexpr int kFailureLogType = 0;
} // namespace

void ReportFailure(const CString& what) {
    try {
        sof::framework::LoggerFactory::getLogger(kServiceLoggerName)
            .log(sof::framework::Logger::LEVEL_ERROR, what);
        orvane::commkit::CBLog::WriteLog(kFailureLogType, what);
        MessageBoxW(0, what.GetString(), kFailureCaption, MB_OK | MB_ICONERROR);
    } catch (...) {
        // Reporting must not turn one failure into two.
    }
}

CString CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return CString::FromUtf8(error.what());
    } catch (...) {
        return kUnknownException;
    }
}

} // namespace refhost::services
