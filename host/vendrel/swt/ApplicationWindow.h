// The base of the host's own windows and of title dialogs; a Window with nothing added yet.
#pragma once

#include "vendrel/swt/Window.h"

namespace rcp::application {

class ApplicationWindow : public Window {
public:
    explicit ApplicationWindow(swt::widgets::Shell* parentShell);
    ~ApplicationWindow() override;
};

} // namespace rcp::application
