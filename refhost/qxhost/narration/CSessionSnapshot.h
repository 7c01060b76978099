// What the active bill project and its linked estimate hold that an action can change: the
// estimate rows' marks and counts, the bill items' entries and features, the sub-items' records.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace refhost::qxhost {

class CHostSession;
}
namespace refhost::workbench {
class CBillEditor;
}

namespace refhost::qxhost {

using CNamedTexts = std::vector<std::pair<std::string, std::string>>;

struct CEstimateRowState {
    std::string code;
    std::string name;
    std::string mark;     // "是否已转换"
    std::string count;    // "录入次数"
    std::string division; // the estimate layer holding it: "CODE NAME"
};

using CEstimateRows = std::map<std::string, CEstimateRowState>; // by estimate id

// The rows of the editor's linked estimate as the session has it (empty without one).
CEstimateRows SessionEstimateRows(const workbench::CBillEditor& editor);
// Only the rows of these estimate ids: the walk ends once each is found (an id the estimate holds
// twice is found once), and reads no other row's texts.
CEstimateRows SessionEstimateRows(const workbench::CBillEditor& editor,
                                  const std::set<std::string>& ids);

struct CBillItemState {
    std::string number;
    std::string name;
    std::vector<std::string> entryIds; // the estimate ids of its entered resources, in order
    CNamedTexts features;              // then "项目特征值套取标记" last
};

struct CSubItemState {
    std::string where;  // "unconverted 保护帽 耐张塔保护帽 C15 / SUB-ITEM"
    CNamedTexts values; // parameters, then records
};

class CSessionSnapshot {
public:
    // The state of the active editor's project and of its estimate as the session has it; empty
    // when no editor is open.
    static CSessionSnapshot Take(CHostSession& session);

    CEstimateRows rows;
    std::vector<CBillItemState> items;
    std::vector<CSubItemState> subItems;
};

} // namespace refhost::qxhost
