// The weapon-loading window (134, Japanese 135): a modeless window at the
// main window's right edge that shows and changes the airplane chooser's
// loading while the chooser runs; the keyboard stays with the chooser.

#include <stdio.h>

#include "platform/avdialogids.h"
#include "platform/avlanguage.h"
#include "platform/avloadingwindowrules.h"
#include "platform/win32/avdialoglocal.h"
#include "platform/win32/avdialogs.h"
#include "platform/win32/avwindow.h"

namespace {

HWND loadingWindow = nullptr;
AvLoadingSelection *selection = nullptr;

void Refresh(HWND window, const AvLoadingSelection &s)
{
    char text[32];
    for (int row = 0; row < AVLOADING_ROWS; row++) {
        const AvLoadingRow &r = AvGetLoadingRow(row);
        AvFormatLoadingCount(text, sizeof(text), s, row);
        SetDlgItemTextA(window, r.countId, text);
        const int usable = s.IsLoadingAllowed(r.kind) == 1 ? 1 : 0;
        AvEnableControl(window, r.moreId, usable);
        AvEnableControl(window, r.lessId, usable);
    }
    AvFormatLoadingFuel(text, sizeof(text), s);
    SetDlgItemTextA(window, IDC_AVFUELTEXT, text);
    AvSetControlTextUtf8(window, IDC_AVSMOKETEXT, AvGetSmokeText(s.GetSmokeLoaded(), AvUseEnglish()));
}

// A held left button means the user is still clicking in the window.
INT_PTR CALLBACK LoadingProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        return FALSE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    if (selection != nullptr && AvApplyLoadingCommand(*selection, LOWORD(wParam)) == 1) {
        Refresh(window, *selection);
    }
    if ((GetKeyState(VK_LBUTTON) & 0x8000) == 0) {
        AvFocusMainWindow();
    }
    return TRUE;
}

}  // namespace

int AvWin32DialogSystem::OpenLoadingWindow(AvLoadingSelection &s)
{
    CloseLoadingWindow();
    loadingWindow = AvCreateModelessDialog(AvUseEnglish() ? IDD_AVLOADING : IDD_AVLOADINGJAPANESE, LoadingProc, 0);
    if (loadingWindow == nullptr) {
        return 0;
    }
    AvMoveLoadingWindow();
    selection = &s;
    Refresh(loadingWindow, s);
    AvFocusMainWindow();
    return 1;
}

void AvWin32DialogSystem::UpdateLoadingWindow(const AvLoadingSelection &s)
{
    if (loadingWindow != nullptr) {
        Refresh(loadingWindow, s);
    }
}

void AvWin32DialogSystem::CloseLoadingWindow()
{
    if (loadingWindow != nullptr) {
        HWND window = loadingWindow;
        loadingWindow = nullptr;
        DestroyWindow(window);
    }
    selection = nullptr;
}

int AvWin32DialogSystem::IsLoadingWindowOpen()
{
    return loadingWindow != nullptr ? 1 : 0;
}

HWND AvGetLoadingWindow()
{
    return loadingWindow;
}

// The window stands at the right end of the main window's drawing area.
void AvMoveLoadingWindow()
{
    HWND main = AvGetMainWindow();
    if (loadingWindow == nullptr || main == nullptr) {
        return;
    }
    RECT own{}, client{};
    GetWindowRect(loadingWindow, &own);
    GetClientRect(main, &client);
    POINT corner = {client.right, 0};
    ClientToScreen(main, &corner);
    SetWindowPos(loadingWindow, nullptr, corner.x - (own.right - own.left), corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
