// The estimate project a bill project links to, as the host sees it.
#pragma once

#include "orvane/CString.h"

#include <memory>

namespace refhost::model {
class CBillProject;
}

namespace refhost::workbench {

// The plug-in reads the linked estimate when the bill opens; the host reads its own copy (for
// the conversion context) only when that is first asked for, so opening a bill parses the
// estimate once.
class CEstimateLink {
public:
    CEstimateLink();
    // A link to the file at `path` (canonical).
    explicit CEstimateLink(const CString& path);
    ~CEstimateLink();
    CEstimateLink(CEstimateLink&&) noexcept;
    CEstimateLink& operator=(CEstimateLink&&) noexcept;

    // Empty when there is no link, or the host's read of the file failed.
    CString GetFilePath() const { return m_error.IsEmpty() ? m_path : CString(); }
    // The host's read of the file, made on the first call; null when there is no link or the
    // file does not open (GetError then says why).
    refhost::model::CBillProject* Project();
    // Why the file did not open, once a read was tried; else empty.
    const CString& GetError() const { return m_error; }

private:
    CString m_path;
    std::unique_ptr<refhost::model::CBillProject> m_project;
    CString m_error;
    bool m_read = false;
};

} // namespace refhost::workbench
