// The global action base: construction and the window hooks of the host action.
#include "CGlobalActionBase.h"

#include "orvane/CString.h"
#include "vendrel/workbench/IPartListener.h"

CGlobalActionBase::CGlobalActionBase()
    : PartEventAction(CString(), rcp::Interface::IAction::AS_PUSH_BUTTON) {
    setEnabled(false);
}

CGlobalActionBase::~CGlobalActionBase() = default;

void CGlobalActionBase::init(rcp::Interface::IWorkbenchWindow* window) {
    PartEventAction::init(window);
}

void CGlobalActionBase::dispose() {
    PartEventAction::dispose();
    m_partListener.reset();
}
