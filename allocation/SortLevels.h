// The levels of the sort configuration that order the set-allocation list.
#pragma once

#include "orvane/CString.h"

#include <map>

// Component type -> level, from the first group of the file whose "BillStandard" and "GSType"
// match; later entries of the same name replace earlier ones. Empty for a missing or
// unreadable file or when no group matches.
std::map<CString, CString> ReadSortLevels(const CString& path, const CString& billStandard,
                                          const CString& componentType);
