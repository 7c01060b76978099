// A page of a multi-page editor that has part events of its own.
#pragma once

namespace rcp::Interface {

class IPartService;

class IQxEditorPart {
public:
    virtual ~IQxEditorPart();

    // The service of the parts inside the page; null when the page has none.
    virtual IPartService* GetInnerPartService() = 0;
};

} // namespace rcp::Interface
