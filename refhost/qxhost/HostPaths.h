// Where qxhost finds the plug-in, the assistant-data directory, the installed plug-ins, the
// samples and the host log.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace refhost::qxhost {

// The folder of the running program.
std::filesystem::path ProgramDirectory();

// The plug-in library built beside the program.
std::filesystem::path DefaultPluginLibrary();

// The examples/ folder of the source tree the program was built from.
std::filesystem::path ExamplesDirectory();

// Applies the directories: the option when given, else the environment (QXHOST_ASSIST_DIR,
// QXHOST_PLUGINS_DIR), else the bundled examples/assist/ and a plugins/ folder beside the
// program (which may be absent).
void ApplyHostDirectories(const std::string& assistDir, const std::string& pluginsDir);

// The folder --log-dir chose for host.log; empty when none was chosen.
void ChooseLogDirectory(const std::string& folder);
const std::string& ChosenLogDirectory();

// Sends the host log to the chosen folder, else to a fresh temporary folder removed when the
// object goes.
class CLogFolder {
public:
    CLogFolder();
    ~CLogFolder();
    CLogFolder(const CLogFolder&) = delete;
    CLogFolder& operator=(const CLogFolder&) = delete;

private:
    std::filesystem::path m_temporary;
};

} // namespace refhost::qxhost
