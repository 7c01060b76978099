// The commands of qxhost: one entry each, with its help and the options it reads.
#pragma once

#include <functional>
#include <span>
#include <string>

namespace CLI {
class App;
}

namespace refhost::qxhost {

// Adds the command's options to its sub-application and returns what runs it; the result of
// the run is the program's exit status.
using CommandDefinition = std::function<int()> (*)(CLI::App& command);

struct CCommand {
    const char* name;
    const char* help;
    CommandDefinition define;
};

std::span<const CCommand> Commands();

// The commands, each in its own file.
std::function<int()> DefinePluginInfo(CLI::App& command);
std::function<int()> DefineOpen(CLI::App& command);
std::function<int()> DefineDemo(CLI::App& command);
std::function<int()> DefineReport(CLI::App& command);
std::function<int()> DefineServe(CLI::App& command); // web/

// What `open` runs, and `demo` twice.
struct CHostOptions {
    std::string bill;
    std::string script;
    std::string plugin;
};
// The exit status of the session: 0, or that of its failure.
int RunHost(const CHostOptions& options);

} // namespace refhost::qxhost
