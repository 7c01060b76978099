// Reading the saved files and putting the report's sections together.
#include "CCarryOverReport.h"

#include "../CHostSession.h"
#include "../CommandError.h"
#include "../HostPaths.h"
#include "ReportSections.h"
#include "ReportTexts.h"
#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CPairCommit.h"
#include "refhost/model/LinkedEstimatePath.h"
#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"
#include "refhost/platform/Processes.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/workbench/ClientEditorName.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace refhost::qxhost {

namespace {

using namespace report;

// SOURCE_DATE_EPOCH, when set, stands for every time the report shows (the latest it may be),
// in UTC: the same work gives the same report.
std::optional<std::time_t> SourceDateEpoch() {
    const std::optional<std::string> value = platform::EnvironmentValue("SOURCE_DATE_EPOCH");
    if (!value || value->empty()) {
        return std::nullopt;
    }
    const char* text = value->c_str();
    char* end = nullptr;
    const long long seconds = std::strtoll(text, &end, 10);
    return *end == '\0' && seconds >= 0 ? std::optional<std::time_t>(seconds) : std::nullopt;
}

std::string TimeText(std::time_t when) {
    const std::optional<std::time_t> epoch = SourceDateEpoch();
    std::tm parts{};
    int offset = 0;
    if (epoch) {
        when = std::min(when, *epoch);
        if (!platform::UtcTime(static_cast<std::int64_t>(when), parts)) {
            return {};
        }
    } else if (!platform::LocalTime(static_cast<std::int64_t>(when), parts, offset)) {
        return {};
    }
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    // The offset as +hhmm on every system (Windows' %z is the zone's name).
    char zone[16];
    const int distance = offset < 0 ? -offset : offset;
    std::snprintf(zone, sizeof zone, " %c%02d%02d", offset < 0 ? '-' : '+', distance / 60,
                  distance % 60);
    return std::string(text) + zone;
}

// The file by its path relative to the bill's folder, so the report reads the same wherever the
// folder lies; with the local time it was last written.
CReportFile SavedFile(const std::filesystem::path& path, const std::filesystem::path& billFolder) {
    const std::filesystem::path relative = path.lexically_relative(billFolder);
    const std::string shown = platform::Utf8FromPath(relative.empty() ? path : relative);
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) {
        return {shown, {}};
    }
    const auto system = std::chrono::file_clock::to_sys(written);
    return {shown, TimeText(std::chrono::system_clock::to_time_t(system))};
}

std::unique_ptr<model::CBillProject> OpenSaved(const std::filesystem::path& path,
                                               const char* what) {
    // A folder, a FIFO or a device is named for what it is, never read.
    if (const std::string why = WhyNotAFile(path); !why.empty()) {
        throw CCommandError("cannot read the " + std::string(what) + " " +
                            platform::Utf8FromPath(path) + ": " + why);
    }
    auto project = std::make_unique<model::CBillProject>();
    if (!project->OpenProjectFile(Wide(platform::Utf8FromPath(path)), CString(), 0, 0)) {
        throw CCommandError("cannot read the " + std::string(what) + " " +
                            platform::Utf8FromPath(path) + ": " + Utf8(project->GetLastError()));
    }
    return project;
}

// The plug-in tabs of the client editor of each top-level division, once each, in the bill's
// order.
std::vector<CReportTab> ShownTabs(model::CBillProject& bill,
                                  const std::vector<std::unique_ptr<CBundle>>& bundles) {
    std::vector<CReportTab> tabs;
    for (int i = 0; i < bill.GetTopNodeCount(); ++i) {
        ZjQdProjectLib::IItemLayerNode* root = bill.GetTopNodeAt(i);
        if (!root) {
            continue;
        }
        const CBundle* owner = nullptr;
        const auto* editor = workbench::FindAreaClientEditor(
            bundles, workbench::DeriveAreaDiscipline(&bill, root), &owner);
        // Without an editor the loop does not run, so owner is only dereferenced when an editor
        // was found.
        for (std::size_t p = 0; editor && p < editor->panels.size(); ++p) {
            const auto* panel = owner->GetManifest().FindTabPanel(editor->panels[p].id);
            if (!panel) {
                continue;
            }
            // Tabs are matched by panel id, not by name. When divisions 1 and 3 show the same
            // panel, there is one tab with the root numbers "1" and "3", and it keeps the node
            // kind of division 1.
            auto tab = std::find_if(tabs.begin(), tabs.end(), [&](const CReportTab& known) {
                return known.panelId == panel->id;
            });
            if (tab == tabs.end()) {
                tabs.push_back({Utf8(panel->name), panel->id, root->GetNodeKind(), {}});
                tab = tabs.end() - 1;
            }
            // The number is the position among the top nodes, counted from 1. A null node still
            // uses up its position, so later divisions keep their numbers.
            tab->rootNumbers.push_back(std::to_string(i + 1));
        }
    }
    return tabs;
}

