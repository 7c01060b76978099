// SVG pictures of windows and dialogs drawn from the toolkit's own state.
#pragma once

#include "orvane/CString.h"

#include <string>

namespace rcp::application {
class Window;
} // namespace rcp::application

namespace rcp::swt::widgets {
class Shell;
} // namespace rcp::swt::widgets

namespace refhost::svg {

// The frame with its title bar around the client area, then every visible control in creation
// order (the order they paint in), nested as they are. Each control is an <svg> element at its
// bounds (x, y, width, height relative to its parent, as getBounds gives them) with
// id "hwnd-<handle>", data-handle, data-kind, data-control-id (when the control has an id),
// data-text, data-state (the text rendering's state words), data-foreground / data-background
// (as #RRGGBB, when set), data-enabled="false" and data-focus="true" when so. UTF-8.
std::string RenderWindowSvg(const rcp::swt::widgets::Shell& shell);
// A window not created yet is a picture saying so.
std::string RenderWindowSvg(const rcp::application::Window& window);

// Writes the picture so that the file holds either all of it or what it held before. False,
// with the reason in `error`, when it cannot be written.
bool SaveWindowSvg(const rcp::swt::widgets::Shell& shell, const CString& path,
                   CString* error = nullptr);
bool SaveWindowSvg(const rcp::application::Window& window, const CString& path,
                   CString* error = nullptr);

} // namespace refhost::svg
