// The saver window's procedure and the dialog-class registration that the
// screen-saver framework calls. For now the saver shows a black window; all
// input handling is the framework's.

#include <windows.h>

#include <scrnsave.h>

LRESULT WINAPI ScreenSaverProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ERASEBKGND) {
        RECT rc;
        GetClientRect(window, &rc);
        FillRect((HDC)wParam, &rc, (HBRUSH)GetStockObject(BLACK_BRUSH));
        return 0;
    }
    return DefScreenSaverProc(window, msg, wParam, lParam);
}

// The configuration dialog uses only the system's window classes.
WINBOOL WINAPI RegisterDialogClasses(HANDLE)
{
    return TRUE;
}