// An empty whole gives 0 rather than a division by zero. 3 of 8 gives 37.5, already a percentage,
// so the writer only adds the sign.
double Share(double part, double whole) {
    return whole > 0 ? 100 * part / whole : 0;
}

} // namespace

void AddSummaryTable(CCarryOverReport& report) {
    CReportTable summary(kSummaryTable.id, kSummaryTable.title,
                         {{kTab, ECellKind::Text},
                          {kRowsListed, ECellKind::Count},
                          {kLumpSums, ECellKind::Count},
                          {kByHand, ECellKind::Count},
                          {kAutomatically, ECellKind::Count},
                          {kNotEnteredRows, ECellKind::Count},
                          {kShareRows, ECellKind::Percent},
                          {kAmountEntered, ECellKind::Money},
                          {kAmountNotEntered, ECellKind::Money},
                          {kShareAmount, ECellKind::Percent},
                          {kTwice, ECellKind::Count},
                          {kInconsistencies, ECellKind::Count},
                          {kWithoutFeatures, ECellKind::Count}});
    for (const CTabFigures& tab : report.tabs) {
        const double amount = tab.amountEntered + tab.amountNotEntered;
        summary.AddRow({tab.title, tab.listed, tab.lumpSums, tab.byHand, tab.automatic,
                        tab.notEntered, Share(tab.Entered(), tab.Enterable()), tab.amountEntered,
                        tab.amountNotEntered, Share(tab.amountEntered, amount), tab.twice,
                        tab.inconsistencies, tab.itemsWithoutFeatures});
    }
    summary.AddTotalsRow(0, {1, 2, 3, 4, 5, 7, 8, 10, 11, 12});
    report.tables.insert(report.tables.begin(), std::move(summary));
}

std::vector<std::pair<std::string, std::string>> CCarryOverReport::KeyFigures() const {
    return {{kInconsistencies, std::to_string(inconsistencies)},
            {kTwiceFigure, std::to_string(possiblyTwice)},
            {kLeftToApportion, std::to_string(subItemsLeft) + " 个子项（共 " +
                                   std::to_string(subItems) + " 个），涉及 " +
                                   std::to_string(componentsLeft) + " 个组件"},
            {kWithoutFeaturesFigure, std::to_string(itemsWithoutFeatures) + " 条（有特征的清单共 " +
                                         std::to_string(billItemsWithFeatures) + " 条）"}};
}

CCarryOverReport CCarryOverReport::Build(const std::filesystem::path& billPath,
                                         const std::vector<std::unique_ptr<CBundle>>& bundles) {
    CCarryOverReport report;
    report.time = TimeText(std::time(nullptr));
    const auto bill = OpenSaved(billPath, "bill project");
    const std::filesystem::path billFile = Utf8(bill->GetFilePath());
    report.bill = SavedFile(billFile, billFile.parent_path());
    report.interruptedSave = std::filesystem::exists(
        platform::PathFromUtf8(model::CPairCommit::RecordPathOf(bill->GetFilePath())));
    report.projectName = Utf8(bill->GetProjectHeader()->GetAttribute(kProjectName));
    if (report.projectName.empty()) {
        report.projectName = platform::Utf8FromPath(billPath.stem());
    }
    std::unique_ptr<model::CBillProject> estimate;
    const CString estimatePath = model::LinkedEstimatePath(*bill);
    if (!estimatePath.IsEmpty()) {
        estimate = OpenSaved(Utf8(estimatePath), "estimate");
        report.estimate = SavedFile(Utf8(estimate->GetFilePath()), billFile.parent_path());
    }
    const CReportInput input{*bill, estimate.get(), ShownTabs(*bill, bundles), BillTree(*bill)};
    AddQuantitySection(input, report);
    AddApportioningSection(input, report);
    AddFeatureSection(input, report);
    AddSummaryTable(report);
    return report;
}

} // namespace refhost::qxhost
