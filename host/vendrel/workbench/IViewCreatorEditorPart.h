// A page that creates the part doing its work (the bill page creates the bill view).
#pragma once

namespace rcp::Interface {

class IWorkbenchPart;

class IViewCreatorEditorPart {
public:
    virtual ~IViewCreatorEditorPart();

    // The created part (the page's), or null before it was created.
    virtual IWorkbenchPart* GetCreatedEditorPart() = 0;
};

} // namespace rcp::Interface
