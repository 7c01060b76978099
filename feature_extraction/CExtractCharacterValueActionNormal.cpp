// The extraction action.
#include "CExtractCharacterValueActionNormal.h"

#include "vendrel/workbench/IEditorCommand.h"
#include "vendrel/workbench/IPartService.h"
#include "vendrel/workbench/IViewCreatorEditorPart.h"
#include "vendrel/workbench/IWorkbenchPart.h"
#include "vendrel/workbench/MultiPageEditorPart.h"

using rcp::Interface::IActionObserverManager;
using rcp::Interface::IEditorCommand;
using rcp::Interface::IWorkbenchPart;

namespace {

// Editor command 32788 (0x8014): feature value extraction.
constexpr int kExtractCommandId = 32788;
constexpr int kCommandGroup = 0;

} // namespace

CExtractCharacterValueActionNormal::CExtractCharacterValueActionNormal() = default;

CExtractCharacterValueActionNormal::~CExtractCharacterValueActionNormal() = default;

void CExtractCharacterValueActionNormal::run() {
    if (m_commandTarget != nullptr) {
        m_commandTarget->ExecuteCommand(kCommandGroup, kExtractCommandId);
    }
}

void CExtractCharacterValueActionNormal::partActivated(IWorkbenchPart* part) {
    // Disabled first, because update() below runs only for a target that accepts observers; with
    // any other part the action stays disabled.
    setEnabled(false);
    m_activatedPart = part;
    // For a multi-page editor the part that counts is its active inner one. If that is null, the
    // casts below yield null too, and no target is set.
    if (auto* editor = dynamic_cast<rcp::application::MultiPageEditorPart*>(part)) {
        part = editor->getPartService()->getActivePart();
    }
    m_resolvedPart = part;
    m_targetPart = part;
    if (auto* creator = dynamic_cast<rcp::Interface::IViewCreatorEditorPart*>(part)) {
        m_targetPart = creator->GetCreatedEditorPart();
    }
    m_commandTarget = dynamic_cast<IEditorCommand*>(m_targetPart);
    m_observing = false;
    if (auto* manager = dynamic_cast<IActionObserverManager*>(m_commandTarget)) {
        manager->AddActionObserver(this);
        m_observing = true;
        // Reads the state at once, since registering says nothing about the present availability.
        update();
    }
}

void CExtractCharacterValueActionNormal::partDeactivated(IWorkbenchPart*) {
    if (auto* manager = dynamic_cast<IActionObserverManager*>(m_commandTarget)) {
        manager->RemoveActionObserver(this);
        // Cleared so that a later DropTarget does not remove the observer a second time.
        m_observing = false;
    }
}

void CExtractCharacterValueActionNormal::partClosed(IWorkbenchPart* part) {
    CGlobalActionBase::partClosed(part);
    // A match with any of the three parts is enough. When an inner page of a multi-page editor
    // closes, for example, it equals m_resolvedPart but not m_activatedPart, and the target must
    // still go.
    if (m_commandTarget != nullptr && part != nullptr &&
        (part == m_activatedPart || part == m_resolvedPart || part == m_targetPart)) {
        DropTarget();
    }
}

void CExtractCharacterValueActionNormal::DropTarget() {
    // Removal goes through m_commandTarget, so it has to come before the pointers are cleared.
    if (m_observing) {
        if (auto* manager = dynamic_cast<IActionObserverManager*>(m_commandTarget)) {
            manager->RemoveActionObserver(this);
        }
    }
    m_observing = false;
    m_commandTarget = nullptr;
    m_activatedPart = nullptr;
    m_resolvedPart = nullptr;
    m_targetPart = nullptr;
    setEnabled(false);
}

void CExtractCharacterValueActionNormal::dispose() {
    CGlobalActionBase::dispose();
}

void CExtractCharacterValueActionNormal::update() {
    if (m_commandTarget == nullptr) {
        setEnabled(false);
        return;
    }
    // Starting at 0 keeps the action disabled unless the query reports a nonzero state.
    int state = 0;
    m_commandTarget->QueryCommandState(kCommandGroup, kExtractCommandId, state);
    setEnabled(state != 0);
}
