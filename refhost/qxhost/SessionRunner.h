// Runs command lines from a source through the shell's table until the source ends or `quit`.
#pragma once

namespace refhost::qxhost {

class CHostSession;
class ILineSource;

// A script stops at its first failing line ("FILE:LINE: message" on standard error) and gives
// that failure's status: 1 for a failed command, 2 for wrong usage, 3 for a dialog left open.
// At the terminal an error is shown and the next line read. Ending with unsaved changes is a
// failure unless the last command was `quit --discard`. A request to end (platform::EndRequest:
// SIGTERM, SIGHUP, SIGINT) ends it between two commands as the end of input would, with one line
// naming the signal and what is left unsaved, and 128 + the signal. Returns 0 otherwise.
int RunCommands(CHostSession& session, ILineSource& source);

// The interactive shell at the terminal (readline, a banner, errors shown and the next line
// read). Standard input that is no terminal is run as a script instead (see RunHost).
int RunShell(CHostSession& session);

} // namespace refhost::qxhost
