// The forms of the carry-over report: text for the terminal, one JSON document, one HTML page,
// one CSV file per table.
#pragma once

#include "CCarryOverReport.h"

#include <filesystem>
#include <ostream>

namespace refhost::qxhost {

void WriteReportText(const CCarryOverReport& report, std::ostream& out);
nlohmann::json ReportJson(const CCarryOverReport& report);
// Self-contained: inline style and SVG, no scripts, laid out for A4.
void WriteReportHtml(const CCarryOverReport& report, std::ostream& out);
// Replaces FILE with the bytes at once (never half a file, never a FIFO or device written
// into); throws a CCommandError naming the file and the reason.
void WriteReportFile(const std::filesystem::path& file, const std::string& bytes);
// UTF-8 with a byte-order mark, the header row in the page's column titles; the folder is made
// when missing. Returns the files written; throws a CCommandError when one cannot be written.
// A workbook: an overview sheet, then one sheet per table with its header row frozen, amounts,
// counts and shares as numbers (shares as percentages). Throws a CCommandError naming the file
// when it cannot be written.
void WriteReportXlsx(const CCarryOverReport& report, const std::filesystem::path& file);
std::vector<std::filesystem::path> WriteReportCsv(const CCarryOverReport& report,
                                                  const std::filesystem::path& folder);

} // namespace refhost::qxhost
