// Paths of installed sibling plug-ins and of the assistant-data directory.
#pragma once

#include "orvane/CString.h"

namespace bill::toolkit {

class CPluginToolkit {
public:
    // When a folder `name` exists under the plug-ins directory and `path` lies inside the
    // assistant-data directory, the same relative path inside that folder; otherwise `path`.
    static CString GetPluginPath(const CString& path, const CString& name);
};

class CCommonToolkit {
public:
    // Whether a folder `name` exists under the plug-ins directory; `pluginPath`, when given,
    // receives that folder's path (ending with a separator) or is emptied.
    static bool CheckExistPlugin(const CString& name, CString* pluginPath = nullptr);
};

class CConfigToolkit {
public:
    // The assistant-data directory, ending with a separator.
    static CString GetSysAssistDir();
};

} // namespace bill::toolkit
