// The preview's drawing window where the system does not show what one
// program draws into a window of another: under Wine the preview child in
// the host's window keeps its pixels off the screen, whatever draws them.
// There the saver draws into a window of its own instead, laid over the
// child: a borderless pop-up owned by the host's top-level window (so it
// stays above it), that never takes the focus or the mouse and follows the
// child's place and visibility. The child stays the preview window of the
// framework's contract: the host's windows going takes it, and the saver
// ends as always.

#include "platform/win32/kwscrnsavedraw.h"

namespace {

const char overlayClassName[] = "KwScreenSaverOverlay";
const UINT_PTR kFollowTimer = 1;
const UINT kFollowMs = 100;

HWND overlay = NULL;
HWND overlaid = NULL;  // the preview child it lies over

void Follow()
{
    if (overlay == NULL) {
        return;
    }
    if (!IsWindow(overlaid) || !IsWindowVisible(overlaid)) {
        ShowWindow(overlay, SW_HIDE);
        return;
    }
    RECT rc;
    GetWindowRect(overlaid, &rc);
    SetWindowPos(overlay, NULL, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CALLBACK OverlayProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(window, &rc);
        FillRect((HDC)wParam, &rc, (HBRUSH)GetStockObject(BLACK_BRUSH));
        return 1;
    }
    case WM_TIMER:
        Follow();
        return 0;
    case WM_NCHITTEST:
        return HTTRANSPARENT;  // the mouse belongs to the host
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProcA(window, msg, wParam, lParam);
    }
}

// Wine's own library exports its version; Windows' does not.
int IsWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != NULL && GetProcAddress(ntdll, "wine_get_version") != NULL;
}

}  // namespace

int KwScreenSaverNeedsOverlay(HWND parent)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(parent, &owner);
    return owner != GetCurrentProcessId() && IsWine() ? 1 : 0;
}

HWND KwScreenSaverCreateOverlay(HINSTANCE instance, HWND parent)
{
    WNDCLASSA wc;
    if (!GetClassInfoA(instance, overlayClassName, &wc)) {
        ZeroMemory(&wc, sizeof(wc));
        wc.lpfnWndProc = OverlayProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
        wc.lpszClassName = overlayClassName;
        if (RegisterClassA(&wc) == 0) {
            return NULL;
        }
    }
    RECT rc;
    if (!GetClientRect(parent, &rc)) {
        return NULL;
    }
    POINT corner = {0, 0};
    ClientToScreen(parent, &corner);
    overlay = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, overlayClassName, szName, WS_POPUP, corner.x,
                              corner.y, rc.right - rc.left, rc.bottom - rc.top, GetAncestor(parent, GA_ROOT), NULL,
                              instance, NULL);
    return overlay;
}

void KwScreenSaverLayOverlay(HWND child)
{
    overlaid = child;
    if (overlay != NULL) {
        SetTimer(overlay, kFollowTimer, kFollowMs, NULL);
        Follow();
    }
}

void KwScreenSaverDestroyOverlay()
{
    if (overlay != NULL) {
        DestroyWindow(overlay);
    }
    overlay = overlaid = NULL;
}

HWND KwScreenSaverDrawingWindow(HWND window)
{
    // While the child is being made it is not known yet, but it is the one.
    return overlay != NULL && (overlaid == NULL || window == overlaid) ? overlay : window;
}
