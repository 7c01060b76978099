// The host's lazily read linked estimate.
#include "refhost/vendrel/workbench/CEstimateLink.h"

#include "refhost/model/CBillProject.h"

namespace refhost::workbench {

CEstimateLink::CEstimateLink() = default;
CEstimateLink::CEstimateLink(const CString& path) : m_path(path) {}
CEstimateLink::~CEstimateLink() = default;
CEstimateLink::CEstimateLink(CEstimateLink&&) noexcept = default;
CEstimateLink& CEstimateLink::operator=(CEstimateLink&&) noexcept = default;

// The returned project stays owned by the link.
refhost::model::CBillProject* CEstimateLink::Project() {
    if (m_read || m_path.IsEmpty()) {
        return m_project.get();
    }
    // Set before the file is opened, so a failed read is not tried again: later calls return null,
    // GetError keeps the reason and GetFilePath becomes empty.
    m_read = true;
    auto project = std::make_unique<refhost::model::CBillProject>();
    if (project->OpenProjectFile(m_path, CString(), 0, 0)) {
        m_project = std::move(project);
    } else {
        m_error = project->GetLastError();
    }
    return m_project.get();
}

} // namespace refhost::workbench
