// Project log records: collected while they live, entered into the active project's log after.
#include "vendrel/workbench/ProjectLogRecord.h"

#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"

#include <chrono>

namespace rcp::application {

// Holds a log record's action, properties and start time until the record is destroyed, when the
// destructor moves the entry into the log of the bill editor active at that moment. That editor
// may differ from the one active at construction; without a workbench or an active editor the
// entry is dropped.
struct ProjectLogRecord::Data {
    refhost::workbench::CProjectLogEntry entry;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

ProjectLogRecord::ProjectLogRecord(const CString& actionText) : m_data(std::make_unique<Data>()) {
    m_data->entry.action = actionText;
}

ProjectLogRecord::~ProjectLogRecord() {
    try {
        auto* workbench = refhost::workbench::CWorkbench::GetRunning();
        refhost::workbench::CBillEditor* editor =
            workbench ? workbench->GetActiveBillEditor() : nullptr;
        if (!editor) {
            return;
        }
        // The flag is read here, at the end, so the last EnablePerformanceInfo call decides. With
        // it off, the elapsed time stays 0.
        if (m_data->entry.performanceInfo) {
            m_data->entry.elapsedMicroseconds =
                std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - m_data->start)
                    .count();
        }
        editor->AppendLog(std::move(m_data->entry));
    } catch (...) {
        // A log record must never throw out of a destructor.
    }
}

void ProjectLogRecord::EnablePerformanceInfo(bool enable) {
    m_data->entry.performanceInfo = enable;
}

void ProjectLogRecord::AddProperty(const CString& name, const CString& value) {
    m_data->entry.properties.emplace_back(name, value);
}

} // namespace rcp::application
