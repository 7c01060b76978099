// The workbook library's functions, loaded by the first `report --xlsx` instead of with the
// program: the library brings a compression and a cryptography library along, which every
// other session would carry for nothing. The Windows program links its static build instead
// (XlsxLibraryStatic.cpp).
#pragma once

#include <xlsxwriter.h>

namespace refhost::qxhost::report {

struct CXlsxLibrary {
    decltype(&::workbook_new) workbookNew;
    decltype(&::workbook_add_format) workbookAddFormat;
    decltype(&::workbook_add_worksheet) workbookAddWorksheet;
    decltype(&::workbook_close) workbookClose;
    decltype(&::format_set_num_format) formatSetNumFormat;
    decltype(&::format_set_bold) formatSetBold;
    decltype(&::worksheet_write_string) worksheetWriteString;
    decltype(&::worksheet_write_number) worksheetWriteNumber;
    decltype(&::worksheet_set_column) worksheetSetColumn;
    decltype(&::worksheet_freeze_panes) worksheetFreezePanes;
    decltype(&::lxw_strerror) strerror;
};

// Loaded once; throws a CCommandError when the library or one of its functions is missing.
const CXlsxLibrary& XlsxLibrary();

} // namespace refhost::qxhost::report
