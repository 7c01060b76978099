// Makes the active bill editor show components changed behind its back.
#include "RefreshBillEditor.h"

// The workbench's editor chain is not offered to plug-ins yet; until it is there is no editor
// to refresh.
void RefreshBillEditor() {}
