// The linked estimate project as its file was last saved, or as the session has it: the host's
// read of the marks and counts the plug-in keeps on estimate rows ("是否已转换", "录入次数").
#pragma once

#include "ListText.h"
#include "orvane/CString.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>

namespace ZjQdProjectLib {
class IBillProject;
class IBillNode;
} // namespace ZjQdProjectLib

namespace refhost::qxhost {

class CSavedEstimate {
public:
    enum class State {
        Saved,   // what the file holds
        Session, // the plug-in's estimate object with its unsaved marks, else what the file holds
    };
    // The file's content: an unmodified project of this process that holds what the file holds
    // (the plug-in's estimate right after it was read or saved), else the last read of the file
    // while it is unchanged on disk, else a new read. Throws a CCommandError when it does not
    // open.
    explicit CSavedEstimate(const std::filesystem::path& file, State state = State::Saved);
    ~CSavedEstimate();

    // The rows marked entered (mark neither empty nor "未录入"), one line each; their count.
    int PrintEntered(std::ostream& out) const;
    // "是否已转换" and "录入次数" of each display row of a quantity list, found by the codes of
    // the row and its parents; empty cells for rows the file does not have.
    std::vector<CExtraColumn> HostColumns(plinthar::listctrl::AtlStandardTreeListCtrl& list) const;

    // The estimate id of each display row (0 for layers and rows the file does not have).
    std::vector<std::int64_t> RowIds(plinthar::listctrl::AtlStandardTreeListCtrl& list) const;
    // Whether any of the rows is an estimate entry, not a division (a layer) nor unknown.
    bool HasEntry(plinthar::listctrl::AtlStandardTreeListCtrl& list,
                  const std::vector<int>& rows) const;

private:
    // The saved node of each display row, null where none matches.
    std::vector<ZjQdProjectLib::IBillNode*>
    RowNodes(plinthar::listctrl::AtlStandardTreeListCtrl& list) const;
    // The first child of `parent` (null: the top-level layers) with that code: sub-layers
    // before wastage entries, as the list shows them.
    ZjQdProjectLib::IBillNode* Child(ZjQdProjectLib::IBillNode* parent, const CString& code) const;
    void IndexChildren(ZjQdProjectLib::IBillNode* parent) const;

    ZjQdProjectLib::IBillProject* m_project = nullptr;
    struct Key {
        ZjQdProjectLib::IBillNode* parent;
        CString code;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // Children by code, filled for each parent when first asked.
    mutable std::unordered_map<Key, ZjQdProjectLib::IBillNode*, KeyHash> m_children;
    mutable std::unordered_map<ZjQdProjectLib::IBillNode*, bool> m_indexed;
};

} // namespace refhost::qxhost
