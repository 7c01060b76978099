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

#include <cmath>
#include <functional>
#include <map>

namespace refhost::qxhost {

namespace {

using namespace report;
using nlohmann::json;
using ZjQdProjectLib::IItemBillNode;
using ZjQdProjectLib::IItemLayerNode;
using ZjQdProjectLib::IWastNode;

// The price the quantity list shows for a resource type; types without one have no amount.
enum class EPrice { Price, Budget, Market };
struct CPriceRow {
    int resType;
    EPrice price;
};
constexpr CPriceRow kPrices[] = {
    {0, EPrice::Price}, {1, EPrice::Budget}, {5, EPrice::Market}, {16, EPrice::Price}};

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

double Cents(double value) {
    return std::round(value * 100) / 100;
}

bool IsNotEntered(const CString& mark) {
    return mark.IsEmpty() || mark == kNotEntered;
}

int EntryCount(const IWastNode& node) {
    return static_cast<int>(
        std::strtol(Utf8(node.GetAttribute(kEntryCount, L"")).c_str(), nullptr, 10));
}

std::string DivisionOf(const IItemLayerNode& layer) {
    return Utf8(layer.GetNodeCode()) + " " + Utf8(layer.GetNodeName());
}

// The bill item entries holding each estimate id: "NUMBER CODE NAME", once per entry.
std::map<long, std::vector<std::string>> Holders(const CReportInput& input) {
    std::map<long, std::vector<std::string>> holders;
    for (const CTreeNode& entry : input.tree) {
        const auto* item = dynamic_cast<IItemBillNode*>(entry.node);
        const auto* entries = item ? item->GetWastageList() : nullptr;
        for (int i = 0; entries && i < entries->GetCount(); ++i) {
            if (const IWastNode* held = entries->GetAt(i)) {
                holders[held->GetId()].push_back(entry.number + " " + Utf8(item->GetCode()) + " " +
                                                 Utf8(item->GetName()));
            }
        }
    }
    return holders;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : "; ") + word;
    }
    return text;
}

// Every entry of the estimate's layers, with the kind of its top-level layer.
struct CEstimateEntry {
    const IWastNode* node;
    const IItemLayerNode* layer;
    int kind;
};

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
    return static_cast<std::size_t>(count) != held ? kCountDiffers : nullptr;
}

} // namespace

void AddQuantitySection(const CReportInput& input, CCarryOverReport& report) {
    CReportTable quantities(kQuantityTable.id, kQuantityTable.title,
                            {{kTab, ECellKind::Text},
                             {kDivision, ECellKind::Text},
                             {kCode, ECellKind::Text},
                             {kName, ECellKind::Text},
                             {kUnit, ECellKind::Text},
                             {kQuantity, ECellKind::Quantity},
                             {kUnitPrice, ECellKind::Money},
                             {kAmount, ECellKind::Money},
                             {kMark, ECellKind::Text},
                             {kCount, ECellKind::Count},
                             {kHeldBy, ECellKind::Text}});
    quantities.GroupBy(0);
    CReportTable lumpSums(kLumpSumTable.id, kLumpSumTable.title,
                          {{kTab, ECellKind::Text},
                           {kDivision, ECellKind::Text},
                           {kCode, ECellKind::Text},
                           {kName, ECellKind::Text},
                           {kUnit, ECellKind::Text},
                           {kQuantity, ECellKind::Quantity},
                           {kUnitPrice, ECellKind::Money},
                           {kAmount, ECellKind::Money},
                           {kMark, ECellKind::Text}});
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
    const auto holders = Holders(input);
    const auto heldBy = [&](const IWastNode& node) {
        const auto found = holders.find(node.GetId());
        return found == holders.end() ? std::vector<std::string>() : found->second;
    };
    for (const CReportTab& tab : input.tabs) {
        CTabFigures figures;
        figures.title = tab.title;
        for (const auto& row : model::ListableQuantities(input.estimate, tab.kind)) {
            const IWastNode& node = *row.node;
            const CString mark = node.GetAttribute(kConvertedMark, L"");
            const json price = UnitPrice(node);
            const double amount =
                price.is_number() ? Cents(node.GetQuantity() * price.get<double>()) : 0;
            ++figures.listed;
            const json count =
                node.GetAttribute(kEntryCount, L"").IsEmpty() ? json() : json(EntryCount(node));
            if (node.GetResType() == kLumpSumType) {
                ++figures.lumpSums;
                lumpSums.AddRow({tab.title, DivisionOf(*row.layer), Utf8(node.GetCode()),
                                 Utf8(node.GetName()), Utf8(node.GetUnit()), node.GetQuantity(),
                                 price, price.is_number() ? json(amount) : json(), Utf8(mark)});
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
                               price, price.is_number() ? json(amount) : json(), Utf8(mark), count,
                               Joined(heldBy(node))});
        }
        report.tabs.push_back(std::move(figures));
    }
    if (input.estimate) {
        for (const CEstimateEntry& entry : EstimateEntries(*input.estimate)) {
            const IWastNode& node = *entry.node;
            std::size_t tabIndex = 0;
            while (tabIndex < input.tabs.size() && input.tabs[tabIndex].kind != entry.kind) {
                ++tabIndex;
            }
            CTabFigures* figures = tabIndex < report.tabs.size() ? &report.tabs[tabIndex] : nullptr;
            const std::string tab = figures ? figures->title : kNoTab;
            const CString mark = node.GetAttribute(kConvertedMark, L"");
            const int count = EntryCount(node);
            const auto held = heldBy(node);
            if (count > 1) {
                ++report.possiblyTwice;
                figures ? ++figures->twice : 0;
                twice.AddRow(
                    {tab, Utf8(node.GetCode()), Utf8(node.GetName()), count, Joined(held)});
            }
            if (const char* problem = Problem(mark, count, held.size())) {
                ++report.inconsistencies;
                figures ? ++figures->inconsistencies : 0;
                problems.AddRow(
                    {tab, Utf8(node.GetCode()), Utf8(node.GetName()), Utf8(mark),
                     node.GetAttribute(kEntryCount, L"").IsEmpty() ? json() : json(count),
                     Joined(held), problem});
            }
        }
    }
    for (CReportTable* table : {&quantities, &lumpSums, &twice, &problems}) {
        report.tables.push_back(std::move(*table));
    }
}

} // namespace refhost::qxhost
