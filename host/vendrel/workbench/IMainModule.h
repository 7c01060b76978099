// The main module of the application and the modules of its editors.
#pragma once

#include <memory>

namespace rcp::Interface {
class IEditorPart;
}

namespace Bill_Rcp::Service_Rcp {

class IEditorModule {
public:
    virtual ~IEditorModule();

    // Brings the editor's views up to date; with `onlyState` true it re-applies the
    // resource-input settings text to the area's tabs and raises no settings event.
    virtual void Refresh(bool onlyState) = 0;
};

class IMainModule {
public:
    virtual ~IMainModule();

    // The module of an open editor; null for an empty reference or an editor that is not open.
    virtual IEditorModule*
    GetEditorModule(const std::shared_ptr<rcp::Interface::IEditorPart>& editor) = 0;
};

} // namespace Bill_Rcp::Service_Rcp
