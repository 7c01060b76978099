// One CSV file per report table, for spreadsheets.
#include "../CommandError.h"
#include "ReportWriters.h"
#include "orvane/CFileToolkit.h"
#include "refhost/platform/Paths.h"

#include <sstream>

namespace refhost::qxhost {

namespace {

// Spreadsheet programs read the Chinese texts as UTF-8 only after this mark.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Quoted when it holds a separator, a quote or a line break; quotes doubled.
std::string Field(const std::string& text) {
    // Plain text passes unchanged. A cell such as 5" pipe becomes "5"" pipe": the inner quote is
    // doubled and the whole is wrapped in quotes.
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        // Going byte by byte does not harm UTF-8, since no byte of a multi-byte character equals
        // the ASCII quote.
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

} // namespace

void WriteReportFile(const std::filesystem::path& file, const std::string& bytes) {
    CString error;
    if (!orvane::commkit::CFileToolkit::WriteFileAtomic(
            CString::FromUtf8(platform::Utf8FromPath(file)), bytes, &error)) {
        throw CCommandError("cannot write " + error.ToUtf8());
    }
}

std::vector<std::filesystem::path> WriteReportCsv(const CCarryOverReport& report,
                                                  const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw CCommandError("cannot make the folder " + platform::Utf8FromPath(folder) + ": " +
                            error.message());
    }
    std::vector<std::filesystem::path> written;
    for (const CReportTable& table : report.tables) {
        const std::filesystem::path file = folder / (table.Id() + ".csv");
        std::ostringstream out;
        out << kByteOrderMark;
        const auto& columns = table.Columns();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            out << (c ? "," : "") << Field(columns[c].title);
        }
        out << "\r\n";
        for (std::size_t r = 0; r < table.Rows().size(); ++r) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                out << (c ? "," : "") << Field(table.CellText(r, c));
            }
            out << "\r\n";
        }
        WriteReportFile(file, out.str());
        written.push_back(file);
    }
    return written;
}

} // namespace refhost::qxhost
