// Documents and messages of the configuration dialog.

#include "screensaver/win32/saverdialog.h"

#include <shellapi.h>
#include <urlmon.h>

#include "core/kwfilename.h"
#include "platform/avlanguage.h"
#include "platform/win32/avwindow.h"

// The product's web page; a build may give its own.
#ifndef AERODRIFT_WEB_PAGE
#define AERODRIFT_WEB_PAGE L"https://aerodrift.invalid/"
#endif

void ScreenSaverShowError(HWND owner, const char *text)
{
    // The texts are UTF-8 (the Japanese ones need it); the wide box shows
    // them whatever the system's code page.
    wchar_t wide[1024];
    if (MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 1024) == 0) {
        wide[0] = 0;
    }
    MessageBoxW(owner, wide, L"Error", MB_OK | MB_ICONEXCLAMATION);
}

// A document is handed to the shell's "open" verb, so whatever program the
// system associates with its kind shows it; starting the path itself as a
// program would run any executable that happened to sit at that name. When
// nothing shows it, the message says why and where the document lies.
void ScreenSaverOpenDocument(HWND owner, const char *path)
{
    const int exists = KwFileExists(path);
    const INT_PTR result = exists ? (INT_PTR)ShellExecuteA(owner, "open", path, NULL, NULL, SW_SHOWNORMAL) : 0;
    if (result > 32) {
        return;
    }
    // The path is in the system's code page, the message box text UTF-8.
    wchar_t wide[MAX_PATH];
    char utf8[3 * MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH) == 0 ||
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof(utf8), NULL, NULL) == 0) {
        utf8[0] = 0;
    }
    char text[1024];
    AvDescribeHelpFailure(text, sizeof(text), result, exists, utf8);
    ScreenSaverShowError(owner, text);
}

void ScreenSaverOpenWebPage()
{
    HlinkNavigateString(NULL, AERODRIFT_WEB_PAGE);
}
