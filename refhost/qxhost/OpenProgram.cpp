// qxhost open: the plug-in loaded, a bill project open, then the shell or a script.
#include "CHostSession.h"
#include "CommandError.h"
#include "Commands.h"
#include "HostPaths.h"
#include "JsonOutput.h"
#include "LineSource.h"
#include "SessionRunner.h"
#include "refhost/platform/Interrupts.h"
#include "refhost/platform/Paths.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace refhost::qxhost {

int RunHost(const CHostOptions& options) {
    // At the terminal Ctrl-C stays a key of the line editor; a script ends on it as on SIGTERM.
    const bool shell = options.script.empty() && CTerminalSource::StandardInputIsTerminal();
    platform::CEndRequests endRequests(!shell);
    CLogFolder log;
    UseWritableAssistCopy();
    CHostSession session(NarrationStream(), std::cerr, std::cout);
    try {
        session.LoadPlugin(options.plugin.empty() ? DefaultPluginLibrary()
                                                  : platform::PathFromUtf8(options.plugin));
        session.OpenProject(options.bill);
        int status = 0;
        if (shell) {
            status = RunShell(session);
        } else {
            // Piped input is a script: it stops at its first failing line with that status.
            CScriptSource script(options.script.empty() ? CScriptSource::kStandardInput
                                                        : options.script);
            status = RunCommands(session, script);
        }
        session.Shutdown();
        return status;
    } catch (const CCommandError& error) {
        std::cerr << "qxhost: " << error.what() << '\n';
        return error.Status();
    } catch (const std::exception& error) {
        std::cerr << "qxhost: " << OneLine(error.what()) << '\n';
        return kExitFailed;
    }
}

std::function<int()> DefineOpen(CLI::App& command) {
    // CLI11 fills these fields during parsing, after this function has returned. The returned
    // function shares ownership, so it must be kept until then.
    auto options = std::make_shared<CHostOptions>();
    command.add_option("BILL", options->bill, "The bill project to open (.tqd9, .kqd9)")
        ->required();
    command.add_option("--script", options->script,
                       "Run the commands of this file (- for standard input) instead of the "
                       "interactive shell");
    command.add_option("--plugin", options->plugin,
                       "The plug-in library (default: the one beside qxhost)");
    command.fallthrough();
    return [options] { return RunHost(*options); };
}

} // namespace refhost::qxhost
