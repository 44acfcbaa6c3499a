// Full-screen display modes through DirectDraw's exclusive mode.

#include <windows.h>
#include <ddraw.h>

#include "core/kwlog.h"
#include "platform/avdisplaymode.h"
#include "platform/win32/avwindowlocal.h"

namespace {

// Null until AvCreateDirectDraw succeeds and again after the release; AvSetDisplayMode and
// AvRestoreWindowedMode return at once without it.
IDirectDraw *directDraw = nullptr;

struct ModeSearch
{
    DWORD width, height, bits;
    int found;
};

// DirectDraw calls this for one mode after another; context is the ModeSearch of ModeOffered. A
// match must agree in width, height and bits per pixel and stops the listing, so modes after it
// are not logged.
HRESULT WINAPI MatchMode(LPDDSURFACEDESC mode, LPVOID context)
{
    ModeSearch &s = *(ModeSearch *)context;
    KwLog(KWLOG_VERBOSE, "display mode %lu %lu %lu\n", (unsigned long)mode->dwWidth,
          (unsigned long)mode->dwHeight, (unsigned long)mode->ddpfPixelFormat.dwRGBBitCount);
    if (mode->dwWidth == s.width && mode->dwHeight == s.height && mode->ddpfPixelFormat.dwRGBBitCount == s.bits) {
        s.found = 1;
        return DDENUMRET_CANCEL;
    }
    return DDENUMRET_OK;
}

int ModeOffered(int width, int height, int bits)
{
    ModeSearch s{(DWORD)width, (DWORD)height, (DWORD)bits, 0};
    directDraw->EnumDisplayModes(0, nullptr, &s, MatchMode);
    return s.found;
}

// Every failure gives the normal cooperative level back: the window must
// not stay exclusive while it is a normal window again.
void Fail(const char *message)
{
    AvRestoreWindowedMode();
    AvShowMenuBar();
    KwLog(KWLOG_ERROR, "%s\n", message);
}

}  // namespace

void AvCreateDirectDraw()
{
    if (directDraw) {
        return;
    }
    if (FAILED(DirectDrawCreate(nullptr, &directDraw, nullptr))) {
        directDraw = nullptr;
        KwLog(KWLOG_WARNING, "DD1\n");
    }
}

void AvReleaseDirectDraw()
{
    if (directDraw) {
        // The window leaves exclusive mode before the interface goes.
        directDraw->SetCooperativeLevel(avWindow.main, DDSCL_NORMAL);
        directDraw->Release();
        directDraw = nullptr;
    }
}

void AvSetDisplayMode(int width, int height, int bitsPerPixel)
{
    if (!directDraw || !avWindow.main) {
        return;
    }
    AvHideMenuBar();
    if (FAILED(directDraw->SetCooperativeLevel(avWindow.main,
                                               DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX))) {
        Fail("Cannot Take EXCLUSIVE MODE of DirectDraw");
        return;
    }
    // The check comes after exclusive mode is taken, so a refusal has to go through Fail to undo
    // it.
    if (!ModeOffered(width, height, bitsPerPixel)) {
        Fail("Cannot Use This Resolution.");
        return;
    }
    int none[AVWINDOW_CHILDREN] = {};
    AvBeginWindowChange(0, none);
    if (FAILED(directDraw->SetDisplayMode((DWORD)width, (DWORD)height, (DWORD)bitsPerPixel))) {
        // The change is ended before Fail, whose AvRestoreWindowedMode begins and ends one of its
        // own.
        AvEndWindowChange(none);
        Fail("This resolution is not available");
        return;
    }
    AvRemoveWindowFrame(avWindow.main);
    ShowWindow(avWindow.main, SW_SHOWMAXIMIZED);
    AvEndWindowChange(none);
    AvShowMenuBar();
}

void AvRestoreWindowedMode()
{
    if (!directDraw || !avWindow.main) {
        return;
    }
    AvHideMenuBar();
    int none[AVWINDOW_CHILDREN] = {};
    AvBeginWindowChange(0, none);
    // The steps of AvSetDisplayMode undone: the cooperative level, the display mode, then the
    // frame and the maximized state. Fail also comes here when no mode was set yet, so each step
    // must bear being run without its counterpart.
    directDraw->SetCooperativeLevel(avWindow.main, DDSCL_NORMAL);
    directDraw->RestoreDisplayMode();
    AvAddWindowFrame(avWindow.main);
    ShowWindow(avWindow.main, SW_RESTORE);
    AvEndWindowChange(none);
    AvShowMenuBar();
}
