// Makes the active bill editor show components changed behind its back.
#pragma once

// Re-selects the active page of the active bill editor and deactivates and reactivates the part
// that page created; any missing link ends it quietly.
void RefreshBillEditor();
