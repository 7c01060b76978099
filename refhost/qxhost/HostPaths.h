// Where qxhost finds the plug-in, the assistant-data directory, the installed plug-ins, the
// samples and the host log.
#pragma once

#include "refhost/orvane/FileChecks.h"

#include <filesystem>
#include <memory>
#include <string>

namespace refhost::qxhost {

// Why a path cannot be read as a file (the foundation's reading), empty when it can.
using orvane::commkit::WhyNotAFile;

// The folder of the running program.
std::filesystem::path ProgramDirectory();

// The plug-in library: beside the program in the build folder, else in the installed library
// folder (lib/qxhost/ beside bin/).
std::filesystem::path DefaultPluginLibrary();

// The bundled samples, found relative to the program (share/qxhost/examples beside bin/), so an
// installed tree can be moved.
std::filesystem::path ExamplesDirectory();

// Applies the directories: the option when given, else the environment (QXHOST_ASSIST_DIR,
// QXHOST_PLUGINS_DIR), else the bundled examples/assist/ and a plugins/ folder beside the
// program (which may be absent).
void ApplyHostDirectories(const std::string& assistDir, const std::string& pluginsDir);
// The assistant-data directory the option or the environment named; empty for the bundled one.
const std::string& ChosenAssistDirectory();

// A session that writes settings back (open, serve) without a chosen assistant-data folder works
// on the user's copy, $XDG_CONFIG_HOME/qxhost/assist (else ~/.config/qxhost/assist), made from
// the bundled one the first time (the host log says so); the bundled folder is never written.
// Where no copy can be made, the bundled one stays in use.
void UseWritableAssistCopy();

// Writes a host-log line for an assistant-data folder that does not exist, else for each file
// of it the plug-in reads later (apportioning, extraction) that is missing; the plug-in names a
// missing quantity-list file itself when its panels are made.
void LogMissingAssistantData();

// The folder --log-dir chose for host.log (made absolute, and made when missing); empty when
// none was chosen. Throws a usage CCommandError when the name is a file, a CCommandError when
// the folder cannot be made.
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

// A host message's paths with this system's separator: the plug-in builds its paths with `\`
// (as the desktop does); on a system whose separator is `/` they are said with that one. Files
// (the host log) keep what was written.
std::string WithPlatformSeparators(std::string text);

} // namespace refhost::qxhost
