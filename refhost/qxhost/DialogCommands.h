// The commands an open modal dialog takes: click, type, check, select, tick, untick, tab,
// cell, show, close, echo, help.
#pragma once

#include "CommandTable.h"

namespace rcp::application {
class Window;
}

namespace refhost::qxhost {

class CHostSession;

struct CDialogContext {
    CHostSession& session;
    rcp::application::Window& window;
};

std::span<const CCommandEntry<CDialogContext>> DialogCommands();

// The window as text: its title and its visible controls.
std::string DialogPicture(const rcp::application::Window& window);

} // namespace refhost::qxhost
