// The project-id service ("ProjectIdMgrService"): one id per project identifier.
#pragma once

#include "orvane/CString.h"
#include "vendrel/framework/IObject.h"
#include "vendrel/services/IProjectIdMgrService.h"

#include <map>

namespace refhost::services {

class CProjectIdMgrService : public sof::framework::IObject, public IProjectIdMgrService {
public:
    // The id given to the identifier; 0 for one the workbench never opened.
    int GetProjectId(const CString& identifier) override;
    // The identifier's id, given on first use (1, 2, ...); the same identifier keeps its id.
    int AssignProjectId(const CString& identifier);

private:
    std::map<CString, int> m_ids;
    int m_next = 1;
};

} // namespace refhost::services
