// Where qxhost finds the plug-in, the assistant-data directory and the installed plug-ins.
#pragma once

#include <filesystem>
#include <string>

namespace refhost::qxhost {

// The folder of the running program.
std::filesystem::path ProgramDirectory();

// The plug-in library built beside the program.
std::filesystem::path DefaultPluginLibrary();

// Applies the directories: the option when given, else the environment (QXHOST_ASSIST_DIR,
// QXHOST_PLUGINS_DIR), else the bundled examples/assist/ and a plugins/ folder beside the
// program (which may be absent).
void ApplyHostDirectories(const std::string& assistDir, const std::string& pluginsDir);

} // namespace refhost::qxhost
