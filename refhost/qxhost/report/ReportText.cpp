// The carry-over report at the terminal: the header, the key figures, then each table aligned.
#include "../ListText.h"
#include "ReportTexts.h"
#include "ReportWriters.h"

namespace refhost::qxhost {

namespace {

using namespace report;

// Prints the report as aligned plain text. WriteReportText writes the header lines and key
// figures, then passes each table to WriteTable, which goes over the cells twice: once to find the
// widest entry of each column, then to print the titles and rows padded to those widths.
void WriteTable(const CReportTable& table, std::ostream& out) {
    out << '\n' << table.Title() << '\n';
    if (table.Rows().empty()) {
        out << "  " << kNoRows << '\n';
        return;
    }
    const auto& columns = table.Columns();
    std::vector<std::size_t> widths(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Measured with DisplayWidth rather than string length, since a Chinese character takes
        // three bytes in UTF-8 but two columns on a terminal.
        widths[c] = DisplayWidth(columns[c].title);
        for (std::size_t r = 0; r < table.Rows().size(); ++r) {
            widths[c] = std::max(widths[c], DisplayWidth(table.CellText(r, c)));
        }
    }
    const auto line = [&](auto cell) {
        std::string text = " ";
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // With widths 4 and 6, the cells ab and 7 give "  ab   | 7".
            text += " " + PadRight(cell(c), widths[c]) + (c + 1 < columns.size() ? " |" : "");
        }
        // Drops the padding after the last filled cell, so lines do not end in blanks.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    };
    line([&](std::size_t c) { return std::string(columns[c].title); });
    for (std::size_t r = 0; r < table.Rows().size(); ++r) {
        line([&](std::size_t c) { return table.CellText(r, c); });
    }
}

} // namespace

void WriteReportText(const CCarryOverReport& report, std::ostream& out) {
    out << kReportTitle << ": " << report.projectName << '\n';
    out << "  " << kBillFile << ": " << report.bill.path << " (" << kSavedAt << " "
        << report.bill.saved << ")\n";
    out << "  " << kEstimateFile << ": "
        << (report.estimate.path.empty()
                ? std::string(kNoEstimate)
                : report.estimate.path + " (" + kSavedAt + " " + report.estimate.saved + ")")
        << '\n';
    out << "  " << kReportTime << ": " << report.time << '\n';
    for (const auto& [label, value] : report.KeyFigures()) {
        out << "  " << label << ": " << value << '\n';
    }
    for (const CReportTable& table : report.tables) {
        WriteTable(table, out);
    }
}

} // namespace refhost::qxhost
