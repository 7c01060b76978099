// A multi-page editor that edits a file: dirty state and save.
#pragma once

#include "vendrel/workbench/MultiPageEditorPart.h"

namespace rcp::Interface {
class IProgressMonitor;
}

namespace rcp::application {

class AtlMultiPageEditor : public MultiPageEditorPart {
public:
    ~AtlMultiPageEditor() override;

    // Whether the edited project has changes not yet saved.
    virtual bool isDirty() const = 0;
    // Saves the edited project; the monitor may be null. A failed save is reported to the user
    // and leaves the editor dirty.
    virtual void doSave(rcp::Interface::IProgressMonitor* monitor) = 0;
};

} // namespace rcp::application
