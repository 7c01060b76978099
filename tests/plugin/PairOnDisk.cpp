// Reading entries and marks from the saved files, and a folder in a file's way.
#include "PairOnDisk.h"

#include "ConvertedMark.h"
#include "orvane/CStringToolkit.h"
#include "orvane/CXmlDocument.h"

#include <gtest/gtest.h>

namespace pairtest {

namespace {

using orvane::access::CXmlElement;

// Attribute names under which an estimate row stores its mark and its count; they must match the
// saved file exactly.
constexpr wchar_t kMarkName[] = L"是否已转换";
constexpr wchar_t kCountName[] = L"录入次数";

// The caller owns the document and keeps it alive while it walks the returned element. A failed
// load is reported with the file name but does not stop the caller.
CXmlElement Root(orvane::access::CXmlDocument& document, const std::filesystem::path& file) {
    CString error;
    EXPECT_TRUE(document.LoadFile(CString::FromUtf8(file.string()), &error))
        << file << ": " << error.ToUtf8();
    return document.GetElementRoot();
}

void CollectEntered(const CXmlElement& element, std::map<CString, int>& ids) {
    for (const CXmlElement& child : element.GetChildElements()) {
        // Counts a record only when it lies directly under a BillItem and is of the entered kind.
        // The same id under two items adds up to 2.
        if (element.GetElementName() == L"BillItem" && child.GetElementName() == L"Wastage" &&
            child.GetAttrValue(L"kind") == L"entered") {
            ++ids[child.GetAttrValue(L"id")];
        }
        // Descends into every child, matched or not, because items may be nested.
        CollectEntered(child, ids);
    }
}

void CollectRows(const CXmlElement& element, std::map<CString, CSavedRow>& rows) {
    for (const CXmlElement& child : element.GetChildElements()) {
        if (child.GetElementName() == L"Wastage" && child.HasAttr(L"id")) {
            // A fresh row each time, so a missing count attribute leaves 0.
            CSavedRow row;
            CString mark;
            for (const CXmlElement& attribute : child.GetChildElements()) {
                const CString name = attribute.GetAttrValue(L"name");
                if (attribute.GetElementName() == L"Attribute" && name == kMarkName) {
                    mark = attribute.GetAttrValue(L"value");
                } else if (attribute.GetElementName() == L"Attribute" && name == kCountName) {
                    row.count = orvane::commkit::CStringToolkit::StrToIntW(
                        attribute.GetAttrValue(L"value"));
                }
            }
            // A missing mark attribute and an empty one both leave the text empty and are read as
            // not entered.
            row.markKey = mark.IsEmpty() ? kMarkNotEntered : ConvertedMarkTextToKey(mark, 0);
            // If an id occurs twice, the row read last wins.
            rows[child.GetAttrValue(L"id")] = row;
        }
        CollectRows(child, rows);
    }
}

// Looks up without inserting, as the maps are const; an id the bill does not hold counts as 0.
int HeldIn(const std::map<CString, int>& held, const CString& id) {
    const auto found = held.find(id);
    return found == held.end() ? 0 : found->second;
}

} // namespace

std::map<CString, int> EnteredIds(const std::filesystem::path& bill) {
    orvane::access::CXmlDocument document;
    std::map<CString, int> ids;
    CollectEntered(Root(document, bill), ids);
    return ids;
}

std::map<CString, CSavedRow> EstimateRows(const std::filesystem::path& estimate) {
    orvane::access::CXmlDocument document;
    std::map<CString, CSavedRow> rows;
    CollectRows(Root(document, estimate), rows);
    return rows;
}

// Both untouched files are read once, here; each later comparison is measured against these maps.
CPairOnDisk::CPairOnDisk(std::filesystem::path untouchedBill,
                         std::filesystem::path untouchedEstimate)
    : m_held(EnteredIds(untouchedBill)), m_rows(EstimateRows(untouchedEstimate)) {}

std::vector<std::string> CPairOnDisk::Disagreements(const std::filesystem::path& bill,
                                                    const std::filesystem::path& estimate) const {
    const std::map<CString, int> held = EnteredIds(bill);
    const std::map<CString, CSavedRow> rows = EstimateRows(estimate);
    std::vector<std::string> found;
    for (const auto& [id, times] : held) {
        if (!rows.count(id)) {
            found.push_back("the bill holds id " + id.ToUtf8() + ", which the estimate lacks");
        }
    }
    for (const auto& [id, row] : rows) {
        // A row that the untouched estimate does not have is measured against a not-entered mark
        // and count 0.
        const CSavedRow untouched = m_rows.count(id) ? m_rows.at(id) : CSavedRow{kMarkNotEntered};
        // Negative when the bill has lost entries: held twice before and once now gives -1, and a
        // count of 2 must then have become 1.
        const long long more = HeldIn(held, id) - HeldIn(m_held, id);
        // The first matching case decides. A row that was automatic must stay so, whatever the
        // bill holds. Otherwise a row held more often must be manual: from not entered with count
        // 0, one entry demands manual and count 1. If it is not held more often, the mark must be
        // the old one, or not entered once the count is 0.
        const bool markAgrees = untouched.markKey == kMarkAutomatic ? row.markKey == kMarkAutomatic
                                : more > 0                          ? row.markKey == kMarkManual
                                           : row.markKey == untouched.markKey ||
                                                 (row.count == 0 && row.markKey == kMarkNotEntered);
        if (row.count != untouched.count + more || !markAgrees) {
            found.push_back("id " + id.ToUtf8() + ": mark " + std::to_string(row.markKey) +
                            ", count " + std::to_string(row.count) + "; the bill holds it " +
                            std::to_string(more) + " more times than untouched (then mark " +
                            std::to_string(untouched.markKey) + ", count " +
                            std::to_string(untouched.count) + ")");
        }
    }
    return found;
}

CFileInTheWay::CFileInTheWay(std::filesystem::path file) : m_file(std::move(file)) {
    // The file has to move aside first, since the folder takes over its very path.
    std::filesystem::rename(m_file, m_file.string() + ".aside");
    std::filesystem::create_directory(m_file);
    m_inTheWay = true;
}

CFileInTheWay::~CFileInTheWay() {
    Remove();
}

void CFileInTheWay::Remove() {
    // Makes a second call harmless: the destructor calls this again after an explicit Remove().
    if (!m_inTheWay) {
        return;
    }
    // The folder must go before the file can return to its name. This removes only an empty
    // folder, so nothing may be put into it meanwhile.
    std::filesystem::remove(m_file);
    std::filesystem::rename(m_file.string() + ".aside", m_file);
    m_inTheWay = false;
}

} // namespace pairtest
