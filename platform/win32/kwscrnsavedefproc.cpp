// The default saver procedure: in full-screen mode it closes the saver on a
// key, a mouse button, a wheel turn, a real mouse move or the loss of
// activation; in the preview it leaves input alone. It ends the program when
// the window goes.

#include "platform/win32/kwscrnsavelocal.h"

#include <stdlib.h>

namespace {

struct InputWatch {
    POINT start;      // cursor position mouse moves are measured from
    int haveStart;    // 0 until start is known
    int wasActive;    // the window has been activated once
    int closing;      // WM_CLOSE has been posted
};

InputWatch inputWatch = {{0, 0}, 0, 0, 0};

void RequestClose(HWND window)
{
    if (!inputWatch.closing) {
        inputWatch.closing = 1;
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

// A move counts only past the threshold: windows appearing under a resting
// cursor and jittery pointing devices send moves to the same spot.
int IsRealMouseMove(HWND window, LPARAM lParam)
{
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    ClientToScreen(window, &p);
    if (!inputWatch.haveStart) {
        inputWatch.start = p;
        inputWatch.haveStart = 1;
        return 0;
    }
    return abs(p.x - inputWatch.start.x) > KWSCREENSAVER_MOUSE_THRESHOLD ||
           abs(p.y - inputWatch.start.y) > KWSCREENSAVER_MOUSE_THRESHOLD;
}

// Losing activation ends the saver only after it was active once: while a
// window appears, activation may be withdrawn before it is first given (as
// under some window systems), which says nothing about the user.
int IsDeactivation(int activeNow)
{
    if (activeNow) {
        inputWatch.wasActive = 1;
        return 0;
    }
    return inputWatch.wasActive;
}

// 1 when msg is user input that ends a full-screen saver.
int EndsSaver(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        return 1;
    case WM_MOUSEMOVE:
        return IsRealMouseMove(window, lParam);
    case WM_ACTIVATE:
        return IsDeactivation(LOWORD(wParam) != WA_INACTIVE);
    case WM_ACTIVATEAPP:
        return IsDeactivation(wParam != FALSE);
    default:
        return 0;
    }
}

}  // namespace

void KwScreenSaverWatchInput(const POINT *start)
{
    inputWatch.haveStart = (start != NULL);
    if (start != NULL) {
        inputWatch.start = *start;
    }
    inputWatch.wasActive = 0;
    inputWatch.closing = 0;
}

LRESULT WINAPI DefScreenSaverProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY) {
        PostQuitMessage(KWSCREENSAVER_EXIT_OK);
        return 0;
    }
    if (fChildPreview) {
        return DefWindowProcA(window, msg, wParam, lParam);
    }
    if (EndsSaver(window, msg, wParam, lParam)) {
        RequestClose(window);
    }
    switch (msg) {
    case WM_SETCURSOR:
        SetCursor(NULL);  // no pointer over the full-screen saver
        return TRUE;
    case WM_SYSCOMMAND:
        // Windows asks again to start the saver while it runs: refuse.
        if ((wParam & 0xFFF0) == SC_SCREENSAVE) {
            return 0;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return 0;  // consumed: no menu or system key handling on the way out
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}
