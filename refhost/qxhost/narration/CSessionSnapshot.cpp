// Taking the state an action may change, from the objects the session works on.
#include "refhost/qxhost/narration/CSessionSnapshot.h"

#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CBillProject.h"
#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/ComponentJson.h"
#include "refhost/qxhost/HostTexts.h"
#include "refhost/qxhost/ProjectTree.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"

namespace refhost::qxhost {

namespace {

using ZjQdProjectLib::IItemBillNode;
using ZjQdProjectLib::IItemLayerNode;
using ZjQdProjectLib::IWastNode;

// The rows `take` wants of the layer and the layers below it, until `done(rows)` says no more
// are wanted.
template <class Take, class Done>
void AddRows(IItemLayerNode& layer, CEstimateRows& rows, const Take& take, const Done& done) {
    const std::string division = Utf8(layer.GetNodeCode()) + " " + Utf8(layer.GetNodeName());
    if (auto* entries = layer.GetWastageList()) {
        for (int i = 0; i < entries->GetCount() && !done(rows); ++i) {
            const IWastNode* entry = entries->GetAt(i);
            if (!entry) {
                continue;
            }
            std::string id = std::to_string(entry->GetId());
            if (take(id)) {
                rows[std::move(id)] = {Utf8(entry->GetCode()), Utf8(entry->GetName()),
                                       Utf8(entry->GetAttribute(kConvertedMark)),
                                       Utf8(entry->GetAttribute(kEntryCount)), division};
            }
        }
    }
    if (auto* layers = layer.GetChildList()) {
        for (int i = 0; i < layers->GetCount() && !done(rows); ++i) {
            if (IItemLayerNode* sub = layers->GetNodeAt(i)) {
                AddRows(*sub, rows, take, done);
            }
        }
    }
}

template <class Take, class Done>
CEstimateRows EstimateRows(const workbench::CBillEditor& editor, const Take& take,
                           const Done& done) {
    CEstimateRows rows;
    const CString path = editor.LinkedEstimatePath();
    auto* estimate =
        path.IsEmpty() ? nullptr : refhost::model::CBillProject::FindSessionState(path);
    for (int i = 0; estimate && i < estimate->GetTopNodeCount() && !done(rows); ++i) {
        if (IItemLayerNode* top = estimate->GetTopNodeAt(i)) {
            AddRows(*top, rows, take, done);
        }
    }
    return rows;
}

CBillItemState ItemState(const std::string& number, const IItemBillNode& item) {
    CBillItemState state{number, Utf8(item.GetName()), {}, {}};
    if (auto* entries = item.GetWastageList()) {
        for (int i = 0; i < entries->GetCount(); ++i) {
            if (const IWastNode* entry = entries->GetAt(i)) {
                state.entryIds.push_back(std::to_string(entry->GetId()));
            }
        }
    }
    for (int i = 0; i < item.GetFeatureCount(); ++i) {
        if (auto* feature = item.GetFeature(i)) {
            state.features.emplace_back(Utf8(feature->GetFeatureName()),
                                        Utf8(feature->GetFeatureValue()));
        }
    }
    state.features.emplace_back(Utf8(kExtractionMark),
                                Utf8(item.GetExtendAttribute(kExtractionMark, CString())));
    return state;
}

void AddSubItems(const char* group, const std::vector<IGroupwareComponent*>& components,
                 std::vector<CSubItemState>& subItems) {
    for (const auto& component : ComponentsJson(components)) {
        std::string owner = std::string(group) + " " + component["category"].get<std::string>();
        if (!component["name"].get<std::string>().empty()) {
            owner += " " + component["name"].get<std::string>();
        }
        for (const auto& subItem : component["subItems"]) {
            CSubItemState state{owner + " / " + subItem["name"].get<std::string>(), {}};
            for (const char* kind : {"params", "records"}) {
                for (const auto& value : subItem[kind]) {
                    state.values.emplace_back(value["name"].get<std::string>(),
                                              value["value"].get<std::string>());
                }
            }
            subItems.push_back(std::move(state));
        }
    }
}

} // namespace

CEstimateRows SessionEstimateRows(const workbench::CBillEditor& editor) {
    return EstimateRows(
        editor, [](const std::string&) { return true; },
        [](const CEstimateRows&) { return false; });
}

CEstimateRows SessionEstimateRows(const workbench::CBillEditor& editor,
                                  const std::set<std::string>& ids) {
    return EstimateRows(
        editor, [&](const std::string& id) { return ids.count(id) > 0; },
        [&](const CEstimateRows& rows) { return rows.size() == ids.size(); });
}

CSessionSnapshot CSessionSnapshot::Take(CHostSession& session) {
    CSessionSnapshot snapshot;
    workbench::CBillEditor* editor = session.Workbench().GetActiveBillEditor();
    if (!editor) {
        return snapshot;
    }
    snapshot.rows = SessionEstimateRows(*editor);
    for (const CTreeNode& entry : BillTree(*editor)) {
        if (const auto* item = dynamic_cast<const IItemBillNode*>(entry.node)) {
            snapshot.items.push_back(ItemState(entry.number, *item));
        }
    }
    const auto& project = editor->Project();
    AddSubItems("unconverted", project.GetUnconvertedComponents(), snapshot.subItems);
    AddSubItems("bill", project.GetBillComponents(), snapshot.subItems);
    return snapshot;
}

} // namespace refhost::qxhost
