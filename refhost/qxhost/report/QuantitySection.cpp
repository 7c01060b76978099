// The quantities of each discipline tab, and where the bill and its estimate disagree.
#include "../CHostSession.h"
#include "../HostTexts.h"
#include "ReportSections.h"
#include "ReportTexts.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/ListableQuantities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

namespace refhost::qxhost {

namespace {

using namespace report;
using nlohmann::json;
using ZjQdProjectLib::IItemBillNode;
using ZjQdProjectLib::IItemLayerNode;
using ZjQdProjectLib::IWastNode;

// The price the quantity list shows for a resource type; types without one have no amount.
enum class EPrice { Price, Budget, Market };
// Ties a resource type to the price getter that UnitPrice calls for it.
struct CPriceRow {
    int resType;
    EPrice price;
};
constexpr CPriceRow kPrices[] = {
    {0, EPrice::Price}, {1, EPrice::Budget}, {5, EPrice::Market}, {16, EPrice::Price}};

// Takes the first row of kPrices with the node's resource type. A type that is not in the table
// gives null, which shows as an empty cell, unlike a price of 0.
json UnitPrice(const IWastNode& node) {
    for (const CPriceRow& row : kPrices) {
        if (row.resType != node.GetResType()) {
            continue;
        }
        switch (row.price) {
        case EPrice::Price:
            return node.GetPrice();
        case EPrice::Budget:
            return node.GetBudgetPrice();
        case EPrice::Market:
            return node.GetMarketPrice();
        }
    }
    return nullptr;
}

// Rounds to two decimals: 1.236 becomes 123.6, then 124, then 1.24. Amounts are rounded per row
// before they are added, so a tab's totals agree with the amounts its rows show.
double Cents(double value) {
    return std::round(value * 100) / 100;
}

// A node that has no mark at all is treated like one marked as not entered.
bool IsNotEntered(const CString& mark) {
    return mark.IsEmpty() || mark == kNotEntered;
}

// A missing or non-numeric count reads as 0. CountCell is the one that tells a missing count from
// a written 0.
int EntryCount(const IWastNode& node) {
    return static_cast<int>(
        std::strtol(Utf8(node.GetAttribute(kEntryCount, L"")).c_str(), nullptr, 10));
}

std::string DivisionOf(const IItemLayerNode& layer) {
    return Utf8(layer.GetNodeCode()) + " " + Utf8(layer.GetNodeName());
}

// A bill item entry: "NUMBER CODE NAME" of its bill item, and the entry.
struct CHolder {
    std::string item;
    std::string root; // the tree number of the bill item's top-level division
    const IWastNode* entry;
};

// The bill item entries holding each id, in tree order.
std::map<std::int64_t, std::vector<CHolder>> Holders(const CReportInput& input) {
    std::map<std::int64_t, std::vector<CHolder>> holders;
    for (const CTreeNode& entry : input.tree) {
        const auto* item = dynamic_cast<IItemBillNode*>(entry.node);
        const auto* entries = item ? item->GetWastageList() : nullptr;
        for (int i = 0; entries && i < entries->GetCount(); ++i) {
            if (const IWastNode* held = entries->GetAt(i)) {
                holders[held->GetId()].push_back(
                    {entry.number + " " + Utf8(item->GetCode()) + " " + Utf8(item->GetName()),
                     entry.number.substr(0, entry.number.find('.')), held});
            }
        }
    }
    return holders;
}

std::string Joined(const std::vector<CHolder>& holders) {
    std::string text;
    for (const CHolder& holder : holders) {
        text += (text.empty() ? "" : "; ") + holder.item;
    }
    return text;
}

// Every entry of the estimate's layers, with the kind of its top-level layer.
struct CEstimateEntry {
    const IWastNode* node;
    const IItemLayerNode* layer;
    int kind;
};

// Lists a layer's own entries before those of its children. The kind comes from the top-level
// layer and is passed down unchanged, so deeper entries are matched to a tab by their root and not
// by their own layer. The pointers belong to the estimate and are valid only while it is open.
std::vector<CEstimateEntry> EstimateEntries(model::CBillProject& estimate) {
    std::vector<CEstimateEntry> entries;
    std::function<void(const IItemLayerNode*, int)> walk = [&](const IItemLayerNode* layer,
                                                               int kind) {
        const auto* wastage = layer->GetWastageList();
        for (int i = 0; i < wastage->GetCount(); ++i) {
            if (const IWastNode* node = wastage->GetAt(i)) {
                entries.push_back({node, layer, kind});
            }
        }
        const auto* children = layer->GetChildList();
        for (int i = 0; i < children->GetCount(); ++i) {
            if (const IItemLayerNode* child = children->GetNodeAt(i)) {
                walk(child, kind);
            }
        }
    };
    for (int i = 0; i < estimate.GetTopNodeCount(); ++i) {
        if (const IItemLayerNode* root = estimate.GetTopNodeAt(i)) {
            walk(root, root->GetNodeKind());
        }
    }
    return entries;
}

// The problem of an estimate entry with the bill, empty when there is none.
const char* Problem(const CString& mark, int count, std::size_t held) {
    if (IsNotEntered(mark)) {
        return held > 0 ? kNotMarked : nullptr;
    }
    if (mark != kEnteredByHand) {
        return nullptr;
    }
    if (held == 0) {
        return kNotHeld;
    }
    // A missing count reads as 0 and so differs from any holding found here.
    return static_cast<std::size_t>(count) != held ? kCountDiffers : nullptr;
}

// Walks the tabs' rows and the estimate against the bill, filling the four tables.
struct CQuantityCheck {
    const CReportInput& input;
    CCarryOverReport& report;
    std::map<std::int64_t, std::vector<CHolder>> holders;
    CReportTable& quantities;
    CReportTable& lumpSums;
    CReportTable& twice;
    CReportTable& problems;

