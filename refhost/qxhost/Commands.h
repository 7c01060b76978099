// The commands of qxhost: one entry each, with its help and the options it reads.
#pragma once

#include <functional>
#include <span>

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

} // namespace refhost::qxhost
