// Listener interfaces of the toolkit.
#include "vendrel/swt/event/AtlListCtrlListener.h"
#include "vendrel/swt/event/SelectionListener.h"

namespace rcp::swt::event {

// Defines the destructors of the listener interfaces and gives widgetDefaultSelected an empty
// body, so handling that event is optional.
SelectionListener::~SelectionListener() = default;
void SelectionListener::widgetDefaultSelected(SelectionEvent&) {}
AtlListCtrlListener::~AtlListCtrlListener() = default;
AtlListCtrlModifyListener::~AtlListCtrlModifyListener() = default;

} // namespace rcp::swt::event
