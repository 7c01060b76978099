// A bill item's content, read from the bill and the estimate as the session has them.
#include "BillItemView.h"

#include "CHostSession.h"
#include "HostTexts.h"
#include "model/IItemBillNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "refhost/model/ProjectNodes.h"
#include "refhost/qxhost/narration/CSessionSnapshot.h"

#include <set>
#include <sstream>

namespace refhost::qxhost {

namespace {

using ZjQdProjectLib::IWastNode;

// An entry without a quantity shows its formula as it is, never a quantity of 0.
std::string QuantityText(const IWastNode& entry) {
    if (!entry.HasRecordValue(kQuantityRecord)) {
        return "bds \"" + Utf8(entry.GetFormula()) + "\"";
    }
    std::ostringstream quantity;
    quantity << entry.GetQuantity();
    return quantity.str();
}

} // namespace

nlohmann::json BillItemJson(const workbench::CBillEditor& editor,
                            const ZjQdProjectLib::IItemBillNode& item, const std::string& number) {
    nlohmann::json features = nlohmann::json::array();
    for (int i = 0; i < item.GetFeatureCount(); ++i) {
        if (auto* feature = item.GetFeature(i)) {
            features.push_back({{"name", Utf8(feature->GetFeatureName())},
                                {"value", Utf8(feature->GetFeatureValue())}});
        }
    }
    auto* entries = item.GetWastageList();
    std::set<std::string> ids;
    for (int i = 0; entries && i < entries->GetCount(); ++i) {
        if (const IWastNode* entry = entries->GetAt(i)) {
            ids.insert(std::to_string(entry->GetId()));
        }
    }
    // The page asks for this at every state, so only the item's own rows are read.
    const CEstimateRows rows = SessionEstimateRows(editor, ids);
    nlohmann::json resources = nlohmann::json::array();
    for (int i = 0; entries && i < entries->GetCount(); ++i) {
        const IWastNode* entry = entries->GetAt(i);
        if (!entry) {
            continue;
        }
        const auto row = rows.find(std::to_string(entry->GetId()));
        resources.push_back(
            {{"id", std::to_string(entry->GetId())},
             {"code", Utf8(entry->GetCode())},
             {"name", Utf8(entry->GetName())},
             {"unit", Utf8(entry->GetUnit())},
             {"quantity", QuantityText(*entry)},
             {"entered", row == rows.end() ? std::string() : row->second.mark},
             {"estimateRow", row == rows.end()
                                 ? nlohmann::json()
                                 : nlohmann::json{{"code", row->second.code},
                                                  {"division", row->second.division}}}});
    }
    const auto* own = dynamic_cast<const refhost::model::CItemBillNode*>(&item);
    return {{"number", number},
            {"code", Utf8(item.GetCode())},
            {"name", Utf8(item.GetName())},
            {"unit", Utf8(item.GetUnit())},
            {"price", item.GetCompositeUnitPrice()},
            {"quantity", own ? nlohmann::json(own->GetQuantity()) : nlohmann::json()},
            {"features", std::move(features)},
            {"mark", Utf8(item.GetExtendAttribute(kExtractionMark, CString()))},
            {"resources", std::move(resources)}};
}

} // namespace refhost::qxhost
