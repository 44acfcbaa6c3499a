// Documents and messages of the configuration dialog.

#include "screensaver/win32/saverdialog.h"

#include <shellapi.h>
#include <urlmon.h>

#include "core/kwfilename.h"
#include "platform/avlanguage.h"

// The product's web page; a build may give its own.
#ifndef AERODRIFT_WEB_PAGE
#define AERODRIFT_WEB_PAGE L"https://aerodrift.invalid/"
#endif

void ScreenSaverShowError(HWND owner, const char *text)
{
    // The texts are UTF-8 (the Japanese ones need it); the wide box shows
    // them whatever the system's code page.
    wchar_t wide[512];
    if (MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 512) == 0) {
        wide[0] = 0;
    }
    MessageBoxW(owner, wide, L"Error", MB_OK | MB_ICONEXCLAMATION);
}

// A document is handed to the shell's "open" verb, so whatever program the
// system associates with its kind shows it; starting the path itself as a
// program would run any executable that happened to sit at that name.
void ScreenSaverOpenDocument(HWND owner, const char *path)
{
    const INT_PTR result =
        KwFileExists(path) ? (INT_PTR)ShellExecuteA(owner, "open", path, NULL, NULL, SW_SHOWNORMAL) : 0;
    if (result <= 32) {
        ScreenSaverShowError(owner, "Cannot Open Help File.");
    }
}

void ScreenSaverOpenWebPage()
{
    HlinkNavigateString(NULL, AERODRIFT_WEB_PAGE);
}
