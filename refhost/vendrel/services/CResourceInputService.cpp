// Input areas by key.
#include "refhost/vendrel/services/CResourceInputService.h"

namespace refhost::services {

// Keeps borrowed area pointers by key; a lookup never adds an entry, and registering a used key
// replaces the earlier area.
ResControler::IResourceInputArea* CResourceInputService::GetInputArea(int key) {
    const auto it = m_areas.find(key);
    return it == m_areas.end() ? nullptr : it->second;
}

void CResourceInputService::RegisterArea(int key, ResControler::IResourceInputArea* area) {
    m_areas[key] = area;
}

void CResourceInputService::UnregisterArea(int key) {
    m_areas.erase(key);
}

} // namespace refhost::services
