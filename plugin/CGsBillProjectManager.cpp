// Capability answers of the bill project manager.
#include "CGsBillProjectManager.h"

#include "SharedKeys.h"
#include "orvane/DataConvert.h"

using orvane::commkit::DataConvert;

bool CGsBillProjectManager::IsSupported(const CString& query, void*) {
    return DataConvert::StringEqual(query, kQueryGsToBillSupport) ||
           DataConvert::StringEqual(query, kQueryOstrelGsToBillSupport);
}
