// One entry of the active bill project's log: an action text with named properties.
#pragma once

#include "orvane/CString.h"

#include <memory>

namespace rcp::application {

// The record enters the log of the active bill editor's project when it is destroyed; without
// an active bill editor it is dropped.
class ProjectLogRecord {
public:
    explicit ProjectLogRecord(const CString& actionText);
    ~ProjectLogRecord();
    ProjectLogRecord(const ProjectLogRecord&) = delete;
    ProjectLogRecord& operator=(const ProjectLogRecord&) = delete;

    // On by default: the record then also notes how long it lived.
    void EnablePerformanceInfo(bool enable);
    // Properties are kept in the order they were added.
    void AddProperty(const CString& name, const CString& value);

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace rcp::application
