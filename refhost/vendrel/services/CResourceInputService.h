// The resource-input service ("QxResourceInputService"): the input areas by their key.
#pragma once

#include "vendrel/framework/IObject.h"
#include "vendrel/services/IResourceInputService.h"

#include <map>

namespace ResControler {
class IResourceInputArea;
}

namespace refhost::services {

class CResourceInputService : public sof::framework::IObject, public IResourceInputService {
public:
    // The area registered under the key, or null.
    ResControler::IResourceInputArea* GetInputArea(int key) override;

    // Areas are the workbench's (not owned) and must be unregistered before they die.
    void RegisterArea(int key, ResControler::IResourceInputArea* area);
    void UnregisterArea(int key);

private:
    std::map<int, ResControler::IResourceInputArea*> m_areas;
};

} // namespace refhost::services
