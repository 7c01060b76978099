// A plain-text picture of a window: its title, then its visible controls in reading order.
#pragma once

#include "orvane/CString.h"

#include <vector>

namespace rcp::application {
class Window;
} // namespace rcp::application

namespace rcp::swt::widgets {
class Control;
} // namespace rcp::swt::widgets

namespace rcp::swt::refhost {

// One line per visible control, indented by nesting, children ordered top to bottom then left
// to right: kind, #id when set, the text in quotes, then the state (disabled, checked,
// colours, focus, ...), then the control's own detail lines (lists render their table).
CString RenderControl(const widgets::Control& control);
// "Window \"title\" (width x height)" and the contents.
CString RenderWindow(const rcp::application::Window& window);
// Reading order: lines top to bottom, a line's controls left to right. A control is on the line
// of the line's first control when their tops differ by less than half the smaller height, so a
// tall frame does not swallow the rows inside it.
std::vector<widgets::Control*> ReadingOrder(const std::vector<widgets::Control*>& controls);

} // namespace rcp::swt::refhost
