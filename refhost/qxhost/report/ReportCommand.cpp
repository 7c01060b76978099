// `qxhost report BILL` and the shell's `report`: the carry-over report of the saved files, at
// the terminal, as JSON, as a page and as CSV files.
#include "../CHostSession.h"
#include "../Commands.h"
#include "../HostPaths.h"
#include "../JsonOutput.h"
#include "../ShellCommands.h"
#include "CCarryOverReport.h"
#include "ReportWriters.h"
#include "refhost/model/CBillProject.h"
#include "refhost/platform/Paths.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

namespace refhost::qxhost {

namespace {

constexpr char kUsage[] =
    "usage: report [--html FILE] [--csv DIR] [--xlsx FILE] [--json] [--strict]";

struct CReportOptions {
    std::string bill;
    std::string html;
    std::string csv;
    std::string xlsx;
    std::string plugin;
    bool json = false;
    bool strict = false;
};

// Where the report goes: its JSON document, its text for people, the notes of what was
// written, and how a path given is taken.
struct CReportOutput {
    std::function<void(const nlohmann::json&)> printJson;
    // May be the same stream as notes. Both are references, so the streams must outlive the call
    // to Deliver.
    std::ostream& text;
    std::ostream& notes;
    std::function<std::filesystem::path(const std::string&)> resolve;
};

// Writes what the options ask for. Throws a CCommandError when a file cannot be written or,
// with --strict, when the report has findings.
void Deliver(const CCarryOverReport& report, const CReportOptions& options,
             const CReportOutput& output) {
    const auto& resolve = output.resolve;
    std::ostream& notes = output.notes;
    if (options.json) {
        output.printJson(ReportJson(report));
    } else {
        WriteReportText(report, output.text);
    }
    if (!options.html.empty()) {
        const std::filesystem::path page = resolve(options.html);
        std::error_code error;
        if (page.has_parent_path()) {
            std::filesystem::create_directories(page.parent_path(), error);
        }
        if (error) {
            throw CCommandError("cannot write the page " + platform::Utf8FromPath(page) + ": " +
                                error.message());
        }
        std::ostringstream html;
        WriteReportHtml(report, html);
        WriteReportFile(page, html.str());
        notes << "wrote " << platform::Utf8FromPath(page) << '\n';
    }
    if (!options.csv.empty()) {
        const auto files = WriteReportCsv(report, resolve(options.csv));
        notes << "wrote " << files.size() << " CSV files to "
              << platform::Utf8FromPath(resolve(options.csv)) << '\n';
    }
    if (!options.xlsx.empty()) {
        const std::filesystem::path book = resolve(options.xlsx);
        std::error_code error;
        if (book.has_parent_path()) {
            std::filesystem::create_directories(book.parent_path(), error);
        }
        WriteReportXlsx(report, book);
        notes << "wrote " << platform::Utf8FromPath(book) << '\n';
    }
    if (options.strict && report.interruptedSave) {
        throw CCommandError("report: the files may be half saved: open the project first");
    }
    if (options.strict && report.HasFindings()) {
        throw CCommandError("report: inconsistencies: " + std::to_string(report.inconsistencies) +
                            ", possibly entered twice: " + std::to_string(report.possiblyTwice));
    }
}

CReportOptions ParseShellOptions(const Words& args) {
    CReportOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if ((arg == "--html" || arg == "--csv" || arg == "--xlsx") && i + 1 < args.size()) {
            (arg == "--html"  ? options.html
             : arg == "--csv" ? options.csv
                              : options.xlsx) = args[++i];
        } else {
            throw UsageError(kUsage);
        }
    }
    Words none;
    options.json = options.json || TakeJsonFlag(none);
    return options;
}

int RunReport(const CReportOptions& options) {
    try {
        std::string error;
        std::vector<std::unique_ptr<CBundle>> bundles;
        const std::filesystem::path library = options.plugin.empty()
                                                  ? DefaultPluginLibrary()
                                                  : platform::PathFromUtf8(options.plugin);
        auto bundle = CBundle::Load(library, &error);
        if (!bundle) {
            throw CCommandError("the plug-in does not load: " + error);
        }
        bundles.push_back(std::move(bundle));
        const CCarryOverReport report = CCarryOverReport::Build(options.bill, bundles);
        if (report.interruptedSave) {
            std::cerr << "qxhost: the last save of \"" << options.bill
                      << "\" was interrupted while it replaced its files; open the project to "
                         "finish or roll back that save (this report reads the files as they "
                         "are)\n";
        }
        const auto printJson = [](const nlohmann::json& document) {
            std::cout << document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << '\n';
        };
        const auto asGiven = [](const std::string& path) { return platform::PathFromUtf8(path); };
        Deliver(report, options,
                {printJson, std::cout, options.json ? std::cerr : std::cout, asGiven});
        return 0;
    } catch (const CCommandError& error) {
        std::cout.flush();
        std::cerr << "qxhost: " << error.what() << '\n';
        return error.Status();
    }
}

} // namespace

std::function<int()> DefineReport(CLI::App& command) {
    auto options = std::make_shared<CReportOptions>();
    command.add_option("BILL", options->bill, "The bill project (.tqd9, .kqd9), as saved")
        ->required();
    command.add_option("--html", options->html, "Write the report as one HTML page to FILE");
    command.add_option("--csv", options->csv, "Write one CSV file per table into DIR");
    command.add_option("--xlsx", options->xlsx,
                       "Write the report as a workbook to FILE, one sheet per table");
    command.add_flag("--json", options->json, "Print the report as one JSON document");
    command.add_flag("--strict", options->strict,
                     "Exit 1 when the bill and its estimate disagree or a row is possibly "
                     "entered twice");
    command.add_option("--plugin", options->plugin,
                       "The plug-in library whose tabs the report follows (default: the one "
                       "beside qxhost)");
    command.fallthrough();
    return [options] {
        CReportOptions run = *options;
        Words none;
        run.json = run.json || TakeJsonFlag(none);
        return RunReport(run);
    };
}

void ReportCommand(CHostSession& session, const Words& args) {
    const CReportOptions options = ParseShellOptions(args);
    workbench::CBillEditor& editor = session.ActiveEditor();
    // Unsaved changes bring a warning, not a stop. Build gets the file path rather than the open
    // project, so edits still in memory do not reach the report.
    if (editor.isDirty()) {
        session.Err() << "report: " << Utf8(editor.Project().GetFilePath())
                      << " has unsaved changes; the report is of the files as saved\n";
    }
    const CCarryOverReport report = CCarryOverReport::Build(Utf8(editor.Project().GetFilePath()),
                                                            session.Workbench().GetBundles());
    const auto printJson = [&](const nlohmann::json& document) { PrintJson(session, document); };
    const auto resolve = [&](const std::string& path) { return session.ResolvePath(path); };
    Deliver(report, options,
            {printJson, session.Out(), options.json ? session.Err() : session.Out(), resolve});
}

} // namespace refhost::qxhost
