// The procedure of the configuration dialog (resource 2003). For now the
// dialog only closes: OK and Cancel end it with their own id.

#include <windows.h>

#include <scrnsave.h>

WINBOOL WINAPI ScreenSaverConfigureDialog(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}
