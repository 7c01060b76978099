// The converted mark and the entry count of estimate entries: raised by an entry, taken back by
// its undo.
#pragma once

#include "orvane/CString.h"

#include <vector>

namespace ZjQdProjectLib {
class IBillProject;
class IWastNode;
} // namespace ZjQdProjectLib

class CEntryMarks {
public:
    // An accepted entry: "手动录入" unless the node is "自动录入", and one more on its count.
    static void MarkEntered(ZjQdProjectLib::IWastNode& node);

    // An undone entry: one less on the count of each entry whose record `id` text is one of
    // `ids` (empty ids and unknown ones are skipped), and "未录入" again at exactly 0 unless it
    // is "自动录入". The entries are looked up over the whole estimate (every discipline, every
    // layer whether or not it has sub-layers, and the bill items); of two entries with the same
    // id the later one in that walk is taken.
    static void TakeBack(ZjQdProjectLib::IBillProject& estimate, const std::vector<CString>& ids);
};
