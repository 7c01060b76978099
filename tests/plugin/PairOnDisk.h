// What a bill file and its estimate file say together about entered quantities, read from disk.
#pragma once

#include "orvane/CString.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pairtest {

// An estimate row as saved: the key of its "是否已转换" (an empty mark is "未录入") and its
// "录入次数" (empty reads as 0).
struct CSavedRow {
    int markKey = 0;
    long long count = 0;
};

// The ids a bill file's items hold as entered records, with how many times each.
std::map<CString, int> EnteredIds(const std::filesystem::path& bill);
// Every wastage row of an estimate file by id.
std::map<CString, CSavedRow> EstimateRows(const std::filesystem::path& estimate);

// A bill file and its estimate file measured against untouched copies of both. They agree
// when every row is counted as many times more than in the untouched estimate as the bill
// holds it more than the untouched bill, is "手动录入" when the bill holds it more ("自动录入"
// stays), and is otherwise as untouched or, counted 0 again, "未录入".
class CPairOnDisk {
public:
    CPairOnDisk(std::filesystem::path untouchedBill, std::filesystem::path untouchedEstimate);
    // One line per row on which the two files disagree; empty when they agree.
    std::vector<std::string> Disagreements(const std::filesystem::path& bill,
                                           const std::filesystem::path& estimate) const;

private:
    std::map<CString, int> m_held;
    std::map<CString, CSavedRow> m_rows;
};

// While it lives, a folder stands where the file was (the file waits beside it), so every
// write of the file fails as it would on a real fault; Remove() puts the file back.
class CFileInTheWay {
public:
    explicit CFileInTheWay(std::filesystem::path file);
    ~CFileInTheWay();
    CFileInTheWay(const CFileInTheWay&) = delete;
    CFileInTheWay& operator=(const CFileInTheWay&) = delete;
    void Remove();

private:
    std::filesystem::path m_file;
    bool m_inTheWay = false;
};

} // namespace pairtest
