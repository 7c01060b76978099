// The carry-over report as one HTML page that opens without a network and prints on A4.
#include "ReportTexts.h"
#include "ReportWriters.h"

#include <map>

namespace refhost::qxhost {

namespace {

using namespace report;

constexpr char kStyle[] = R"(
@page { size: A4; margin: 12mm 10mm; }
body { font-family: "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif; font-size: 9pt; color: #222;
       margin: 0 auto; max-width: 190mm; }
h1 { font-size: 15pt; margin: 0 0 2mm; }
h2 { font-size: 12pt; margin: 6mm 0 2mm; border-bottom: 1px solid #888; break-after: avoid; }
h3 { font-size: 10pt; margin: 4mm 0 1mm; break-after: avoid; }
dl.files { display: grid; grid-template-columns: max-content auto; gap: 0 4mm; margin: 0; }
dl.files dt { font-weight: bold; }
dl.files dd { margin: 0; word-break: break-all; }
p.status { padding: 2mm 3mm; font-weight: bold; border-radius: 1mm; }
p.status.ok { background: #e8f5e9; color: #1b5e20; }
p.status.findings { background: #ffebee; color: #b71c1c; }
ul.figures { list-style: none; padding: 0; margin: 2mm 0; display: flex; flex-wrap: wrap; gap: 2mm 8mm; }
ul.figures b { font-size: 11pt; }
div.charts { display: grid; grid-template-columns: 1fr 1fr; gap: 2mm 6mm; margin: 3mm 0; }
div.chart { break-inside: avoid; }
div.chart div.caption { font-weight: bold; }
div.chart svg { width: 100%; height: auto; display: block; }
table { width: 100%; border-collapse: collapse; margin: 1mm 0 3mm; font-size: 8pt; }
thead { display: table-header-group; }
th, td { border: 1px solid #bbb; padding: 0.5mm 0.8mm; vertical-align: top; text-align: left; }
th { background: #eceff1; font-weight: bold; }
td.n { text-align: right; white-space: nowrap; }
th { font-size: 7.5pt; }
tr { break-inside: avoid; }
tr.finding td { background: #ffebee; color: #b71c1c; }
tr.total td { font-weight: bold; border-top: 1px solid #333; }
#summary table { font-size: 7.5pt; }
#summary td:first-child { white-space: nowrap; }
p.none { color: #666; margin: 1mm 0 3mm; }
)";

// The two bar colours are reused for the captions under the bar, which makes the captions serve as
// its legend.
constexpr char kEnteredColour[] = "#2e7d32";
constexpr char kNotEnteredColour[] = "#c62828";
constexpr char kEmptyColour[] = "#cfd8dc";

// Covers element text and attributes in double quotes. The single quote passes through unchanged,
// so an attribute filled from here must use double quotes. Each character is replaced once in a
// single pass, so the & of a new entity is not escaped again: a<b & c gives a&lt;b &amp; c.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One bar, entered and not entered by amount, with the figures under it.
void WriteChart(const CTabFigures& tab, std::ostream& out) {
    // Width in viewBox units, not pixels; the style sheet scales the drawing to its grid column.
    constexpr double kWidth = 400;
    const double total = tab.amountEntered + tab.amountNotEntered;
    // The bar is split by amount, not by number of rows. With 750 entered and 250 not entered, the
    // total is 1000, the first part is 400 * 750 / 1000 = 300 wide and the share is 75. The test
    // for a positive total avoids dividing by zero on a tab without amounts.
    const double entered = total > 0 ? kWidth * tab.amountEntered / total : 0;
    const std::string enteredText =
        std::string(kChartEntered) + " " + FormatNumber(tab.amountEntered, ECellKind::Money) +
        " (" + FormatNumber(total > 0 ? 100 * tab.amountEntered / total : 0, ECellKind::Percent) +
        ")";
    const std::string notEnteredText =
        std::string(kChartNotEntered) + " " + FormatNumber(tab.amountNotEntered, ECellKind::Money);
    // The label repeats the caption and both figures, so that a screen reader gets what the bar
    // shows.
    out << "<div class=\"chart\"><div class=\"caption\">" << Escaped(tab.title) << "</div>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << kWidth
        << " 38\" role=\"img\" aria-label=\""
        << Escaped(tab.title + ": " + enteredText + ", " + notEnteredText) << "\">\n";
    // The second part starts where the first ends and takes the rest of the width: in the example
    // above, x is 300 and the width 100.
    if (total > 0) {
        out << "<rect x=\"0\" y=\"2\" width=\"" << FormatNumber(entered, ECellKind::Quantity)
            << "\" height=\"18\" fill=\"" << kEnteredColour << "\"/>\n"
            << "<rect x=\"" << FormatNumber(entered, ECellKind::Quantity) << "\" y=\"2\" width=\""
            << FormatNumber(kWidth - entered, ECellKind::Quantity) << "\" height=\"18\" fill=\""
            << kNotEnteredColour << "\"/>\n";
    } else {
        // With no amount to divide, a full-width neutral bar is drawn, which cannot be mistaken
        // for a tab where nothing has been entered.
        out << "<rect x=\"0\" y=\"2\" width=\"" << kWidth << "\" height=\"18\" fill=\""
            << kEmptyColour << "\"/>\n";
    }
    // The captions start at the left edge and end at the right edge, so their places do not depend
    // on where the bar is split.
    out << "<text x=\"0\" y=\"34\" font-size=\"11\" fill=\"" << kEnteredColour << "\">"
        << Escaped(enteredText) << "</text>\n"
        << "<text x=\"" << kWidth << "\" y=\"34\" font-size=\"11\" text-anchor=\"end\" fill=\""
        << kNotEnteredColour << "\">" << Escaped(notEnteredText) << "</text>\n"
        << "</svg></div>\n";
}

// The rows of a table (all, or those of one group) without the grouping column.
void WriteRows(const CReportTable& table, const std::vector<std::size_t>& rows, std::ostream& out) {
    if (rows.empty()) {
        out << "<p class=\"none\">" << kNoRows << "</p>\n";
        return;
    }
    const auto& columns = table.Columns();
    const auto shown = [&](std::size_t c) { return static_cast<int>(c) != table.GroupColumn(); };
    out << "<table>\n<thead><tr>";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (shown(c)) {
            out << "<th>" << Escaped(columns[c].title) << "</th>";
        }
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const std::size_t r : rows) {
        out << (table.IsTotalsRow(r)      ? "<tr class=\"total\">"
                : table.RowsAreFindings() ? "<tr class=\"finding\">"
                                          : "<tr>");
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (shown(c)) {
                out << (columns[c].kind == ECellKind::Text ? "<td>" : "<td class=\"n\">")
                    << Escaped(table.CellText(r, c)) << "</td>";
            }
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

// Writes one section. The table's id becomes the element id, which the style sheet uses to single
// out the summary.
void WriteTable(const CReportTable& table, std::ostream& out) {
    out << "<div class=\"section\" id=\"" << Escaped(table.Id()) << "\">\n<h2>"
        << Escaped(table.Title()) << "</h2>\n";
    // Holds the group names in the order they first appear, because the map beside it sorts by
    // key. For rows grouped A, B, A the names are A, B, with rows 0 and 2 under A and row 1 under
    // B. Rows of one group need not be adjacent.
    std::vector<std::string> groups;
    std::map<std::string, std::vector<std::size_t>> grouped;
    std::vector<std::size_t> all;
    for (std::size_t r = 0; r < table.Rows().size(); ++r) {
        all.push_back(r);
        if (table.GroupColumn() >= 0) {
            const std::string group = table.CellText(r, table.GroupColumn());
            if (!grouped.contains(group)) {
                groups.push_back(group);
            }
            grouped[group].push_back(r);
        }
    }
    // An ungrouped table is written whole. A grouped table without rows has no groups either and
    // comes through here too, so that it still gets its line for no rows.
    if (table.GroupColumn() < 0 || groups.empty()) {
        WriteRows(table, all, out);
    }
    for (const std::string& group : groups) {
        out << "<h3>" << Escaped(group) << "</h3>\n";
        WriteRows(table, grouped[group], out);
    }
    out << "</div>\n";
}

} // namespace

// The caller has to pass a stream it can use as UTF-8 text, since the head declares that encoding
// and the texts are written as they are.
void WriteReportHtml(const CCarryOverReport& report, std::ostream& out) {
    const std::string title = std::string(kReportTitle) + ": " + report.projectName;
    out << "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << Escaped(title) << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n"
        << "<div class=\"header\">\n<h1>" << Escaped(title) << "</h1>\n<dl class=\"files\">\n"
        << "<dt>" << kBillFile << "</dt><dd>" << Escaped(report.bill.path) << " (" << kSavedAt
        << " " << Escaped(report.bill.saved) << ")</dd>\n<dt>" << kEstimateFile << "</dt><dd>"
        << (report.estimate.path.empty() ? std::string(kNoEstimate)
                                         : Escaped(report.estimate.path) + " (" + kSavedAt + " " +
                                               Escaped(report.estimate.saved) + ")")
        << "</dd>\n<dt>" << kReportTime << "</dt><dd>" << Escaped(report.time)
        << "</dd>\n</dl>\n</div>\n";
    // The status line takes the first two figures by position, so KeyFigures must return at least
    // two, and a change of their order changes what the line says. Its colour comes from
    // HasFindings instead. The list below repeats those two along with the others.
    const auto figures = report.KeyFigures();
    out << "<p class=\"status " << (report.HasFindings() ? "findings" : "ok") << "\">"
        << Escaped(figures[0].first + ": " + figures[0].second + " · " + figures[1].first + ": " +
                   figures[1].second)
        << "</p>\n<ul class=\"figures\">\n";
    for (const auto& [label, value] : figures) {
        out << "<li>" << Escaped(label) << ": <b>" << Escaped(value) << "</b></li>\n";
    }
    out << "</ul>\n<div class=\"charts\">\n";
    for (const CTabFigures& tab : report.tabs) {
        WriteChart(tab, out);
    }
    out << "</div>\n";
    for (const CReportTable& table : report.tables) {
        WriteTable(table, out);
    }
    out << "</body>\n</html>\n";
}

} // namespace refhost::qxhost
