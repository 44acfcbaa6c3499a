#ifndef AVWINDOWSIZE_H
#define AVWINDOWSIZE_H

// Remembering the place and size of a window in a one-line file (see
// avwindowlayout.h for the line). Saving does nothing while the window is
// minimised or maximised; a file that cannot be written or read is skipped
// silently.

#include <windows.h>

void AvSaveWindowSize(HWND window, const char *path);
void AvRestoreWindowSize(HWND window, const char *path);

#endif
