// Report tables and the writing of their cells.
#include "CReportTable.h"

#include "ReportTexts.h"

#include <algorithm>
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

void CReportTable::AddTotalsRow(std::size_t label, const std::vector<std::size_t>& summed,
                                int kept) {
    const std::size_t first = m_totalsRows.empty() ? 0 : m_totalsRows.back() + 1;
    if (first >= m_rows.size()) {
        return;
    }
    std::vector<nlohmann::json> totals(m_columns.size());
    totals[label] = report::kTotal;
    if (kept >= 0) {
        totals[static_cast<std::size_t>(kept)] = m_rows.back()[static_cast<std::size_t>(kept)];
    }
    for (const std::size_t column : summed) {
        double sum = 0;
        for (std::size_t row = first; row < m_rows.size(); ++row) {
            sum += m_rows[row][column].is_number() ? m_rows[row][column].get<double>() : 0;
        }
        // Money adds up in cents, so a total never shows a float's last digit.
        totals[column] =
            m_columns[column].kind == ECellKind::Money ? std::round(sum * 100) / 100 : sum;
    }
    m_rows.push_back(std::move(totals));
    m_totalsRows.push_back(m_rows.size() - 1);
}

bool CReportTable::IsTotalsRow(std::size_t row) const {
    return std::find(m_totalsRows.begin(), m_totalsRows.end(), row) != m_totalsRows.end();
}

namespace {

// "1234567.50" as "1,234,567.50".
std::string WithThousands(const std::string& text) {
    const std::size_t digits = text.find_first_of("0123456789");
    const std::size_t point = std::min(text.find('.'), text.size());
    if (digits == std::string::npos || point <= digits) {
        return text;
    }
    std::string grouped = text.substr(0, digits);
    for (std::size_t at = digits; at < point; ++at) {
        if (at > digits && (point - at) % 3 == 0) {
            grouped += ',';
        }
        grouped += text[at];
    }
    return grouped + text.substr(point);
}

} // namespace

std::string FormatNumber(double value, ECellKind kind) {
    char text[64];
    switch (kind) {
    case ECellKind::Count:
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    case ECellKind::Money:
        std::snprintf(text, sizeof text, "%.2f", value);
        return WithThousands(text);
    case ECellKind::Percent:
        std::snprintf(text, sizeof text, "%.1f%%", value);
        return text;
    case ECellKind::Quantity:
    case ECellKind::Text: {
        std::snprintf(text, sizeof text, "%.6f", value);
        std::string shown = text;
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.') {
            shown.pop_back();
        }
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
