// The part tracking of global actions.
#include "CGlobalActionBase.h"

#include "orvane/CString.h"
#include "vendrel/workbench/IEditorPart.h"
#include "vendrel/workbench/IPartListener.h"
#include "vendrel/workbench/IPartService.h"
#include "vendrel/workbench/IQxEditorPart.h"
#include "vendrel/workbench/IViewCreatorEditorPart.h"
#include "vendrel/workbench/IWorkbenchPage.h"
#include "vendrel/workbench/IWorkbenchWindow.h"
#include "vendrel/workbench/MultiPageEditorPart.h"

using rcp::Interface::IPartService;
using rcp::Interface::IWorkbenchPart;

namespace {

// Keeps one part listener attached to the multi-page editors of a window's active page and to the
// part services inside their view-creating pages. init attaches to what is already open,
// partOpened picks up later editors, and dispose walks the page again to detach. All three go
// through the member Track, which ends in this free function; a null service is skipped here, so
// callers pass on whatever they were given. The listener is shared state, made on first use.
void Track(IPartService* service, const std::shared_ptr<rcp::Interface::IPartListener>& listener,
           bool attach) {
    if (service == nullptr) {
        return;
    }
    if (attach) {
        service->addPartListener(listener);
    } else {
        service->removePartListener(listener);
    }
}

} // namespace

CGlobalActionBase::CGlobalActionBase()
    : PartEventAction(CString(), rcp::Interface::IAction::AS_PUSH_BUTTON) {
    setEnabled(false);
}

CGlobalActionBase::~CGlobalActionBase() = default;

std::shared_ptr<rcp::Interface::IPartListener> CGlobalActionBase::PartListener() {
    // Created once and kept, so removal hands over the same object that was added.
    if (!m_partListener) {
        m_partListener = getPartListener();
    }
    return m_partListener;
}

void CGlobalActionBase::Track(IWorkbenchPart* part, bool attach) {
    auto* editor = dynamic_cast<rcp::application::MultiPageEditorPart*>(part);
    if (editor == nullptr) {
        return;
    }
    // Inside the class, plain Track means the member; the leading :: reaches the free function.
    const auto listener = PartListener();
    ::Track(editor->getPartService(), listener, attach);
    for (int i = 0; i < editor->GetPageCount(); ++i) {
        IWorkbenchPart* page = editor->GetPageAt(i);
        auto* qxPage = dynamic_cast<rcp::Interface::IQxEditorPart*>(page);
        if (dynamic_cast<rcp::Interface::IViewCreatorEditorPart*>(page) != nullptr &&
            qxPage != nullptr) {
            ::Track(qxPage->GetInnerPartService(), listener, attach);
        }
    }
}

void CGlobalActionBase::TrackPageEditors(bool attach) {
    rcp::Interface::IWorkbenchWindow* window = GetWorkWindow();
    rcp::Interface::IWorkbenchPage* page = window != nullptr ? window->getActivePage() : nullptr;
    if (page == nullptr) {
        return;
    }
    if (!m_trackAllEditors) {
        Track(page->getActiveEditor().get(), attach);
        return;
    }
    for (const auto& editor : page->getEditors()) {
        Track(editor.get(), attach);
    }
}

void CGlobalActionBase::init(rcp::Interface::IWorkbenchWindow* window) {
    PartEventAction::init(window);
    TrackPageEditors(true);
}

void CGlobalActionBase::dispose() {
    // Detaching needs the cached listener, so the reset comes last; resetting first would make
    // PartListener ask for another one.
    TrackPageEditors(false);
    PartEventAction::dispose();
    m_partListener.reset();
}

void CGlobalActionBase::partOpened(IWorkbenchPart* part) {
    PartEventAction::partOpened(part);
    Track(part, true);
}
