// Marks and counts of entered estimate entries.
#include "CEntryMarks.h"

#include "ConvertedMark.h"
#include "SharedKeys.h"
#include "model/IBillProject.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "orvane/CStringToolkit.h"
#include "orvane/DataConvert.h"

#include <unordered_map>

using orvane::commkit::CStringToolkit;
using orvane::commkit::DataConvert;
using ZjQdProjectLib::IWastNode;

namespace {

using EntriesById = std::unordered_map<CString, IWastNode*>;

long long ReadEntryCount(const IWastNode& node) {
    return CStringToolkit::StrToIntW(node.GetAttribute(kEntryCountAttribute));
}

void StoreEntryCount(IWastNode& node, long long count) {
    node.SetAttribute(kEntryCountAttribute, DataConvert::I642Text(count));
}

// The text of the record's `id` as the entry document writes it, which the host hands back
// when the entry is undone.
CString IdText(const IWastNode& node) {
    return DataConvert::Long2Text(node.GetId());
}

void AddEntries(ZjQdProjectLib::IWastNodeList* list, EntriesById& byId) {
    for (int index = 0; list && index < list->GetCount(); ++index) {
        if (IWastNode* entry = list->GetAt(index)) {
            byId[IdText(*entry)] = entry;
        }
    }
}

// A layer's own entries, those of its bill items, then its sub-layers', depth first.
void AddLayer(ZjQdProjectLib::IItemLayerNode* layer, EntriesById& byId) {
    if (!layer) {
        return;
    }
    AddEntries(layer->GetWastageList(), byId);
    ZjQdProjectLib::IBillItemList* items = layer->GetBillItemList();
    for (int index = 0; items && index < items->GetCount(); ++index) {
        if (auto* item = dynamic_cast<ZjQdProjectLib::IItemBillNode*>(items->GetAt(index))) {
            AddEntries(item->GetWastageList(), byId);
        }
    }
    ZjQdProjectLib::IItemLayerNodeList* children = layer->GetChildList();
    for (int index = 0; children && index < children->GetCount(); ++index) {
        AddLayer(children->GetNodeAt(index), byId);
    }
}

} // namespace

void CEntryMarks::MarkEntered(IWastNode& node) {
    if (ReadConvertedMark(node) != kMarkAutomatic) {
        node.SetAttribute(kConvertedMarkAttribute, ConvertedMarkKeyToText(kMarkManual));
    }
    StoreEntryCount(node, ReadEntryCount(node) + 1);
}

void CEntryMarks::TakeBack(ZjQdProjectLib::IBillProject& estimate,
                           const std::vector<CString>& ids) {
    EntriesById byId;
    for (int index = 0; index < estimate.GetTopNodeCount(); ++index) {
        AddLayer(estimate.GetTopNodeAt(index), byId);
    }
    for (const CString& id : ids) {
        const auto found = id.IsEmpty() ? byId.end() : byId.find(id);
        if (found == byId.end()) {
            continue;
        }
        IWastNode& node = *found->second;
        const long long count = ReadEntryCount(node) - 1;
        StoreEntryCount(node, count);
        if (count == 0 && ReadConvertedMark(node) != kMarkAutomatic) {
            node.SetAttribute(kConvertedMarkAttribute, ConvertedMarkKeyToText(kMarkNotEntered));
        }
    }
}
