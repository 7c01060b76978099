// A part that is told when its page becomes active and inactive.
#pragma once

namespace rcp::Interface {

class IEditorPartActive {
public:
    virtual ~IEditorPartActive();

    // Activate re-reads what the part shows from the model.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

} // namespace rcp::Interface
