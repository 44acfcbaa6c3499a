// The application half that the framework tests run with: a black window
// and a dialog that only closes. The framework is tested on its own, apart
// from the saver's engine and its Direct3D drawing, which the screen tests
// of the program cover.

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

WINBOOL WINAPI RegisterDialogClasses(HANDLE)
{
    return TRUE;
}

WINBOOL WINAPI ScreenSaverConfigureDialog(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}
