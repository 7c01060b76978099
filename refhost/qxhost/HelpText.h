// `help` wherever a line is read: the commands of the place (the shell, a dialog, a message box,
// the open-file dialog), and any command of any place explained by name.
#pragma once

#include "CommandTable.h"

#include <ostream>

namespace refhost::qxhost {

class CHostSession;

enum class CommandPlace { Shell, Dialog, MessageBox, OpenFile };

// Throws a usage CCommandError for a name no place knows (suggesting the nearest).
void PrintPlaceHelp(CommandPlace place, const Words& args, std::ostream& out);

// Runs a shell command that only reads (status, messages, features, …) where a dialog, a
// message box or the open-file dialog waits for its own line; false when words[0] is none.
bool RunReadingCommand(CHostSession& session, const Words& words);
// The names of those commands, for help and completion.
std::vector<std::string> ReadingCommandNames();

} // namespace refhost::qxhost
