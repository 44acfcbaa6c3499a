// The engine's dialog system on Windows, installed before main runs, and
// the control helpers its dialogs share.

#include "platform/win32/avdialoglocal.h"

#include <string.h>

#include <string>

#include "core/kwlog.h"
#include "platform/win32/avwindow.h"

namespace {

AvWin32DialogSystem win32DialogSystem;
// Set runs while the file's static objects are initialized; the comma expression only gives that
// call a constant to live in. win32DialogSystem stands above it because objects in one file are
// initialized in order of definition.
const bool dialogsInstalled = (avDialogSystem.Set(&win32DialogSystem), true);

// The length -1 makes the conversion run up to and including the terminating zero. The system
// returns 0 when the result does not fit in size characters, so text that is too long comes out
// empty, not cut short.
void WideText(wchar_t *wide, int size, const char *text)
{
    if (MultiByteToWideChar(CP_UTF8, 0, text != nullptr ? text : "", -1, wide, size) == 0) {
        wide[0] = 0;
    }
}

}  // namespace

// The result is whatever the procedure gave EndDialog, or -1 when the dialog could not be created,
// which is logged and passed on to the caller.
INT_PTR AvRunModalDialog(int id, DLGPROC procedure, LPARAM parameter, HWND owner)
{
    HWND parent = owner != nullptr ? owner : AvGetMainWindow();
    const INT_PTR result =
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), parent, procedure, parameter);
    if (result == -1) {
        KwLog(KWLOG_ERROR, "Cannot open the dialog %d.\n", id);
    }
    return result;
}

HWND AvCreateModelessDialog(int id, DLGPROC procedure, LPARAM parameter)
{
    HWND window = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), AvGetMainWindow(),
                                     procedure, parameter);
    if (window == nullptr) {
        KwLog(KWLOG_ERROR, "Cannot open the dialog %d.\n", id);
        return nullptr;
    }
    ShowWindow(window, SW_SHOW);
    return window;
}

// For a dialog procedure to try on its messages: 1 means the dialog is ending and the message is
// dealt with. Escape arrives here too, since the system's dialog handling turns it into IDCANCEL.
int AvEndOnCancel(HWND dialog, UINT message, WPARAM wParam)
{
    if (message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, IDCANCEL);
        return 1;
    }
    return 0;
}

int AvIsChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

// Only exactly 1 checks the box; 2 or -1 clears it just as 0 does.
void AvSetChecked(HWND dialog, int id, int on)
{
    CheckDlgButton(dialog, id, on == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void AvEnableControl(HWND dialog, int id, int on)
{
    EnableWindow(GetDlgItem(dialog, id), on == 1 ? TRUE : FALSE);
}

void AvAddComboText(HWND dialog, int id, const char *text)
{
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, (LPARAM)(text != nullptr ? text : ""));
}

void AvAddListText(HWND dialog, int id, const char *text, LPARAM data)
{
    // A sorted list may put the text anywhere, so the data goes to the position returned. Errors
    // are negative and store nothing.
    const LRESULT at = SendDlgItemMessageA(dialog, id, LB_ADDSTRING, 0, (LPARAM)(text != nullptr ? text : ""));
    if (at >= 0) {
        SendDlgItemMessageA(dialog, id, LB_SETITEMDATA, (WPARAM)at, data);
    }
}

// The system's own search ignores case; names of the data folder do not.
int AvSelectComboText(HWND dialog, int id, const char *text)
{
    if (text == nullptr || text[0] == 0) {
        return 0;
    }
    const LRESULT n = SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; i++) {
        KwString entry;
        AvGetComboEntry(entry, dialog, id, (int)i);
        if (strcmp(entry.GetArray(), text) == 0) {
            SendDlgItemMessageA(dialog, id, CB_SETCURSEL, (WPARAM)i, 0);
            return 1;
        }
    }
    return 0;
}

void AvGetComboEntry(KwString &text, HWND dialog, int id, int index)
{
    const LRESULT n = SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, (WPARAM)index, 0);
    if (n == CB_ERR || n < 0) {
        text.Set("");
        return;
    }
    // The reported length leaves out the terminating zero that CB_GETLBTEXT also writes: 5
    // characters need 6 bytes.
    std::string buffer((size_t)n + 1, '\0');
    SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, (WPARAM)index, (LPARAM)&buffer[0]);
    text.Set(buffer.c_str());
}

int AvGetComboIndex(HWND dialog, int id)
{
    const LRESULT at = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    return at == CB_ERR ? -1 : (int)at;
}

void AvSetControlTextUtf8(HWND dialog, int id, const char *text)
{
    AvSetWindowTextUtf8(GetDlgItem(dialog, id), text);
}

void AvSetWindowTextUtf8(HWND window, const char *text)
{
    wchar_t wide[512];
    WideText(wide, 512, text);
    SetWindowTextW(window, wide);
}

void AvFocusMainWindow()
{
    if (AvGetMainWindow() != nullptr) {
        SetFocus(AvGetMainWindow());
    }
}
