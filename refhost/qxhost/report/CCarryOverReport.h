// The carry-over report of a bill project and its linked estimate, as their files are saved:
// how far the estimate's quantities are entered, what apportioning left, which bill items lack
// feature values, and where the bill and the estimate disagree.
#pragma once

#include "CReportTable.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace refhost {
class CBundle;
}

namespace refhost::qxhost {

// The figures of one discipline tab the bill shows.
struct CTabFigures {
    std::string title;
    int listed = 0;
    int lumpSums = 0;
    int byHand = 0;
    int automatic = 0;
    int notEntered = 0;
    double amountEntered = 0;
    double amountNotEntered = 0;
    int twice = 0;
    int inconsistencies = 0;
    int itemsWithoutFeatures = 0;

    int Enterable() const { return listed - lumpSums; }
    // Every mark but "未录入" counts as entered, as the panel's header counts.
    int Entered() const { return Enterable() - notEntered; }
};

// A saved file the report read, with the time it was last written.
struct CReportFile {
    std::string path;
    std::string saved;
};

struct CCarryOverReport {
    std::string projectName;
    CReportFile bill;
    CReportFile estimate; // empty path when the bill links no estimate
    std::string time;

    std::vector<CTabFigures> tabs;
    int inconsistencies = 0;
    int possiblyTwice = 0;
    int subItems = 0;
    int subItemsLeft = 0;
    int componentsLeft = 0;
    int billItems = 0;
    int billItemsWithFeatures = 0; // those with features to fill
    int itemsWithoutFeatures = 0;  // of those, the ones with a feature left empty
    // A save that was killed while it replaced the files left its intent record: the files
    // read may be half saved until the project is opened again.
    bool interruptedSave = false;

    // Summary first, then quantities, apportioning and features.
    std::vector<CReportTable> tables;

    // The figures the summary starts with: label and value, for people.
    std::vector<std::pair<std::string, std::string>> KeyFigures() const;

    // What `--strict` fails on.
    bool HasFindings() const { return inconsistencies > 0 || possiblyTwice > 0; }

    // Reads the bill project file and its linked estimate; the tabs are those the bundles'
    // client editors give the bill's disciplines. Throws a CCommandError naming the file when
    // either does not open.
    static CCarryOverReport Build(const std::filesystem::path& bill,
                                  const std::vector<std::unique_ptr<CBundle>>& bundles);
};

} // namespace refhost::qxhost
