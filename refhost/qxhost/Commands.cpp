// The command table of qxhost.
#include "Commands.h"

namespace refhost::qxhost {

namespace {

const CCommand kCommands[] = {
    {"plugin-info",
     "Load a plug-in library through the bundle loader and print its manifest (bundle, action "
     "sets, tab panels, client editors), then create one object per factory key. LIBRARY "
     "defaults to the plug-in built beside qxhost.",
     &DefinePluginInfo},
};

} // namespace

std::span<const CCommand> Commands() {
    return kCommands;
}

} // namespace refhost::qxhost
