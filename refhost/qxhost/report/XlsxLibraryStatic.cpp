// The workbook library linked into the program, as the Windows build links its static one: the
// functions are there from the start, and nothing is loaded.
#include "XlsxLibrary.h"

namespace refhost::qxhost::report {

const CXlsxLibrary& XlsxLibrary() {
    static const CXlsxLibrary functions{
        .workbookNew = &::workbook_new,
        .workbookAddFormat = &::workbook_add_format,
        .workbookAddWorksheet = &::workbook_add_worksheet,
        .workbookClose = &::workbook_close,
        .formatSetNumFormat = &::format_set_num_format,
        .formatSetBold = &::format_set_bold,
        .worksheetWriteString = &::worksheet_write_string,
        .worksheetWriteNumber = &::worksheet_write_number,
        .worksheetSetColumn = &::worksheet_set_column,
        .worksheetFreezePanes = &::worksheet_freeze_panes,
        .strerror = &::lxw_strerror,
    };
    return functions;
}

} // namespace refhost::qxhost::report
