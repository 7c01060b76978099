// The page's editors, as the workbench holds them.
#include "refhost/vendrel/workbench/CWorkbenchWindow.h"

#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"

namespace refhost::workbench {

// Answers the page's editor queries from the workbench's own list of open editors. The active
// editor is found there by pointer identity, so the caller gets the list's shared_ptr, or null
// when no entry matches.
std::shared_ptr<rcp::Interface::IEditorPart> CWorkbenchPage::getActiveEditor() {
    CBillEditor* active = m_workbench.GetActiveBillEditor();
    for (const auto& editor : m_workbench.GetOpenEditors()) {
        if (editor.get() == active) {
            return editor;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<rcp::Interface::IEditorPart>> CWorkbenchPage::getEditors() {
    return m_workbench.GetOpenEditors();
}

} // namespace refhost::workbench
