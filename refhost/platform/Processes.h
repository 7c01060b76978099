// Starting another program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace refhost::platform {

// The program's arguments in UTF-8: on Windows from the wide command line, not from the argv
// the code page has narrowed.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// An environment variable's value in UTF-8; nothing when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

// Sets an environment variable (UTF-8), keeping a value already there unless `replace`.
void SetEnvironmentValue(const char* name, const std::string& value, bool replace);

// Standard output and error carry exactly the bytes written: on Windows no CRLF for LF (text
// mode) and UTF-8 shown as such on a console.
void UseExactStandardStreams();

// Runs the program (looked up on the search path) with the arguments, its output and errors
// discarded, and waits for it. Returns its exit status, or -1 when it could not be started.
int RunDiscardingOutput(const std::vector<std::string>& words);

// The exit status in what std::system returns; -1 when the command did not end by itself.
int ExitStatusOfSystem(int raw);

// Whether the program runs with the rights of the system's administrator (root on POSIX).
bool RunsAsAdministrator();

} // namespace refhost::platform