    // Returns a copy, empty when no bill item holds the node's id.
    std::vector<CHolder> HeldBy(const IWastNode& node) const {
        const auto found = holders.find(node.GetId());
        return found == holders.end() ? std::vector<CHolder>() : found->second;
    }

    // The figures of the tab the estimate discipline or the bill division belongs to; null for
    // none.
    CTabFigures* TabWhere(const std::function<bool(const CReportTab&)>& belongs) {
        for (std::size_t i = 0; i < input.tabs.size() && i < report.tabs.size(); ++i) {
            if (belongs(input.tabs[i])) {
                return &report.tabs[i];
            }
        }
        return nullptr;
    }

    CTabFigures ListTab(const CReportTab& tab) {
        CTabFigures figures;
        figures.title = tab.title;
        for (const auto& row : model::ListableQuantities(input.estimate, tab.kind)) {
            const IWastNode& node = *row.node;
            const CString mark = node.GetAttribute(kConvertedMark, L"");
            const json price = UnitPrice(node);
            const double amount =
                price.is_number() ? Cents(node.GetQuantity() * price.get<double>()) : 0;
            const json shownAmount = price.is_number() ? json(amount) : json();
            ++figures.listed;
            if (node.GetResType() == kLumpSumType) {
                ++figures.lumpSums;
                lumpSums.AddRow({tab.title, DivisionOf(*row.layer), Utf8(node.GetCode()),
                                 Utf8(node.GetName()), Utf8(node.GetUnit()), node.GetQuantity(),
                                 price, shownAmount, Utf8(mark)});
                continue;
            }
            if (IsNotEntered(mark)) {
                ++figures.notEntered;
                figures.amountNotEntered += amount;
            } else {
                figures.amountEntered += amount;
                figures.byHand += mark == kEnteredByHand ? 1 : 0;
                figures.automatic += mark == kEnteredAutomatically ? 1 : 0;
            }
            quantities.AddRow({tab.title, DivisionOf(*row.layer), Utf8(node.GetCode()),
                               Utf8(node.GetName()), Utf8(node.GetUnit()), node.GetQuantity(),
                               price, shownAmount, Utf8(mark), CountCell(node),
                               Joined(HeldBy(node))});
        }
        // Each tab's amounts add up under its rows.
        quantities.AddTotalsRow(1, {7}, 0);
        lumpSums.AddTotalsRow(1, {7}, 0);
        return figures;
    }

    // Every entry of the estimate, every discipline: counts above 1, and marks the bill does not
    // bear out.
    void CheckEstimate() {
        for (const CEstimateEntry& entry : EstimateEntries(*input.estimate)) {
            const IWastNode& node = *entry.node;
            // Stays null for a discipline that no tab shows. Its findings are still listed, under
            // kNoTab, and counted in the report totals.
            CTabFigures* figures =
                TabWhere([&](const CReportTab& tab) { return tab.kind == entry.kind; });
            const std::string tab = figures ? figures->title : kNoTab;
            const CString mark = node.GetAttribute(kConvertedMark, L"");
            const int count = EntryCount(node);
            const auto held = HeldBy(node);
            // This test and the next are independent, so one entry can be in both tables: a count
            // of 2, entered by hand and held once, is possibly double and also has a differing
            // count.
            if (count > 1) {
                ++report.possiblyTwice;
                figures ? ++figures->twice : 0;
                twice.AddRow(
                    {tab, Utf8(node.GetCode()), Utf8(node.GetName()), count, Joined(held)});
            }
            if (const char* problem = Problem(mark, count, held.size())) {
                AddProblem(figures, {tab, Utf8(node.GetCode()), Utf8(node.GetName()), Utf8(mark),
                                     CountCell(node), Joined(held), problem});
            }
        }
    }

