#ifndef TOOLWINDOW_H
#define TOOLWINDOW_H

// The window the drawing tools draw in: a plain overlapped window whose
// client area is width x height pixels, shown; null when it cannot be made.

#include <windows.h>

inline HWND AvOpenToolWindow(const char *className, const char *title, int width, int height)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    RECT r = {0, 0, width, height};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    HWND w = CreateWindowA(className, title, WS_OVERLAPPEDWINDOW, 0, 0, r.right - r.left, r.bottom - r.top, nullptr,
                           nullptr, wc.hInstance, nullptr);
    if (w) {
        ShowWindow(w, SW_SHOWNORMAL);
    }
    return w;
}

#endif
