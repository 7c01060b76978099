// The host's project-id service ("ProjectIdMgrService").
#pragma once

class CString;

class IProjectIdMgrService {
public:
    virtual ~IProjectIdMgrService();

    // The id of the project with that identifier; 0 for one never opened (the default).
    virtual int GetProjectId(const CString&) { return 0; }
};
