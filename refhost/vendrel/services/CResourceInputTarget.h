// A bill editor's resource-input target: enters documents into its current bill item.
#pragma once

#include "vendrel/workbench/IResourceInputArea.h"

namespace rcp::Interface {
class IBillEditorPart;
}

namespace refhost::services {

class CSoftwareListenerService;

class CResourceInputTarget : public ResControler::IResourceInputTarget {
public:
    // Both outlive the target (the editor owns it).
    CResourceInputTarget(CSoftwareListenerService& service,
                         rcp::Interface::IBillEditorPart& editor);

    // Records the entry as one step of the editor's project history that can be undone but not
    // redone. Any mode other than 1 is refused.
    bool InputResources(int mode, const CString& text) override;

private:
    CSoftwareListenerService& m_service;
    rcp::Interface::IBillEditorPart& m_editor;
};

} // namespace refhost::services
