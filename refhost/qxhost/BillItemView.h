// What a bill item holds, as `bill` prints it and the page's bill-item pane shows it: code, name,
// unit, quantity, price, its features with the extraction mark, and its entered resources with
// the estimate row each came from and how it was entered (by hand or automatically).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace refhost::workbench {
class CBillEditor;
}
namespace ZjQdProjectLib {
class IItemBillNode;
}

namespace refhost::qxhost {

// {number, code, name, unit, price, quantity, features: [{name, value}], mark,
//  resources: [{id, code, name, unit, quantity (text: a formula when it has no quantity),
//  entered ("手动录入", "自动录入", … as the estimate marks the row, "" when it has none),
//  estimateRow: {code, division} or null}]}
nlohmann::json BillItemJson(const workbench::CBillEditor& editor,
                            const ZjQdProjectLib::IItemBillNode& item, const std::string& number);

} // namespace refhost::qxhost
