// The carry-over report as one JSON document: the header, the key figures, every table with
// its rows keyed by the column titles.
#include "ReportTexts.h"
#include "ReportWriters.h"

namespace refhost::qxhost {

// Builds the whole document in memory and returns it; printing is left to the caller. Each table
// becomes an object with its id, its title, the list of column titles and its rows, where a row is
// an object keyed by those titles. The header values and counts are then set around the tables
// under fixed keys.
nlohmann::json ReportJson(const CCarryOverReport& report) {
    nlohmann::json tables = nlohmann::json::array();
    for (const CReportTable& table : report.tables) {
        nlohmann::json columns = nlohmann::json::array();
        for (const CReportColumn& column : table.Columns()) {
            columns.push_back(column.title);
        }
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& cells : table.Rows()) {
            nlohmann::json row = nlohmann::json::object();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // Cells and columns are paired by position, so a row must not have more cells than
                // the table has columns, and two columns with the same title would overwrite each
                // other. The object sorts its keys, which is why the columns list is needed to
                // recover the order.
                row[table.Columns()[c].title] = cells[c];
            }
            rows.push_back(std::move(row));
        }
        tables.push_back({{"id", table.Id()},
                          {"title", table.Title()},
                          {"columns", std::move(columns)},
                          {"rows", std::move(rows)}});
    }
    // A bill without an estimate gets null under "estimate" rather than an object with empty
    // strings, so readers can test for it directly.
    return {{"project", report.projectName},
            {"bill", {{"path", report.bill.path}, {"saved", report.bill.saved}}},
            {"estimate", report.estimate.path.empty()
                             ? nlohmann::json()
                             : nlohmann::json{{"path", report.estimate.path},
                                              {"saved", report.estimate.saved}}},
            {"time", report.time},
            {"inconsistencies", report.inconsistencies},
            {"possiblyEnteredTwice", report.possiblyTwice},
            {"subItems", report.subItems},
            {"subItemsLeftToApportion", report.subItemsLeft},
            {"componentsLeftToApportion", report.componentsLeft},
            {"billItems", report.billItems},
            {"billItemsWithoutFeatureValues", report.itemsWithoutFeatures},
            {"tables", std::move(tables)}};
}

} // namespace refhost::qxhost
