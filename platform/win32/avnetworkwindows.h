#ifndef AVNETWORKWINDOWS_WIN32_H
#define AVNETWORKWINDOWS_WIN32_H

// The Win32 side of the network windows (world/seams/avnetworkwindows.h):
// a status window's handle, for pictures of it; null while it is closed.

#include <windows.h>

HWND AvGetStatusWindow(int index);

#endif