    // Ids bill items hold that no entry of the estimate has.
    void CheckHeldIds() {
        std::set<std::int64_t> known;
        for (const CEstimateEntry& entry : EstimateEntries(*input.estimate)) {
            known.insert(entry.node->GetId());
        }
        for (const auto& [id, held] : holders) {
            if (known.contains(id)) {
                continue;
            }
            const std::string& root = held.front().root;
            CTabFigures* figures = TabWhere([&](const CReportTab& tab) {
                return std::find(tab.rootNumbers.begin(), tab.rootNumbers.end(), root) !=
                       tab.rootNumbers.end();
            });
            const IWastNode& entry = *held.front().entry;
            AddProblem(figures, {figures ? figures->title : kNoTab, Utf8(entry.GetCode()),
                                 Utf8(entry.GetName()), "", nullptr, Joined(held), kNotInEstimate});
        }
    }

    // The report total rises with every row of the problem table, while the tab's figure rises
    // only when there is a tab. The tabs can therefore add up to less than the total.
    void AddProblem(CTabFigures* figures, std::vector<json> cells) {
        ++report.inconsistencies;
        figures ? ++figures->inconsistencies : 0;
        problems.AddRow(std::move(cells));
    }

    // Gives an empty cell when the node has no count, so that it is not shown as 0.
    static json CountCell(const IWastNode& node) {
        return node.GetAttribute(kEntryCount, L"").IsEmpty() ? json() : json(EntryCount(node));
    }
};

} // namespace

void AddQuantitySection(const CReportInput& input, CCarryOverReport& report) {
    // A row of the estimate as the page lists it, then what each table adds.
    const std::vector<CReportColumn> row = {
        {kTab, ECellKind::Text},        {kDivision, ECellKind::Text},
        {kCode, ECellKind::Text},       {kName, ECellKind::Text},
        {kUnit, ECellKind::Text},       {kQuantity, ECellKind::Quantity},
        {kUnitPrice, ECellKind::Money}, {kAmount, ECellKind::Money},
        {kMark, ECellKind::Text}};
    auto withHolders = row;
    withHolders.insert(withHolders.end(), {{kCount, ECellKind::Count}, {kHeldBy, ECellKind::Text}});
    CReportTable quantities(kQuantityTable.id, kQuantityTable.title, withHolders);
    // Column 0 is the tab, the first column of the shared row.
    quantities.GroupBy(0);
    CReportTable lumpSums(kLumpSumTable.id, kLumpSumTable.title, row);
    CReportTable twice(kTwiceTable.id, kTwiceTable.title,
                       {{kTab, ECellKind::Text},
                        {kCode, ECellKind::Text},
                        {kName, ECellKind::Text},
                        {kCount, ECellKind::Count},
                        {kHeldBy, ECellKind::Text}});
    CReportTable problems(kInconsistencyTable.id, kInconsistencyTable.title,
                          {{kTab, ECellKind::Text},
                           {kCode, ECellKind::Text},
                           {kName, ECellKind::Text},
                           {kMark, ECellKind::Text},
                           {kCount, ECellKind::Count},
                           {kHeldBy, ECellKind::Text},
                           {kProblem, ECellKind::Text}});
    twice.MarkRowsAsFindings();
    problems.MarkRowsAsFindings();
    // The holders are collected once, before any tab is listed, since both the listing and the
    // checks look ids up in them.
    CQuantityCheck check{input, report, Holders(input), quantities, lumpSums, twice, problems};
    for (const CReportTab& tab : input.tabs) {
        // Adds figures for each input tab even when there is no estimate, which keeps the two
        // lists aligned by index. All tabs must be in place before the checks below, which update
        // them through pointers.
        report.tabs.push_back(check.ListTab(tab));
    }
    // Both checks dereference the estimate, so they run only when the bill links one.
    if (input.estimate) {
        check.CheckEstimate();
        check.CheckHeldIds();
    }
    // The tables are moved out only after the last check, because check still writes to them
    // through its references. The order here is their order in the report.
    for (CReportTable* table : {&quantities, &lumpSums, &twice, &problems}) {
        report.tables.push_back(std::move(*table));
    }
}

} // namespace refhost::qxhost
