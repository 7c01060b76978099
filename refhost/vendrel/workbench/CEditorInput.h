// A bill editor's input: the project's id and file.
#pragma once

#include "orvane/CString.h"
#include "vendrel/workbench/IEditorInput.h"

namespace refhost::workbench {

class CEditorInput : public rcp::Interface::IEditorInput {
public:
    CEditorInput(int projectId, CString path) : m_projectId(projectId), m_path(std::move(path)) {}
    int GetProjectId() const override { return m_projectId; }
    CString GetName() const override { return m_path; }

private:
    int m_projectId;
    CString m_path;
};

} // namespace refhost::workbench
