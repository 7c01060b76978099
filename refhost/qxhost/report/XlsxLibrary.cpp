// The library stays loaded once loaded, as a linked one would.
#include "XlsxLibrary.h"

#include "../CommandError.h"
#include "refhost/platform/Libraries.h"

#include <string>

namespace refhost::qxhost::report {

namespace {

constexpr char kLibraryName[] = "libxlsxwriter.so." LXW_SOVERSION;

template <class Function>
void Find(platform::LibraryHandle library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(platform::FindSymbol(library, name));
    if (!function) {
        throw CCommandError(std::string("the workbook library ") + kLibraryName + " has no " +
                            name);
    }
}

CXlsxLibrary Load() {
    platform::LibraryHandle library = platform::LoadLibraryFile(kLibraryName);
    if (!library) {
        throw CCommandError(std::string("cannot load the workbook library ") + kLibraryName + ": " +
                            platform::LibraryError());
    }
    CXlsxLibrary functions{};
    Find(library, "workbook_new", functions.workbookNew);
    Find(library, "workbook_add_format", functions.workbookAddFormat);
    Find(library, "workbook_add_worksheet", functions.workbookAddWorksheet);
    Find(library, "workbook_close", functions.workbookClose);
    Find(library, "format_set_num_format", functions.formatSetNumFormat);
    Find(library, "format_set_bold", functions.formatSetBold);
    Find(library, "worksheet_write_string", functions.worksheetWriteString);
    Find(library, "worksheet_write_number", functions.worksheetWriteNumber);
    Find(library, "worksheet_set_column", functions.worksheetSetColumn);
    Find(library, "worksheet_freeze_panes", functions.worksheetFreezePanes);
    Find(library, "lxw_strerror", functions.strerror);
    return functions;
}

} // namespace

const CXlsxLibrary& XlsxLibrary() {
    static const CXlsxLibrary functions = Load();
    return functions;
}

} // namespace refhost::qxhost::report
