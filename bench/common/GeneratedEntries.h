// The wastage entries of generated estimates, shared by the benchmark programs: rations with a
// resource record, materials with line attributes, equipment, in turn.
#pragma once

#include "refhost/model/CProjectBuilder.h"

namespace qxbench {

using refhost::model::CItemLayerNode;
using refhost::model::CProjectBuilder;
using refhost::model::Values;
using refhost::model::WastKind;

// The entry of id 100000 + `i`, of the kind `i` gives in turn.
inline void AddGeneratedEntry(CProjectBuilder& builder, CItemLayerNode* layer, int i) {
    const CString id = CString::Formatted(L"%d", 100000 + i);
    Values record{{L"ResType", L"0"},         {L"id", id},          {L"dm", L"YT" + id},
                  {L"mc", L"人工挖基坑土方"}, {L"dw", L"m3"},       {L"bds", L"186.40"},
                  {L"l", L"186.40"},          {L"rgf", L"18.36"},   {L"clf", L"26.40"},
                  {L"jxf", L"7.60"},          {L"Price", L"52.36"}, {L"zymc", L"建筑"}};
    switch (i % 3) {
    case 0: {
        auto* ration =
            builder.AddWastage(layer, WastKind::Ration, record, {{L"是否已转换", L"未录入"}});
        builder.AddChild(
            ration,
            {{L"code", L"R00001"}, {L"name", L"普通工"}, {L"unit", L"工日"}, {L"l", L"0.836"}});
        break;
    }
    case 1:
        record[0].second = L"1";
        builder.AddWastage(layer, WastKind::Material, record,
                           {{L"是否已转换", L"手动录入"}, {L"lineweight", L"1.349"}});
        break;
    default:
        record[0].second = L"5";
        builder.AddWastage(layer, WastKind::Equipment, record);
        break;
    }
}

} // namespace qxbench
