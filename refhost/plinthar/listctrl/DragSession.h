// What the drag loop needs from the widget toolkit: live windows, parents, and the
// interaction driver's choice of the window to drop on.
#pragma once

#include "plinthar/listctrl/CDragDrop.h"

namespace plinthar::listctrl {

bool IsLiveWindow(HWND window);
// 0 for a top-level window or an unknown handle.
HWND GetParentWindow(HWND window);
// Asks the interaction driver where the drag of this data is dropped; 0 cancels it.
HWND ChooseDropWindow(IDataObject* data);
// The name a clipboard format was registered under, empty for an unknown number.
CString GetClipboardFormatName(unsigned int format);

// The drag in progress, while CDragDrop::DoDragDrop runs (null otherwise).
struct DragSession {
    HWND source = 0;
    const CDragImage* image = nullptr;
};
const DragSession* GetCurrentDrag();

} // namespace plinthar::listctrl
