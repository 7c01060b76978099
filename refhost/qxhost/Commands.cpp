// The command table of qxhost.
#include "Commands.h"

namespace refhost::qxhost {

namespace {

// Lists the program's commands in one constant table, pairing each name and its help with the
// function that defines it. That function adds the options to the command's sub-application and
// returns a callable; running the callable later does the work and gives the exit status.
const CCommand kCommands[] = {
    {"plugin-info",
     "Load a plug-in library through the bundle loader and print its manifest (bundle, action "
     "sets, tab panels, client editors), then create one object per factory key. LIBRARY "
     "defaults to the plug-in built beside qxhost.",
     &DefinePluginInfo},
    {"open",
     "Load the plug-in, open the bill project BILL in a bill editor and start the interactive "
     "shell, or run a script (--script). Takes --assist-dir, --plugins-dir and --log-dir too.",
     &DefineOpen},
    {"demo",
     "Copy the samples to a fresh work folder and run the narrated demonstration script on "
     "them, then reopen the saved files to show what persisted.",
     &DefineDemo},
    {"report",
     "The carry-over report of the bill project BILL and its linked estimate as saved: "
     "quantities per discipline tab, apportioning, features and where the two files disagree; "
     "as text, JSON (--json), an HTML page (--html) and CSV files (--csv).",
     &DefineReport},
    {"serve",
     "Open the bill project BILL as `open` does and show the workbench in a browser on this "
     "machine: the printed URL (127.0.0.1, with a token) shows the windows, takes clicks and "
     "records them as a script.",
     &DefineServe},
};

} // namespace

// The span views a static array, so it stays valid for the whole run, and its length follows the
// table when an entry is added.
std::span<const CCommand> Commands() {
    return kCommands;
}

} // namespace refhost::qxhost
