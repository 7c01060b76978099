// Hooks between the widgets and the interaction module inside libvendrel.
#pragma once

#include "vendrel/swt/WinApi.h"

namespace rcp::application {
class Window;
} // namespace rcp::application

namespace rcp::swt::widgets {
class Widget;
} // namespace rcp::swt::widgets

namespace rcp::swt::refhost {

// Hands an open modal window to the driver and returns once it is closed.
void RunModal(rcp::application::Window& window);
// The widget handle registry.
HWND RegisterWidget(widgets::Widget* widget);
void UnregisterWidget(HWND handle);
// The icon registry behind GetIconName.
HICON RegisterIcon(const wchar_t* name);
// The cancel answer of a message box type: IDCANCEL, else IDNO, else IDOK.
int CancelAnswer(UINT type);

} // namespace rcp::swt::refhost
