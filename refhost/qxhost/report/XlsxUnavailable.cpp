// `report --xlsx` where the workbook library is not built: the option is there and says so.
#include "../CommandError.h"
#include "ReportWriters.h"

namespace refhost::qxhost {

void WriteReportXlsx(const CCarryOverReport&, const std::filesystem::path&) {
    throw CCommandError("--xlsx is not built for this system (its workbook library is built on "
                        "Linux only)");
}

} // namespace refhost::qxhost
