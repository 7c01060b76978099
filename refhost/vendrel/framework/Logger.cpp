// The host's loggers and the store that keeps the last lines they were given.
#include "vendrel/framework/Logger.h"

#include "refhost/vendrel/framework/LogRecords.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct LogStore {
    std::mutex mutex;
    std::map<CString, std::unique_ptr<sof::framework::Logger>> loggers;
    std::deque<refhost::CLogRecord> records;
};

// Never destroyed: plug-ins may log from their static destructors at unload or exit.
LogStore& Store() {
    static LogStore* store = new LogStore;
    return *store;
}

// One pass, so an argument that itself holds "%2" is kept as it is.
CString Fill(const CString& pattern, const CString* args, int count) {
    CString text;
    for (int i = 0; i < pattern.GetLength(); ++i) {
        const wchar_t ch = pattern[i];
        // Turns the following character into an argument index: '1' gives 0, '2' gives 1, and the
        // end of the pattern gives -1. With one argument, "%2" gives 1, fails the range test and
        // stays as text.
        const int next = i + 1 < pattern.GetLength() ? pattern[i + 1] - L'1' : -1;
        if (ch == L'%' && next >= 0 && next < count) {
            text += args[next];
            ++i;
        } else {
            text += ch;
        }
    }
    return text;
}

} // namespace

namespace sof::framework {

void Logger::log(int level, const CString& message) {
    LogStore& store = Store();
    const std::lock_guard lock(store.mutex);
    store.records.push_back({m_name, level, message});
    // A long session (editors opened and closed all day) keeps only the recent lines.
    if (store.records.size() > refhost::kKeptLogRecords) {
        store.records.pop_front();
    }
}

void Logger::log(int level, const CString& pattern, const CString& arg1) {
    log(level, Fill(pattern, &arg1, 1));
}

void Logger::log(int level, const CString& pattern, const CString& arg1, const CString& arg2) {
    const CString args[] = {arg1, arg2};
    log(level, Fill(pattern, args, 2));
}

Logger& LoggerFactory::getLogger(const CString& name) {
    LogStore& store = Store();
    const std::lock_guard lock(store.mutex);
    std::unique_ptr<Logger>& logger = store.loggers[name];
    if (!logger) {
        // Entries are never erased from the map, so the returned reference stays valid for the
        // rest of the process.
        logger.reset(new Logger(name));
    }
    return *logger;
}

} // namespace sof::framework

namespace refhost {

std::vector<CLogRecord> GetLogRecords() {
    LogStore& store = Store();
    const std::lock_guard lock(store.mutex);
    return std::vector<CLogRecord>(store.records.begin(), store.records.end());
}

std::vector<CLogRecord> GetLogRecords(const CString& logger) {
    std::vector<CLogRecord> lines;
    // The loop runs over a copy taken under the lock, so moving lines out of it leaves the store
    // intact.
    for (CLogRecord& record : GetLogRecords()) {
        if (record.logger == logger) {
            lines.push_back(std::move(record));
        }
    }
    return lines;
}

void ClearLogRecords() {
    LogStore& store = Store();
    const std::lock_guard lock(store.mutex);
    store.records.clear();
}

} // namespace refhost
