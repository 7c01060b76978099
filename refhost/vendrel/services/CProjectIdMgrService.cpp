// Project ids by identifier.
#include "refhost/vendrel/services/CProjectIdMgrService.h"

namespace refhost::services {

// Maps identifiers to ids counted up from 1, which keeps 0 free to mean "unknown"; a lookup never
// adds an entry.
int CProjectIdMgrService::GetProjectId(const CString& identifier) {
    const auto it = m_ids.find(identifier);
    return it == m_ids.end() ? 0 : it->second;
}

int CProjectIdMgrService::AssignProjectId(const CString& identifier) {
    // emplace leaves an existing entry alone, so the counter moves only for a new identifier.
    const auto [it, added] = m_ids.emplace(identifier, m_next);
    if (added) {
        ++m_next;
    }
    return it->second;
}

} // namespace refhost::services
