// Starting another program.
#pragma once

#include <string>
#include <vector>

namespace refhost::platform {

// Runs the program (looked up on the search path) with the arguments, its output and errors
// discarded, and waits for it. Returns its exit status, or -1 when it could not be started.
int RunDiscardingOutput(const std::vector<std::string>& words);

// Whether the program runs with the rights of the system's administrator (root on POSIX).
bool RunsAsAdministrator();

} // namespace refhost::platform
