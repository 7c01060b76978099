// Out-of-line destructors and defaults of the service and resource-input interfaces.
#include "orvane/CString.h"
#include "vendrel/services/IMainModuleService.h"
#include "vendrel/services/IProjectIdMgrService.h"
#include "vendrel/services/IResourceInputPart.h"
#include "vendrel/services/IResourceInputService.h"
#include "vendrel/services/ISoftwareListener.h"
#include "vendrel/services/ISoftwareListenerService.h"

namespace Bill_Rcp::Service_Rcp {

// Supplies the destructors of the service interfaces and neutral bodies for the listener and
// input-part calls. The defaults ignore their arguments and keep no state: they do nothing, or
// answer false or 0. A class that derives from these interfaces therefore has to write only the
// calls it cares about.
void ISoftwareListener::OnSoftwareNotify(int, void*) {}
void ISoftwareListener::OnSoftwareEvent(const CString&, void*) {}
bool ISoftwareListener::IsSupported(const CString&, void*) {
    return false;
}

ISoftwareListenerService::~ISoftwareListenerService() = default;
IMainModuleService::~IMainModuleService() = default;

} // namespace Bill_Rcp::Service_Rcp

IProjectIdMgrService::~IProjectIdMgrService() = default;
IResourceInputService::~IResourceInputService() = default;

namespace ResControler {

// A derived part's destructor calls this one, so it needs a definition even where an interface
// declares it pure.
IResourceInputPart::~IResourceInputPart() = default;
void IResourceInputPart::SetShowSearch(bool) {}
void IResourceInputPart::SetSingleSel(bool) {}
bool IResourceInputPart::Search(const CString&) {
    return false;
}
// Zero makes a caller that loops up to the count do nothing for a part that keeps this default.
int IResourceInputPart::GetSelectedCount() {
    return 0;
}
void IResourceInputPart::OnActivate() {}
void IResourceInputPart::OnDeactivate() {}
void IResourceInputPart::SetDlgTitle(const CString&) {}
void IResourceInputPart::SetInputButtonText(const CString&) {}
void IResourceInputPart::SetBeModel(bool) {}
void IResourceInputPart::SetFocus() {}
void IResourceInputPart::OnEditorActivated() {}
void IResourceInputPart::OnEditorDeactivated() {}
void IResourceInputPart::OnNodeLocated() {}
void IResourceInputPart::SaveState() {}
void IResourceInputPart::RestoreState() {}

} // namespace ResControler
