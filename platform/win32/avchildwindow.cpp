// The two child drawing windows at the bottom corners of the main window.

#include "core/kwresult.h"
#include "platform/avwindowlayout.h"
#include "platform/d3d/avd3dswapchain.h"
#include "platform/win32/avwindowlocal.h"

namespace {

// Opens, places, selects and closes the child windows, each paired with its own Direct3D swap
// chain. The shared avWindow record holds their handles, their device contexts and the window now
// drawn into; a non-null child handle is what marks a slot as open. Opening and moving take the
// place from the same calculation, so a child keeps its corner when the main window changes size.
int ValidIndex(int index)
{
    return index >= 0 && index < AVWINDOW_CHILDREN;
}

}  // namespace

// Measured on the client area, without frame or title. One side serves as both width and height,
// so the child is square.
void AvGetChildWindowRect(HWND mainWindow, int &width, int &height, int &left, int &top, int index)
{
    RECT r{};
    GetClientRect(mainWindow, &r);
    int side = 0;
    left = top = 0;
    AvChildWindowPlace(r.right - r.left, r.bottom - r.top, index, side, left, top);
    width = height = side;
}

// Only the stand-alone window has children: a window attached from
// outside is someone else's to divide.
int AvWin32WindowSystem::OpenChildWindow(int index)
{
    // An open slot is refused too, since a second window would overwrite the handle of the first.
    if (!ValidIndex(index) || avWindow.child[index] || !avWindow.main || !avWindow.standAlone) {
        return KWERR;
    }
    int w, h, l, t;
    AvGetChildWindowRect(avWindow.main, w, h, l, t, index);
    HWND child = CreateWindowA(AV_WINDOW_CLASS, "WINGMERE", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER,
                               l, t, w, h, avWindow.main, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!child) {
        return KWERR;
    }
    // The handles are stored before the swap chain is tried, because the failure path closes the
    // window by its index and needs them there.
    avWindow.child[index] = child;
    avWindow.childDc[index] = GetDC(child);
    ShowWindow(child, SW_SHOWNORMAL);
    if (!AvD3dOpenChildSwapChain(child, index)) {
        AvCloseChildWindow(index);
        return KWERR;
    }
    AvWin32SetFont();
    return KWOK;
}

int AvWin32WindowSystem::CloseChildWindow(int index)
{
    if (!ValidIndex(index) || !avWindow.child[index]) {
        return KWERR;
    }
    HWND child = avWindow.child[index];
    // Drawing goes back to the main window before the current target is torn down.
    if (avWindow.current == child) {
        AvSelectMainWindow();
    }
    AvD3dCloseChildSwapChain(child, index);
    // The device context has to be released while its window still exists, so DestroyWindow comes
    // after it.
    ReleaseDC(child, avWindow.childDc[index]);
    DestroyWindow(child);
    avWindow.child[index] = nullptr;
    avWindow.childDc[index] = nullptr;
    return KWOK;
}

int AvWin32WindowSystem::ChildWindowIsOpen(int index)
{
    return ValidIndex(index) && avWindow.child[index] != nullptr;
}

int AvWin32WindowSystem::SelectMainWindow()
{
    AvD3dSelectMainTarget(avWindow.main);
    avWindow.current = avWindow.main;
    return KWOK;
}

int AvWin32WindowSystem::SelectChildWindow(int index)
{
    // The render target is switched first; when that fails, the current window stays as it was.
    if (!ValidIndex(index) || !avWindow.child[index] || !AvD3dSelectChildTarget(avWindow.child[index], index)) {
        return KWERR;
    }
    avWindow.current = avWindow.child[index];
    return KWOK;
}

int AvWin32WindowSystem::IsMainWindowCurrent()
{
    return avWindow.current == avWindow.main;
}

void AvMoveChildWindows()
{
    for (int i = 0; i < AVWINDOW_CHILDREN; i++) {
        if (avWindow.child[i]) {
            int w, h, l, t;
            AvGetChildWindowRect(avWindow.main, w, h, l, t, i);
            // FALSE moves the window without asking for a repaint.
            MoveWindow(avWindow.child[i], l, t, w, h, FALSE);
        }
    }
}

void AvForgetChildWindows()
{
    // Every slot is tried, open or not: CloseChildWindow answers KWERR for an empty one and
    // changes nothing.
    for (int i = 0; i < AVWINDOW_CHILDREN; i++) {
        AvCloseChildWindow(i);
    }
}
