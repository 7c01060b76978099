// The host's resource-input service ("QxResourceInputService"), in the workbench's context.
#pragma once

class IResourceInputService {
public:
    virtual ~IResourceInputService();
};
