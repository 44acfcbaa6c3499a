// Changes of the main window's shape: maximise, menu bar, frame. Each ends
// the drawing device and starts it again on the new shape.

#include "platform/d3d/kwd3ddevice.h"
#include "platform/win32/avwindowlocal.h"
#include "world/seams/avmessagepump.h"

namespace {

const LONG FRAME_BITS = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

void SetFrameBits(HWND window, int on)
{
    LONG style = GetWindowLongA(window, GWL_STYLE);
    // Only the bits in FRAME_BITS change; visibility, clipping and the rest of the style are kept.
    SetWindowLongA(window, GWL_STYLE, on ? (style | FRAME_BITS) : (style & ~FRAME_BITS));
    // The system caches the frame, so new style bits show only after SWP_FRAMECHANGED. The zeros
    // are ignored because of the no-move and no-size flags.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    DrawMenuBar(window);
}

void SetMenuBar(int shown)
{
    // All zero, so AvEndWindowChange reopens nothing: the child windows stay open through a menu
    // change.
    int none[AVWINDOW_CHILDREN] = {};
    AvBeginWindowChange(0, none);
    if (shown && avWindow.menu && GetMenu(avWindow.main) != avWindow.menu) {
        SetMenu(avWindow.main, avWindow.menu);
    } else if (!shown) {
        SetMenu(avWindow.main, nullptr);
    }
    avWindow.menuShown = shown;
    DrawMenuBar(avWindow.main);
    // Handles the messages the menu change caused before the device is started again on the new
    // client area.
    AvProcessMessages();
    AvEndWindowChange(none);
}

}  // namespace

void AvBeginWindowChange(int closeChildren, int reopen[AVWINDOW_CHILDREN])
{
    for (int i = 0; i < AVWINDOW_CHILDREN; i++) {
        // Every entry is written, so callers may pass an uninitialised array. The same array must
        // go to AvEndWindowChange, the only record of which children were closed.
        reopen[i] = closeChildren && AvChildWindowIsOpen(i);
        if (reopen[i]) {
            AvCloseChildWindow(i);
        }
    }
    AvD3dTerminate(avWindow.main, avWindow.dc);
    if (avWindow.dc) {
        // The context is given back only after the device has ended. Clearing the field keeps a
        // released context from being used or released again.
        ReleaseDC(avWindow.main, avWindow.dc);
        avWindow.dc = nullptr;
    }
}

void AvEndWindowChange(const int reopen[AVWINDOW_CHILDREN])
{
    // Undoes AvBeginWindowChange in reverse: context, device, then children, which are opened only
    // once the device has been started.
    avWindow.dc = GetDC(avWindow.main);
    AvStartDirect3D(avWindow.main);
    AvWin32SetFont();
    for (int i = 0; i < AVWINDOW_CHILDREN; i++) {
        if (reopen[i]) {
            AvOpenChildWindow(i);
        }
    }
}

void AvWin32WindowSystem::MaximizeWindow()
{
    if (!avWindow.main) {
        return;
    }
    int reopen[AVWINDOW_CHILDREN];
    // The same sequence as OnSysCommand uses for the maximise box, so a call from the program and
    // a click give the same result.
    AvBeginWindowChange(1, reopen);
    ShowWindow(avWindow.main, SW_SHOWMAXIMIZED);
    AvEndWindowChange(reopen);
}

void AvWin32WindowSystem::HideMenuBar()
{
    if (avWindow.main) {
        SetMenuBar(0);
    }
}

void AvWin32WindowSystem::ShowMenuBar()
{
    if (avWindow.main) {
        SetMenuBar(1);
    }
}

void AvAddWindowFrame(HWND window)
{
    SetFrameBits(window, 1);
}

void AvRemoveWindowFrame(HWND window)
{
    SetFrameBits(window, 0);
}
