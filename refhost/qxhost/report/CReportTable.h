// One table of the carry-over report: the same rows for the page, the CSV file, the JSON
// document and the terminal.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace refhost::qxhost {

// How a column's values are written: texts as they are, counts as integers, quantities as read
// (no trailing zeros), money with two decimals and thousands separators, shares as percentages
// with one decimal.
enum class ECellKind { Text, Count, Quantity, Money, Percent };

struct CReportColumn {
    const char* title;
    ECellKind kind;
};

class CReportTable {
public:
    CReportTable(std::string id, std::string title, std::vector<CReportColumn> columns);

    // Cells are texts or numbers (null for an empty cell), one per column; missing ones are
    // empty.
    void AddRow(std::vector<nlohmann::json> cells);
    // A totals row: "合计" in column `label`, the sums of the `summed` columns over the rows
    // since the last totals row (a tab's rows, or all of them), column `kept` (when given) as
    // in the last of them. Nothing when there are no such rows.
    void AddTotalsRow(std::size_t label, const std::vector<std::size_t>& summed, int kept = -1);
    bool IsTotalsRow(std::size_t row) const;

    const std::string& Id() const { return m_id; }       // the CSV file's name, without .csv
    const std::string& Title() const { return m_title; } // the heading above the table
    const std::vector<CReportColumn>& Columns() const { return m_columns; }
    const std::vector<std::vector<nlohmann::json>>& Rows() const { return m_rows; }

    // The page shows one table per value of this column (its heading), without the column.
    void GroupBy(int column) { m_groupColumn = column; }
    int GroupColumn() const { return m_groupColumn; }

    // Every row is a finding the page shows as such (inconsistencies, double entries).
    void MarkRowsAsFindings() { m_findings = true; }
    bool RowsAreFindings() const { return m_findings; }

    // A cell as the page, the CSV and the terminal show it.
    std::string CellText(std::size_t row, std::size_t column) const;

private:
    std::string m_id;
    std::string m_title;
    std::vector<CReportColumn> m_columns;
    std::vector<std::vector<nlohmann::json>> m_rows;
    std::vector<std::size_t> m_totalsRows;
    int m_groupColumn = -1;
    bool m_findings = false;
};

// A number written as a column of that kind writes it.
std::string FormatNumber(double value, ECellKind kind);

} // namespace refhost::qxhost
