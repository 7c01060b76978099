// The resource-input target: one document, one undoable step.
#include "refhost/vendrel/services/CResourceInputTarget.h"

#include "refhost/vendrel/services/CResourceEntryCommand.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "vendrel/workbench/IBillEditorPart.h"

#include <memory>

namespace refhost::services {

namespace {
// Turns one document into one undoable step: the command enters the records into the editor's
// current bill item, and only a command that succeeded reaches the history.
constexpr int kModeEnterIntoBillItem = 1;
constexpr const wchar_t* kEntryTitle = L"资源录入";
} // namespace

CResourceInputTarget::CResourceInputTarget(CSoftwareListenerService& service,
                                           rcp::Interface::IBillEditorPart& editor)
    : m_service(service), m_editor(editor) {}

bool CResourceInputTarget::InputResources(int mode, const CString& text) {
    ZjQdProjectLib::IItemBillNode* item = m_editor.GetCurrentBillItem();
    if (mode != kModeEnterIntoBillItem || !item) {
        return false;
    }
    auto command = std::make_unique<CResourceEntryCommand>(m_service, item, text);
    if (!command->Enter()) {
        return false;
    }
    // Record and not Run, because Enter has already done the work and Run would execute it a
    // second time. The history is that of the editor's own project, which need not be the active
    // one.
    m_service.GetHistory(m_editor.GetBillProject()).Record(std::move(command), kEntryTitle, false);
    m_editor.UpdateState(false);
    return true;
}

} // namespace refhost::services
