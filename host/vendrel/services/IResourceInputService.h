// The host's resource-input service ("QxResourceInputService"), in the workbench's context.
#pragma once

namespace ResControler {
class IResourceInputArea;
}

class IResourceInputService {
public:
    virtual ~IResourceInputService();

    // The input area registered under the key, or null (the default: none).
    virtual ResControler::IResourceInputArea* GetInputArea(int) { return nullptr; }
};
