// qxhost: the reference host program; the commands come from one table.
#include "CommandError.h"
#include "CommandTable.h"
#include "Commands.h"
#include "HostPaths.h"
#include "JsonOutput.h"
#include "refhost/model/CProjectLock.h"
#include "refhost/platform/Processes.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

using refhost::qxhost::CCommandError;

// The first word that is neither an option nor an option's value: the command the user meant.
std::string CommandWord(const CLI::App& app, int argc, char** argv) {
    // Starts at 1 to pass over the program name. For `--log-dir out list`, the value `out` is
    // skipped together with its option and `list` is returned.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (!word.starts_with("-")) {
            return word;
        }
        const CLI::Option* option = app.get_option_no_throw(word);
        // A flag such as `--json` expects no value, so the word after it is still looked at. In
        // `--log-dir=out` the value is part of the same word, so nothing more is skipped.
        if (option && option->get_expected_min() > 0 && word.find('=') == std::string::npos) {
            ++i;
        }
    }
    return {};
}

// The first option before any command that the program does not know; empty when none.
std::string UnknownOption(const CLI::App& app, int argc, char** argv) {
    // Stops at the first word without a dash, so options written after the command are not judged
    // here.
    for (int i = 1; i < argc && std::string_view(argv[i]).starts_with("-"); ++i) {
        const std::string word = argv[i];
        // Only the part before `=` is looked up, so `--log-dir=out` is found as `--log-dir`.
        const CLI::Option* option = app.get_option_no_throw(word.substr(0, word.find('=')));
        if (!option) {
            return word;
        }
        if (option->get_expected_min() > 0 && word.find('=') == std::string::npos) {
            ++i;
        }
    }
    return {};
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const auto& command : refhost::qxhost::Commands()) {
        names.emplace_back(command.name);
    }
    return names;
}

// The parser's complaint as one line, naming the command the user meant when it is unknown.
std::string UsageMessage(const CLI::App& app, const CLI::ParseError& error, int argc, char** argv) {
    const std::vector<std::string> names = CommandNames();
    const std::string word = CommandWord(app, argc, argv);
    // The order of these checks decides the message: an unknown option first, then a missing
    // command, then an unknown one, and the parser's own text last. The first two apply only while
    // no subcommand has been recognised, as the parser may have failed later, inside a command's
    // own arguments.
    if (const std::string option = UnknownOption(app, argc, argv);
        !option.empty() && app.get_subcommands().empty()) {
        return "The following argument was not expected: " + option + " (see `qxhost --help`)";
    }
    if (word.empty() && app.get_subcommands().empty()) {
        std::string list;
        for (const std::string& name : names) {
            list += (list.empty() ? "" : ", ") + name;
        }
        return "a command is required: " + list + " (see `qxhost --help`)";
    }
    if (!word.empty() && std::find(names.begin(), names.end(), word) == names.end()) {
        // An empty result means no name is close enough to suggest, and the message points to the
        // help instead.
        const std::string nearest = refhost::qxhost::NearestName(word, names);
        return "unknown command \"" + word + "\"" +
               (nearest.empty() ? "; `qxhost --help` lists them"
                                : "; did you mean `" + nearest + "`?");
    }
    return refhost::qxhost::OneLine(error.what()) + " (see `qxhost --help`)";
}

// What each option's value is, in the help and the manual page.
constexpr std::pair<std::string_view, const char*> kPlaceholders[] = {
    {"--assist-dir", "DIR"},    {"--plugins-dir", "DIR"}, {"--log-dir", "DIR"}, {"--keep", "DIR"},
    {"--pictures", "DIR"},      {"--csv", "DIR"},         {"BILL", "FILE"},     {"LIBRARY", "FILE"},
    {"--script", "FILE"},       {"--plugin", "FILE"},     {"--html", "FILE"},   {"--port", "N"},
    {"--gone-after", "SECONDS"}};

void NamePlaceholders(CLI::App& app) {
    for (CLI::Option* option : app.get_options()) {
        for (const auto& [name, placeholder] : kPlaceholders) {
            if (option->get_name() == name) {
                option->type_name(placeholder);
            }
        }
    }
    for (CLI::App* sub : app.get_subcommands({})) {
        NamePlaceholders(*sub);
    }
}

int Run(int argc, char** argv) {
    CLI::App app{"qxhost: the reference host of the QxBillGsQuantityInput plug-in.", "qxhost"};
    // Options are written one way on every system: on Windows, a path such as /data/x.tqd9
    // would otherwise be taken for an option.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string("qxhost ") + QX_VERSION);
    std::string assistDir;
    std::string pluginsDir;
    app.add_option(
        "--assist-dir", assistDir,
        "Assistant-data directory (else QXHOST_ASSIST_DIR, else $XDG_CONFIG_HOME/qxhost/assist, "
        "made from the bundled examples/assist/ on first use)");
    app.add_option("--plugins-dir", pluginsDir,
                   "Directory of installed sibling plug-ins (else QXHOST_PLUGINS_DIR, else "
                   "plugins/ beside qxhost)");
    std::string logDir;
    app.add_option("--log-dir", logDir,
                   "Folder for the host log host.log (default: a temporary folder of the run)");
    bool takeLock = false;
    app.add_flag("--take-lock", takeLock,
                 "Open a project whose lock file names another host, taking the lock over (when "
                 "the program there no longer runs)");
    bool json = false;
    app.add_flag("--json", json,
                 "Print tree, list, components, features, messages and report as JSON Lines on "
                 "standard output, everything else on standard error");
    app.require_subcommand(1);

    std::function<int()> run;
    for (const auto& command : refhost::qxhost::Commands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.help);
        auto runner = command.define(*sub);
        sub->callback([&run, runner] { run = runner; });
    }
    NamePlaceholders(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return app.exit(done);
    } catch (const CLI::ParseError& error) {
        // Wrong usage is status 2, whatever the parser's own code.
        std::cerr << "qxhost: " << UsageMessage(app, error, argc, argv) << '\n';
        return refhost::qxhost::kExitUsage;
    }
    try {
        refhost::qxhost::ApplyHostDirectories(assistDir, pluginsDir);
        refhost::qxhost::ChooseLogDirectory(logDir);
    } catch (const CCommandError& error) {
        std::cerr << "qxhost: " << error.what() << '\n';
        return error.Status();
    }
    refhost::qxhost::ChooseJsonOutput(json);
    refhost::model::CProjectLock::TakeForeignLocks(takeLock);
    return run ? run() : refhost::qxhost::kExitFailed;
}

} // namespace

int main(int argc, char** argv) {
    refhost::platform::UseExactStandardStreams();
    std::vector<std::string> words = refhost::platform::ProgramArguments(argc, argv);
    std::vector<char*> utf8;
    for (std::string& word : words) {
        utf8.push_back(word.data());
    }
    utf8.push_back(nullptr);
    // Whatever escapes a command is reported in one line; nothing is left half done silently.
    try {
        return Run(static_cast<int>(words.size()), utf8.data());
    } catch (const std::exception& error) {
        std::cerr << "qxhost: " << refhost::qxhost::OneLine(error.what()) << '\n';
    } catch (...) {
        std::cerr << "qxhost: an unexpected failure\n";
    }
    return refhost::qxhost::kExitFailed;
}
