// Tells part listeners about the parts of a page or of a multi-page editor.
#pragma once

#include <memory>

namespace rcp::Interface {

class IPartListener;
class IWorkbenchPart;

class IPartService {
public:
    virtual ~IPartService();

    // The service does not keep a listener alive: it is skipped once its last owner released it.
    // Adding the same listener twice registers it once.
    virtual void addPartListener(const std::shared_ptr<IPartListener>& listener) = 0;
    virtual void removePartListener(const std::shared_ptr<IPartListener>& listener) = 0;
    // The active part of the page (its active editor) or of the editor (its active page); null
    // when there is none.
    virtual IWorkbenchPart* getActivePart() = 0;
};

} // namespace rcp::Interface
