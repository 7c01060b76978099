// The report as a workbook: one sheet per table, numbers as numbers, the header row frozen.
#include "../CommandError.h"
#include "ReportTexts.h"
#include "ReportWriters.h"
#include "XlsxLibrary.h"
#include "refhost/platform/Paths.h"

#include <fstream>
#include <random>
#include <sstream>

namespace refhost::qxhost {

namespace {

using namespace report;

constexpr char kOverviewSheet[] = "概况";
struct CFormats {
    lxw_format* header;
    lxw_format* total;
    lxw_format* money;
    lxw_format* moneyTotal;
    lxw_format* percent;
    lxw_format* count;
};

CFormats MakeFormats(lxw_workbook* book) {
    const CXlsxLibrary& xlsx = XlsxLibrary();
    const auto make = [&](const char* number, bool bold) {
        lxw_format* format = xlsx.workbookAddFormat(book);
        if (number) {
            xlsx.formatSetNumFormat(format, number);
        }
        if (bold) {
            xlsx.formatSetBold(format);
        }
        return format;
    };
    return {make(nullptr, true),    make(nullptr, true), make("#,##0.00", false),
            make("#,##0.00", true), make("0.0%", false), make("0", false)};
}

// Throws a CCommandError when the title cannot name a sheet.
void WriteTable(lxw_workbook* book, const CReportTable& table, const CFormats& formats) {
    const CXlsxLibrary& xlsx = XlsxLibrary();
    // The titles are ours and fit a sheet's name (31 characters, no brackets or slashes).
    lxw_worksheet* sheet = xlsx.workbookAddWorksheet(book, table.Title().c_str());
    if (!sheet) {
        throw CCommandError("the table \"" + table.Title() + "\" cannot name a sheet");
    }
    const auto& columns = table.Columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        xlsx.worksheetWriteString(sheet, 0, column, columns[c].title, formats.header);
        xlsx.worksheetSetColumn(sheet, column, column, columns[c].kind == ECellKind::Text ? 24 : 14,
                                nullptr);
    }
    xlsx.worksheetFreezePanes(sheet, 1, 0);
    for (std::size_t r = 0; r < table.Rows().size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        const bool total = table.IsTotalsRow(r);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const nlohmann::json& cell = table.Rows()[r][c];
            const auto column = static_cast<lxw_col_t>(c);
            if (cell.is_string()) {
                xlsx.worksheetWriteString(sheet, row, column, cell.get<std::string>().c_str(),
                                          total ? formats.total : nullptr);
                continue;
            }
            if (!cell.is_number()) {
                continue;
            }
            const double value = cell.get<double>();
            switch (columns[c].kind) {
            case ECellKind::Money:
                xlsx.worksheetWriteNumber(sheet, row, column, value,
                                          total ? formats.moneyTotal : formats.money);
                break;
            case ECellKind::Percent:
                xlsx.worksheetWriteNumber(sheet, row, column, value / 100, formats.percent);
                break;
            case ECellKind::Count:
                xlsx.worksheetWriteNumber(sheet, row, column, value, formats.count);
                break;
            case ECellKind::Quantity:
            case ECellKind::Text:
                xlsx.worksheetWriteNumber(sheet, row, column, value, nullptr);
                break;
            }
        }
    }
}

// The project, the files read and the key figures, as the page starts.
void WriteOverview(lxw_workbook* book, const CCarryOverReport& report, const CFormats& formats) {
    const CXlsxLibrary& xlsx = XlsxLibrary();
    lxw_worksheet* sheet = xlsx.workbookAddWorksheet(book, kOverviewSheet);
    xlsx.worksheetSetColumn(sheet, 0, 0, 24, formats.header);
    xlsx.worksheetSetColumn(sheet, 1, 1, 60, nullptr);
    std::vector<std::pair<std::string, std::string>> lines = {
        {kReportTitle, report.projectName},
        {kBillFile, report.bill.path + " (" + kSavedAt + " " + report.bill.saved + ")"},
        {kEstimateFile, report.estimate.path.empty() ? std::string(kNoEstimate)
                                                     : report.estimate.path + " (" + kSavedAt +
                                                           " " + report.estimate.saved + ")"},
        {kReportTime, report.time}};
    for (auto& figure : report.KeyFigures()) {
        lines.push_back(std::move(figure));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto row = static_cast<lxw_row_t>(i);
        xlsx.worksheetWriteString(sheet, row, 0, lines[i].first.c_str(), nullptr);
        xlsx.worksheetWriteString(sheet, row, 1, lines[i].second.c_str(), nullptr);
    }
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

void WriteReportXlsx(const CCarryOverReport& report, const std::filesystem::path& file) {
    const CXlsxLibrary& xlsx = XlsxLibrary();
    // The library writes a file of its own; its bytes then replace FILE at once, as the page's do.
    std::error_code error;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path(error) /
        ("qxhost-report-" + std::to_string(std::random_device{}()) + ".xlsx");
    // The library opens it by a narrow name, which Windows reads in its code page: there a
    // temporary folder whose path is not ASCII makes the workbook fail, with the library's reason.
    lxw_workbook* book = xlsx.workbookNew(scratch.string().c_str());
    if (!book) {
        throw CCommandError("cannot write the workbook " + platform::Utf8FromPath(file) +
                            ": no scratch file in the temporary folder");
    }
    try {
        const CFormats formats = MakeFormats(book);
        WriteOverview(book, report, formats);
        for (const CReportTable& table : report.tables) {
            WriteTable(book, table, formats);
        }
    } catch (const CCommandError&) {
        xlsx.workbookClose(book);
        std::filesystem::remove(scratch, error);
        throw;
    }
    const lxw_error closed = xlsx.workbookClose(book);
    const std::string bytes = closed == LXW_NO_ERROR ? ReadAll(scratch) : std::string();
    std::filesystem::remove(scratch, error);
    if (closed != LXW_NO_ERROR) {
        throw CCommandError("cannot write the workbook " + platform::Utf8FromPath(file) + ": " +
                            xlsx.strerror(closed));
    }
    WriteReportFile(file, bytes);
}

} // namespace refhost::qxhost
