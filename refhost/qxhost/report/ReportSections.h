// The sections of the carry-over report, each computed from the saved bill and estimate.
#pragma once

#include "../ProjectTree.h"
#include "CCarryOverReport.h"
#include "orvane/CString.h"

namespace refhost::model {
class CBillProject;
}

namespace refhost::qxhost {

// A discipline tab the bill shows: its caption, the estimate discipline it lists, and the tree
// numbers of the bill's top-level divisions it is shown for.
struct CReportTab {
    std::string title;
    CString panelId;
    int kind;
    std::vector<std::string> rootNumbers;
};

struct CReportInput {
    model::CBillProject& bill;
    model::CBillProject* estimate; // null when the bill links none
    std::vector<CReportTab> tabs;
    std::vector<CTreeNode> tree; // the bill's
};

// Fills the tabs' quantity figures and adds the quantity, lump-sum, entered-twice and
// inconsistency tables.
void AddQuantitySection(const CReportInput& input, CCarryOverReport& report);
void AddApportioningSection(const CReportInput& input, CCarryOverReport& report);
// Also counts each tab's bill items without feature values.
void AddFeatureSection(const CReportInput& input, CCarryOverReport& report);
// The summary table, placed first.
void AddSummaryTable(CCarryOverReport& report);

} // namespace refhost::qxhost
