// Capability answer of the project listener.
#include "CProjectListener.h"

#include "SharedKeys.h"
#include "orvane/DataConvert.h"

bool CProjectListener::IsSupported(const CString& query, void*) {
    return orvane::commkit::DataConvert::StringEqual(query, kQueryGsToBillSupport);
}
