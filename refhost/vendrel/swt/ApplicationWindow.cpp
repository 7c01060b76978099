// The base of the host's own windows.
#include "vendrel/swt/ApplicationWindow.h"

namespace rcp::application {

ApplicationWindow::ApplicationWindow(swt::widgets::Shell* parentShell) : Window(parentShell) {}

ApplicationWindow::~ApplicationWindow() = default;

} // namespace rcp::application
