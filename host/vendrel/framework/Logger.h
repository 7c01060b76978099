// Named loggers of the host; every line is kept with its logger's name and its level.
#pragma once

#include "orvane/CString.h"

namespace sof::framework {

class Logger {
public:
    // Larger numbers are more detailed.
    enum Level : int { LEVEL_ERROR = 0, LEVEL_INFO = 1, LEVEL_DEBUG = 2, LEVEL_TRACE = 3 };

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    const CString& getName() const { return m_name; }

    void log(int level, const CString& message);
    // "%1" and "%2" in the pattern are replaced by the arguments.
    void log(int level, const CString& pattern, const CString& arg1);
    void log(int level, const CString& pattern, const CString& arg1, const CString& arg2);

private:
    friend class LoggerFactory;
    explicit Logger(CString name) : m_name(std::move(name)) {}

    CString m_name;
};

class LoggerFactory {
public:
    // The one logger of that name; it lives as long as the process. Thread-safe.
    static Logger& getLogger(const CString& name);
};

} // namespace sof::framework
