// qxhost demo: the narrated demonstration on copies of the samples.
#include "Commands.h"
#include "HostPaths.h"
#include "JsonOutput.h"
#include "orvane/CString.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"
#include "refhost/platform/Processes.h"
#include "report/PageRendering.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace refhost::qxhost {

namespace {

constexpr char kBill[] = "substation-bill.tqd9";
constexpr char kSessionScript[] = "scripts/demo.qxs";
constexpr char kReopenScript[] = "scripts/demo-reopen.qxs";
// Where the scripts write their pictures and the report, in the work folder.
constexpr char kPictureFolder[] = "pictures";
constexpr char kReferenceFolder[] = "reference";
constexpr char kAssistFolder[] = "assist";
constexpr char kReportFolder[] = "report";
constexpr char kReportPage[] = "report/carry-over-report.html";
// The report's first page, for the user guide.
constexpr char kReportPicture[] = "pictures/carry-over-report.png";
// The time the pictures show unless SOURCE_DATE_EPOCH says another (2027-01-01 00:00 UTC).
constexpr char kPictureTime[] = "1798761600";

// Copies a file, or a folder with all it holds, replacing the files already there. Not by
// copy_options::overwrite_existing: on Windows the standard library takes every existing file
// for the source itself (its file numbers are 0 there) and refuses to copy onto it.
void CopyReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::error_code& error) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(from, error)) {
        if (!error && (!fs::exists(to, error) || fs::remove(to, error)) && !error) {
            fs::copy_file(from, to, error);
        }
        return;
    }
    fs::create_directories(to, error);
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        CopyReplacing(it->path(), to / it->path().filename(), error);
    }
}

// The samples the demonstration works on: the bill and estimate projects, the reference
// projects and the assistant-data folder (the one --assist-dir chose, else the bundled one).
void CopySamples(const std::filesystem::path& examples, const std::filesystem::path& assist,
                 const std::filesystem::path& work) {
    namespace fs = std::filesystem;
    fs::create_directories(work);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(examples)) {
        const auto extension = entry.path().extension();
        if (!error && entry.is_regular_file() && (extension == ".tqd9" || extension == ".gsp9")) {
            CopyReplacing(entry.path(), work / entry.path().filename(), error);
        }
    }
    if (!error) {
        CopyReplacing(examples / kReferenceFolder, work / kReferenceFolder, error);
    }
    if (!error) {
        CopyReplacing(assist, work / kAssistFolder, error);
    }
    if (error) {
        throw fs::filesystem_error("cannot copy the samples", examples, work, error);
    }
}

// Copies the pictures the scripts wrote into `target` (made when missing).
bool CopyPictures(const std::filesystem::path& work, const std::filesystem::path& target) {
    std::error_code error;
    CopyReplacing(work / kPictureFolder, target, error);
    if (error) {
        std::cerr << "qxhost: cannot copy the pictures to " << platform::Utf8FromPath(target)
                  << ": " << error.message() << '\n';
        return false;
    }
    return true;
}

struct CDemoOptions {
    std::string keep;
    std::string pictures;
};

