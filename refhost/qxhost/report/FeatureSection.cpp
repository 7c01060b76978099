// Feature values of the bill items, per division, with the marks extraction left.
#include "../CHostSession.h"
#include "../HostTexts.h"
#include "ReportSections.h"
#include "ReportTexts.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"

#include <map>

namespace refhost::qxhost {

namespace {

using namespace report;
using ZjQdProjectLib::IItemBillNode;
using ZjQdProjectLib::IItemLayerNode;

struct CDivision {
    std::string number;
    std::string name;
    int items = 0;
    int withValues = 0;
    int toFill = 0; // items that have features
    int marked = 0;
};

// An item has its feature values when it has features and every one has a value.
bool HasFeatureValues(const IItemBillNode& item, int& filled) {
    // The loop does not stop at the first gap, because the number of filled features is shown in
    // the item's row. A null feature counts as not filled, and an item with no features is never
    // complete.
    filled = 0;
    for (int i = 0; i < item.GetFeatureCount(); ++i) {
        const auto* feature = item.GetFeature(i);
        filled += feature && !feature->GetFeatureValue().IsEmpty() ? 1 : 0;
    }
    return item.GetFeatureCount() > 0 && filled == item.GetFeatureCount();
}

// The added point keeps division "1" from claiming items of division "10": "10.2" starts with "1"
// but not with "1.".
bool Under(const std::string& number, const std::string& root) {
    return number.starts_with(root + ".");
}

} // namespace

void AddFeatureSection(const CReportInput& input, CCarryOverReport& report) {
    CReportTable divisions(kDivisionTable.id, kDivisionTable.title,
                           {{kDivision, ECellKind::Text},
                            {kBillItems, ECellKind::Count},
                            {kWithFeatureValues, ECellKind::Count},
                            {kWithoutFeatureValues, ECellKind::Count},
                            {kExtractionMarked, ECellKind::Count}});
    CReportTable items(kFeatureItemTable.id, kFeatureItemTable.title,
                       {{kDivision, ECellKind::Text},
                        {kNumber, ECellKind::Text},
                        {kCode, ECellKind::Text},
                        {kName, ECellKind::Text},
                        {kUnit, ECellKind::Text},
                        {kFeatures, ECellKind::Count},
                        {kFilled, ECellKind::Count},
                        {kExtractionMarked, ECellKind::Text}});
    // Divisions in tree order; a bill item's division is the one its number extends.
    std::vector<CDivision> found;
    std::map<std::string, std::size_t> byNumber;
    for (const CTreeNode& entry : input.tree) {
        if (const auto* layer = dynamic_cast<IItemLayerNode*>(entry.node)) {
            byNumber[entry.number] = found.size();
            // The division by its number and name; its code too only where it differs.
            const std::string code = Utf8(layer->GetNodeCode());
            found.push_back({entry.number, entry.number + (code == entry.number ? "" : " " + code) +
                                               " " + Utf8(layer->GetNodeName())});
            continue;
        }
        const auto* item = dynamic_cast<IItemBillNode*>(entry.node);
        const auto division = byNumber.find(entry.number.substr(0, entry.number.rfind('.')));
        if (!item || division == byNumber.end()) {
            continue;
        }
        int filled = 0;
        const bool complete = HasFeatureValues(*item, filled);
        const std::string mark = Utf8(item->GetExtendAttribute(kExtractionMark, CString()));
        CDivision& current = found[division->second];
        ++current.items;
        current.withValues += complete ? 1 : 0;
        current.marked += mark.empty() ? 0 : 1;
        ++report.billItems;
        const bool toFill = item->GetFeatureCount() > 0;
        report.billItemsWithFeatures += toFill ? 1 : 0;
        current.toFill += toFill ? 1 : 0;
        if (toFill && !complete) {
            ++report.itemsWithoutFeatures;
            for (std::size_t i = 0; i < input.tabs.size(); ++i) {
                for (const std::string& root : input.tabs[i].rootNumbers) {
                    report.tabs[i].itemsWithoutFeatures += Under(entry.number, root) ? 1 : 0;
                }
            }
        }
        items.AddRow({current.name, entry.number, Utf8(item->GetCode()), Utf8(item->GetName()),
                      Utf8(item->GetUnit()), item->GetFeatureCount(), filled, mark});
    }
    for (const CDivision& entry : found) {
        if (entry.items > 0) {
            divisions.AddRow({entry.name, entry.items, entry.withValues,
                              entry.toFill - entry.withValues, entry.marked});
        }
    }
    divisions.AddTotalsRow(0, {1, 2, 3, 4});
    report.tables.push_back(std::move(divisions));
    report.tables.push_back(std::move(items));
}

} // namespace refhost::qxhost
