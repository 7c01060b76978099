// The path of a configuration file, taken from an installed sibling plug-in when there is one.
#pragma once

#include "orvane/CString.h"

// Never fails; whether the file exists is the caller's test.
CString ResolveConfigPath(const CString& defaultPath);
