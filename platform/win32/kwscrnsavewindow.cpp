// The saver window in its two forms, both with the application's
// ScreenSaverProc as window procedure: the top-most pop-up over the whole
// virtual screen, and the preview child inside a window of the caller.

#include "platform/win32/kwscrnsavelocal.h"

#include "platform/win32/kwscrnsavedraw.h"

namespace {

const char windowClassName[] = "KwScreenSaverWindow";

// Returns non-zero when the class is ready, whether it was registered just now or earlier, and 0
// when registration fails.
ATOM RegisterSaverClass(HINSTANCE instance)
{
    WNDCLASSA wc;
    if (GetClassInfoA(instance, windowClassName, &wc)) {
        return 1;  // a second window in the same process
    }
    ZeroMemory(&wc, sizeof(wc));
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ScreenSaverProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(ID_APP));
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    // No background brush: ScreenSaverProc paints on WM_ERASEBKGND.
    wc.hbrBackground = NULL;
    wc.lpszClassName = windowClassName;
    return RegisterClassA(&wc);
}

int RunMessageLoop()
{
    MSG msg;
    msg.wParam = KWSCREENSAVER_EXIT_OK;
    BOOL got;
    // GetMessageA gives 0 for WM_QUIT, whose wParam is the code handed to PostQuitMessage, and -1
    // on an error, hence the test for > 0. The null window takes in all windows of the thread, so
    // the overlay's timer is served here too.
    while ((got = GetMessageA(&msg, NULL, 0, 0)) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return got < 0 ? KWSCREENSAVER_EXIT_FAILED : (int)msg.wParam;
}

}  // namespace

HWND KwScreenSaverCreateFullScreen(HINSTANCE instance)
{
    // Set before the window is made, because DefScreenSaverProc reads it and messages arrive while
    // CreateWindowExA is still running.
    fChildPreview = FALSE;
    hMainWindow = NULL;
    if (RegisterSaverClass(instance) == 0) {
        return NULL;
    }
    POINT cursor;
    // Watching starts before creation, so that an activation during it is recorded and not wiped
    // by a later reset.
    KwScreenSaverWatchInput(GetCursorPos(&cursor) ? &cursor : NULL);
    // The origin can be negative: a 1920-pixel-wide monitor left of the primary one gives x =
    // -1920.
    int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    int w = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    int h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    hMainWindow = CreateWindowExA(WS_EX_TOPMOST, windowClassName, szName, WS_POPUP | WS_VISIBLE,
                                  x, y, w, h, NULL, NULL, instance, NULL);
    if (hMainWindow != NULL) {
        SetForegroundWindow(hMainWindow);
    }
    return hMainWindow;
}

HWND KwScreenSaverCreatePreview(HINSTANCE instance, HWND parent)
{
    fChildPreview = TRUE;
    hMainWindow = NULL;
    RECT rc;
    // GetClientRect also fails for a null parent, so a preview request without a window ends here.
    if (RegisterSaverClass(instance) == 0 || !GetClientRect(parent, &rc)) {
        return NULL;
    }
    KwScreenSaverWatchInput(NULL);
    if (KwScreenSaverNeedsOverlay(parent) == 1) {
        // Comes before the child, whose creation messages may already ask
        // KwScreenSaverDrawingWindow for the overlay. If it cannot be made, the saver draws in the
        // child itself.
        KwScreenSaverCreateOverlay(instance, parent);
    }
    hMainWindow = CreateWindowExA(0, windowClassName, szName, WS_CHILD | WS_VISIBLE, 0, 0,
                                  rc.right - rc.left, rc.bottom - rc.top, parent, NULL, instance,
                                  NULL);
    if (hMainWindow != NULL) {
        KwScreenSaverLayOverlay(hMainWindow);
    } else {
        KwScreenSaverDestroyOverlay();
    }
    return hMainWindow;
}

int KwScreenSaverRunFullScreen(HINSTANCE instance)
{
    if (KwScreenSaverCreateFullScreen(instance) == NULL) {
        return KWSCREENSAVER_EXIT_FAILED;
    }
    return RunMessageLoop();
}

int KwScreenSaverRunPreview(HINSTANCE instance, HWND parent)
{
    if (KwScreenSaverCreatePreview(instance, parent) == NULL) {
        return KWSCREENSAVER_EXIT_FAILED;
    }
    const int code = RunMessageLoop();
    KwScreenSaverDestroyOverlay();
    return code;
}
