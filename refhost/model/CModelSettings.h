// The host's settings the model's toolkits read: the assistant-data and plug-ins directories.
#pragma once

#include "orvane/CString.h"

namespace refhost::model {

// qxhost sets both from its options; until set, the environment variables QXHOST_ASSIST_DIR and
// QXHOST_PLUGINS_DIR apply (empty when unset). Both are returned ending with a separator.
class CModelSettings {
public:
    static void SetAssistDir(const CString& directory);
    static CString GetAssistDir();
    static void SetPluginsDir(const CString& directory);
    static CString GetPluginsDir();
    // Back to the environment's values.
    static void Reset();
};

} // namespace refhost::model
