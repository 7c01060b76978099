// The linked estimate project as its file was last saved: the host's read of the marks and
// counts the plug-in keeps on estimate rows ("是否已转换", "录入次数").
#pragma once

#include "ListText.h"
#include "orvane/CString.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace ZjQdProjectLib {
class IBillProject;
class IBillNode;
} // namespace ZjQdProjectLib

namespace refhost::qxhost {

class CSavedEstimate {
public:
    // Reads the file; throws a CCommandError when it does not open.
    explicit CSavedEstimate(const std::filesystem::path& file);
    ~CSavedEstimate();

    // The rows marked entered (mark neither empty nor "未录入"), one line each; their count.
    int PrintEntered(std::ostream& out) const;
    // "是否已转换" and "录入次数" of each display row of a quantity list, found by the codes of
    // the row and its parents; empty cells for rows the file does not have.
    std::vector<CExtraColumn> HostColumns(plinthar::listctrl::AtlStandardTreeListCtrl& list) const;

    // The estimate id of each display row (0 for layers and rows the file does not have).
    std::vector<long> RowIds(plinthar::listctrl::AtlStandardTreeListCtrl& list) const;

private:
    // The saved node of each display row, null where none matches.
    std::vector<ZjQdProjectLib::IBillNode*>
    RowNodes(plinthar::listctrl::AtlStandardTreeListCtrl& list) const;
    ZjQdProjectLib::IBillNode* FindByCodes(const std::vector<CString>& codes) const;
    std::unique_ptr<ZjQdProjectLib::IBillProject> m_project;
};

} // namespace refhost::qxhost
