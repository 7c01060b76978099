// The host's project-id service ("ProjectIdMgrService").
#pragma once

class IProjectIdMgrService {
public:
    virtual ~IProjectIdMgrService();
};
