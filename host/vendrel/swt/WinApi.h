// The few desktop window-system calls the toolkit offers: handles, colours, message boxes,
// the open-file dialog, cursors, focus and system icons. All of them are served headlessly.
#pragma once

#include <cstdint>

using UINT = unsigned int;
using BOOL = int;
using COLORREF = std::uint32_t; // 0x00BBGGRR
// Window handles are small integers from a process-wide registry; 0 is no window. They fit in
// 4 bytes, so a drag payload can carry one.
using HWND = std::uint32_t;
using HICON = std::uint32_t;   // 0 is no icon
using HCURSOR = std::uint32_t; // 0 is no cursor

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// Message box buttons (low nibble), icons and answers.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal message box. A null owner means the active shell. The answer comes from the
// interaction driver; a driver that gives an answer the box has no button for gets the box's
// cancel answer (IDCANCEL, or IDNO / IDOK where there is no Cancel button).
int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// Open-file dialog. lpstrFilter holds pairs of NUL-terminated texts ended by an extra NUL.
struct OPENFILENAMEW {
    UINT lStructSize = sizeof(OPENFILENAMEW);
    HWND hwndOwner = 0;
    const wchar_t* lpstrFilter = nullptr;
    wchar_t* lpstrFile = nullptr; // in: initial name (may be empty); out: the chosen path
    UINT nMaxFile = 0;            // size of lpstrFile in characters, NUL included
    const wchar_t* lpstrInitialDir = nullptr;
    const wchar_t* lpstrTitle = nullptr;
    UINT Flags = 0;
};
constexpr UINT OFN_FILEMUSTEXIST = 0x1000;
constexpr UINT OFN_PATHMUSTEXIST = 0x800;
// Returns TRUE with the chosen path in lpstrFile; FALSE on cancel, on a null buffer, or when the
// path (with its NUL) does not fit in nMaxFile (the buffer is then left unchanged).
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);

// The window of the active shell (the topmost open modal window, else the main window).
HWND GetActiveWindow();
// Gives the keyboard focus to the widget of that handle; returns the previous focus.
HWND SetFocus(HWND window);
HWND GetFocus();

// Cursors: the system's arrow and wait cursors. SetCursor returns the previous cursor.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;
HCURSOR LoadSystemCursor(int id);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// System icons by resource number (32516 is the information icon); 0 for an unknown number.
constexpr int IDI_INFORMATION = 32516;
constexpr int IDI_WARNING = 32515;
constexpr int IDI_QUESTION = 32514;
constexpr int IDI_ERROR = 32513;
HICON LoadSystemIcon(int id);

// System colours.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNHIGHLIGHT = 20;
COLORREF GetSysColor(int index);

// Text drawing flags of GC::drawText.
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
