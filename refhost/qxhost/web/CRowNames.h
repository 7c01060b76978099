// The names recorded lines give list rows: COLUMN=TEXT, so a script finds the same row again
// however the list is sorted. Each list's texts are indexed once per load of its rows, so a
// click on a list of tens of thousands of rows does not read every row again.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace plinthar::listctrl {
class AtlStandardTreeListCtrl;
}

namespace refhost::qxhost::web {

class CRowNames {
public:
    // COLUMN=TEXT of the first plain column whose text no other row shows; else of one whose
    // text no row above shows; else the row's number from 1.
    std::string Name(const plinthar::listctrl::AtlStandardTreeListCtrl& list, int row);

private:
    struct CSeen {
        int first = -1; // the first row showing the text
        int count = 0;
    };
    using CColumnTexts = std::unordered_map<std::wstring, CSeen>;
    struct CIndex {
        unsigned generation = 0;
        int rows = -1;
        std::vector<CColumnTexts> columns; // filled as asked
        std::vector<bool> filled;
    };
    const CSeen* Seen(const plinthar::listctrl::AtlStandardTreeListCtrl& list, CIndex& index,
                      int column, const std::wstring& text);
    std::map<const plinthar::listctrl::AtlStandardTreeListCtrl*, CIndex> m_lists;
};

} // namespace refhost::qxhost::web
