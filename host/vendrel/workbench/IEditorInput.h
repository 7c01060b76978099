// What an editor edits: for a bill editor, its bill project and that project's id.
#pragma once

class CString;

namespace rcp::Interface {

class IEditorInput {
public:
    virtual ~IEditorInput();

    // The id that IProjectIdMgrService::GetProjectId gives for the project's identifier; ids
    // start at 1, so 0 never matches.
    virtual int GetProjectId() const = 0;
    // The project's file path.
    virtual CString GetName() const = 0;
};

} // namespace rcp::Interface
