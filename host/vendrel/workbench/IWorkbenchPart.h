// A part of the workbench: an editor, a page of a multi-page editor or the part a page created.
#pragma once

#include "vendrel/framework/IObject.h"

class CString;

namespace rcp::Interface {

// Parts are the workbench's; callers hold plain pointers only while the part is open.
class IWorkbenchPart : public virtual sof::framework::IObject {
public:
    ~IWorkbenchPart() override;

    // The part's title (the editor's project name, a page's caption).
    virtual CString getTitle() const = 0;
};

} // namespace rcp::Interface