int Demo(const CDemoOptions& options) {
    const std::string& keep = options.keep;
    namespace fs = std::filesystem;
    // The demo's scripts check the text they print, which JSON would replace.
    Words none;
    if (TakeJsonFlag(none)) {
        std::cerr
            << "qxhost: --json does not apply to demo: its scripts check the text it prints\n";
        return kExitUsage;
    }
    // A folder option naming a file is wrong before anything runs, not after the whole demo.
    for (const auto& [option, folder] :
         {std::pair{"--keep", keep}, {"--pictures", options.pictures}}) {
        std::error_code error;
        if (!folder.empty() && fs::exists(platform::PathFromUtf8(folder), error) &&
            !fs::is_directory(platform::PathFromUtf8(folder), error)) {
            std::cerr << "qxhost: " << option << " " << folder << " is not a folder\n";
            return kExitUsage;
        }
    }
    // The demo copies the assistant data it names, so it must be there.
    if (const std::string& assist = ChosenAssistDirectory(); !assist.empty()) {
        std::error_code error;
        if (!fs::is_directory(assist, error)) {
            std::cerr << "qxhost: --assist-dir " << assist << " is not a folder\n";
            return kExitUsage;
        }
    }
    fs::path work;
    if (!keep.empty()) {
        work = fs::absolute(platform::PathFromUtf8(keep));
        if (fs::exists(work) && !fs::is_empty(work)) {
            std::cerr << "qxhost: the folder " << platform::Utf8FromPath(work) << " is not empty\n";
            return 1;
        }
    } else {
        work = platform::MakeTemporaryFolder("qxhost-demo-");
        if (work.empty()) {
            std::cerr << "qxhost: cannot make a work folder in "
                      << platform::Utf8FromPath(fs::temp_directory_path()) << '\n';
            return 1;
        }
    }
    const fs::path examples = ExamplesDirectory();
    const fs::path assist = ChosenAssistDirectory().empty()
                                ? examples / kAssistFolder
                                : platform::PathFromUtf8(ChosenAssistDirectory());
    std::error_code moved;
    try {
        CopySamples(examples, assist, work);
    } catch (const fs::filesystem_error& error) {
        std::cerr << "qxhost: cannot copy the samples: " << error.what() << '\n';
        return 1;
    }
    refhost::model::CModelSettings::SetAssistDir(
        CString::FromUtf8(platform::Utf8FromPath(work / kAssistFolder) + "/"));
    if (ChosenLogDirectory().empty()) {
        ChooseLogDirectory(platform::Utf8FromPath(work / "log"));
    }
    const fs::path pictures = options.pictures.empty()
                                  ? fs::path()
                                  : fs::absolute(platform::PathFromUtf8(options.pictures));
    // Pictures for the documentation come out the same on every run: one time stands for all.
    if (!pictures.empty()) {
        platform::SetEnvironmentValue("SOURCE_DATE_EPOCH", kPictureTime, false);
    }
    // Working inside the work folder, the files chosen there are named relative to it, so the
    // pictures do not depend on where the folder is.
    const fs::path started = fs::current_path(moved);
    fs::current_path(work, moved);
    std::ostream& out = NarrationStream();
    out << "Work folder: " << platform::Utf8FromPath(work) << "\n\n";
    int status = RunHost({platform::Utf8FromPath(work / kBill),
                          platform::Utf8FromPath(examples / kSessionScript),
                          {}});
    if (status == 0) {
        out << "\nReopening the saved files.\n\n";
        status = RunHost({platform::Utf8FromPath(work / kBill),
                          platform::Utf8FromPath(examples / kReopenScript),
                          {}});
    }
    fs::current_path(started, moved);
    if (status == 0) {
        std::string error;
        if (RenderPage(work / kReportPage, work / kReportPicture, error)) {
            out << "\nThe report's first page is pictured in " << kReportPicture << '\n';
        } else {
            std::cerr << "qxhost: the report page is not pictured: " << error << '\n';
        }
    }
    if (!pictures.empty() && status == 0) {
        status = CopyPictures(work, pictures) ? 0 : 1;
        if (status == 0) {
            out << "\nThe pictures are in " << platform::Utf8FromPath(pictures) << '\n';
        }
    }
    if (keep.empty() && options.pictures.empty() && status == 0) {
        // Without a folder for them the pictures and the report stay where the run made them.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(work, ignored)) {
            if (entry.path().filename() != kPictureFolder &&
                entry.path().filename() != kReportFolder) {
                fs::remove_all(entry.path(), ignored);
            }
        }
        out << "\nThe pictures are in " << platform::Utf8FromPath(work / kPictureFolder)
            << "\nThe report is " << platform::Utf8FromPath(work / kReportPage) << '\n';
    } else if (keep.empty()) {
        std::error_code ignored;
        fs::remove_all(work, ignored);
    } else {
        out << "\nThe work folder is kept: " << platform::Utf8FromPath(work)
            << "\n  saved files: " << platform::Utf8FromPath(work / kBill) << ", "
            << platform::Utf8FromPath(work / "substation-estimate.gsp9")
            << "\n  pictures: " << platform::Utf8FromPath(work / kPictureFolder)
            << "\n  report: " << platform::Utf8FromPath(work / kReportPage) << '\n';
    }
    if (status != 0) {
        std::cerr << "qxhost: the demonstration failed\n";
    }
    return status;
}

} // namespace

std::function<int()> DefineDemo(CLI::App& command) {
    auto options = std::make_shared<CDemoOptions>();
    command.add_option("--keep", options->keep, "Work in this folder (new or empty) and keep it");
    command.add_option("--pictures", options->pictures,
                       "Copy the SVG pictures of the windows and dialogs into this folder");
    command.fallthrough();
    return [options] { return Demo(*options); };
}

} // namespace refhost::qxhost
