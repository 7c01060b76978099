// The drag loop's view of the widget toolkit: the handle registry and the interaction driver.
#include "refhost/plinthar/listctrl/DragSession.h"

#include "plinthar/listctrl/CDataObject.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "vendrel/swt/widgets/Composite.h"

namespace plinthar::listctrl {

// Answers the drag loop's questions through the widget toolkit's handle registry and interaction
// driver. ChooseDropWindow combines the current session's source with the names of the offered
// formats into one request.
bool IsLiveWindow(HWND window) {
    return rcp::swt::refhost::FindWidgetByHandle(window) != nullptr;
}

HWND GetParentWindow(HWND window) {
    // A widget that is not a Control gives null here and is treated as having no parent.
    const auto* control =
        dynamic_cast<rcp::swt::widgets::Control*>(rcp::swt::refhost::FindWidgetByHandle(window));
    const rcp::swt::widgets::Composite* parent = control ? control->getParent() : nullptr;
    return parent ? parent->getHandle() : 0;
}

HWND ChooseDropWindow(IDataObject* data) {
    rcp::swt::refhost::DragRequest request;
    const DragSession* session = GetCurrentDrag();
    request.source = session ? session->source : 0;
    // Only a CDataObject can list its formats; for other data the request goes out with an empty
    // list.
    if (const auto* offered = dynamic_cast<const CDataObject*>(data)) {
        for (CLIPFORMAT format : offered->GetFormats()) {
            request.formats.push_back(GetClipboardFormatName(format));
        }
    }
    return rcp::swt::refhost::RunDrag(request);
}

} // namespace plinthar::listctrl
