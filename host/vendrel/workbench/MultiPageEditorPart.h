// An editor made of pages, each a part of its own, with a part service for its pages.
#pragma once

#include "vendrel/workbench/IEditorPart.h"

namespace rcp::Interface {
class IPartService;
}

namespace rcp::application {

class MultiPageEditorPart : public rcp::Interface::IEditorPart {
public:
    ~MultiPageEditorPart() override;

    // The pages' activation; never null.
    virtual rcp::Interface::IPartService* getPartService() = 0;
    virtual int GetPageCount() const = 0;
    // Null outside 0..count-1.
    virtual rcp::Interface::IWorkbenchPart* GetPageAt(int index) const = 0;
};

} // namespace rcp::application
