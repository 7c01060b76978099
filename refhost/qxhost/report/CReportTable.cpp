// Report tables and the writing of their cells.
#include "CReportTable.h"

#include <cmath>
#include <cstdio>

namespace refhost::qxhost {

// Holds a table's rows as JSON values and turns them into text only on request. AddRow brings each
// row to the column count, which lets CellText index by row and column, and CellText has
// FormatNumber write numbers by the column's kind.
CReportTable::CReportTable(std::string id, std::string title, std::vector<CReportColumn> columns)
    : m_id(std::move(id)), m_title(std::move(title)), m_columns(std::move(columns)) {}

void CReportTable::AddRow(std::vector<nlohmann::json> cells) {
    // Every row has a cell per column, so the writers index freely.
    cells.resize(m_columns.size());
    m_rows.push_back(std::move(cells));
}

std::string FormatNumber(double value, ECellKind kind) {
    char text[64];
    switch (kind) {
    case ECellKind::Count:
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    case ECellKind::Money:
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    case ECellKind::Percent:
        std::snprintf(text, sizeof text, "%.1f%%", value);
        return text;
    case ECellKind::Quantity:
    case ECellKind::Text: {
        std::snprintf(text, sizeof text, "%.6f", value);
        std::string shown = text;
        // Trailing zeros go first, then a bare point: "2.500000" becomes "2.5", and "100.000000"
        // becomes "100." and then "100". The point keeps the zeros of the whole part from being
        // removed.
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.') {
            shown.pop_back();
        }
        // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is cut down to "-0",
        // which is shown as "0".
        return shown == "-0" ? "0" : shown;
    }
    }
    return {};
}

std::string CReportTable::CellText(std::size_t row, std::size_t column) const {
    const nlohmann::json& cell = m_rows[row][column];
    if (cell.is_string()) {
        return cell.get<std::string>();
    }
    if (cell.is_number()) {
        return FormatNumber(cell.get<double>(), m_columns[column].kind);
    }
    // Null cells, which include those added by AddRow's resize, come out as empty text.
    return {};
}

} // namespace refhost::qxhost
