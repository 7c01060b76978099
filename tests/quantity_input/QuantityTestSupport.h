// What the quantity tests share: a list style with the seven data columns, lists of rows as
// text, and small estimate projects made with the builder.
#pragma once

#include "CGsQuailtyDataAdapter.h"
#include "CGsQuailtyTreeList.h"
#include "model/IWastNode.h"
#include "plinthar/listctrl/CListStyleDefine.h"
#include "plinthar/listctrl/IStandardDatas.h"
#include "refhost/model/CProjectBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace quantitytest {

using refhost::model::CProjectBuilder;
using refhost::model::Values;
using refhost::model::WastKind;

inline constexpr wchar_t kMark[] = L"是否已转换";
inline constexpr wchar_t kCount[] = L"录入次数";

// The columns of the shipped style, by tag.
inline const plinthar::listctrl::CListStyleDefine& QuantityStyle() {
    static const plinthar::listctrl::CListStyleDefine style = [] {
        std::vector<plinthar::listctrl::CListColumnDefine> columns;
        for (const wchar_t* tag :
             {L"编码", L"标记", L"名称", L"规格型号", L"单位", L"数量", L"单价"}) {
            plinthar::listctrl::CListColumnDefine column;
            column.name = tag;
            column.title = tag;
            column.tag = tag;
            columns.push_back(column);
        }
        return plinthar::listctrl::CListStyleDefine(L"概算工程量录入", columns);
    }();
    return style;
}
inline constexpr int kCodeColumn = 0;
inline constexpr int kMarkColumn = 1;
inline constexpr int kNameColumn = 2;

inline std::unique_ptr<CGsQuailtyTreeList> MakeList() {
    auto list = std::make_unique<CGsQuailtyTreeList>(nullptr, 0);
    list->SetStyleDefine(&QuantityStyle());
    return list;
}

// One line per display row: two blanks per depth, then the code cell.
inline std::vector<std::wstring> Rows(const CGsQuailtyTreeList& list) {
    std::vector<std::wstring> rows;
    for (int index = 0; index < list.GetItemCount(); ++index) {
        rows.push_back(std::wstring(2 * list.GetItemDepth(index), L' ') +
                       list.GetItemText(index, kCodeColumn).str());
    }
    return rows;
}

// The same lines from a row tree, walked through the row interfaces.
inline void Walk(plinthar::listctrl::IStandardData& row, int depth,
                 std::vector<std::wstring>& lines) {
    lines.push_back(std::wstring(2 * depth, L' ') + row.GetValue(L"编码").GetText().str());
    plinthar::listctrl::IStandardDatas* children = row.GetChildren();
    for (int index = 0; children && index < children->GetCount(); ++index) {
        Walk(*children->GetAt(index), depth + 1, lines);
    }
}

// A wastage entry of `kind` with resource type, id and code, and the converted mark (none when
// empty) as its text attribute.
inline refhost::model::CWastCore* AddEntry(CProjectBuilder& builder,
                                           refhost::model::CItemLayerNode* layer, WastKind kind,
                                           const wchar_t* resType, const wchar_t* id,
                                           const wchar_t* code, const wchar_t* mark = L"",
                                           Values more = {}) {
    Values record = {{L"ResType", resType}, {L"id", id}, {L"dm", code}, {L"mc", code}};
    record.insert(record.end(), more.begin(), more.end());
    Values attributes;
    if (*mark) {
        attributes.push_back({kMark, mark});
    }
    return builder.AddWastage(layer, kind, record, attributes);
}

inline CProjectBuilder EstimateBuilder() {
    CProjectBuilder builder;
    builder.Kind(3);
    return builder;
}

} // namespace quantitytest
