// An editor of the workbench page, with the input it edits.
#pragma once

#include "vendrel/workbench/IWorkbenchPart.h"

namespace rcp::Interface {

class IEditorInput;

class IEditorPart : public IWorkbenchPart {
public:
    ~IEditorPart() override;

    // The editor's own input, never null while the editor is open.
    virtual IEditorInput* GetEditorInput() const = 0;
};

} // namespace rcp::Interface
