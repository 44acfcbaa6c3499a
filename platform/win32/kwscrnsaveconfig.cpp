// The configuration start: the application registers its dialog classes,
// then its procedure runs the configuration dialog.

#include "platform/win32/kwscrnsavelocal.h"

namespace {

// The application's procedure returns a 32-bit BOOL; a dialog procedure
// returns a pointer-sized value. Calling it through DLGPROC directly would
// leave the upper half undefined on 64-bit Windows, so widen it here.
INT_PTR CALLBACK ConfigureDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ScreenSaverConfigureDialog(dialog, msg, wParam, lParam);
}

}  // namespace

int KwScreenSaverRunConfiguration(HINSTANCE instance, HWND owner)
{
    if (!RegisterDialogClasses(instance)) {
        return KWSCREENSAVER_EXIT_FAILED;
    }
    INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(DLG_SCRNSAVECONFIGURE), owner,
                                     ConfigureDialogProc, 0);
    return result == -1 ? KWSCREENSAVER_EXIT_FAILED : KWSCREENSAVER_EXIT_OK;
}
