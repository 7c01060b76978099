// qxhost: the reference host program; the commands come from one table.
#include "Commands.h"
#include "HostPaths.h"
#include "JsonOutput.h"

#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"qxhost: the reference host of the QxBillGsQuantityInput plug-in."};
    std::string assistDir;
    std::string pluginsDir;
    app.add_option("--assist-dir", assistDir,
                   "Assistant-data directory (else QXHOST_ASSIST_DIR, else the bundled "
                   "examples/assist/)");
    app.add_option("--plugins-dir", pluginsDir,
                   "Directory of installed sibling plug-ins (else QXHOST_PLUGINS_DIR, else "
                   "plugins/ beside qxhost)");
    std::string logDir;
    app.add_option("--log-dir", logDir,
                   "Folder for the host log host.log (default: a temporary folder of the run)");
    bool json = false;
    app.add_flag("--json", json,
                 "Print tree, list, components, features and messages as JSON for scripts");
    app.require_subcommand(1);

    std::function<int()> run;
    for (const auto& command : refhost::qxhost::Commands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.help);
        auto runner = command.define(*sub);
        sub->callback([&run, runner] { run = runner; });
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Wrong usage is status 2, whatever the parser's own code.
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }
    refhost::qxhost::ApplyHostDirectories(assistDir, pluginsDir);
    refhost::qxhost::ChooseLogDirectory(logDir);
    refhost::qxhost::ChooseJsonOutput(json);
    return run ? run() : 1;
}
