#ifndef KWSCRNSAVEDRAW_H
#define KWSCRNSAVEDRAW_H

// The window a screen saver draws in. That is its saver window, except for
// a preview in another program's window on a system that would not show
// it (Wine): there the framework lays a window of the saver's own over the
// preview child, and the saver draws in that (kwscrnsaveoverlay.cpp).

#include <windows.h>

#include <scrnsave.h>

// The window to draw in for the saver window (also while it is being made).
HWND KwScreenSaverDrawingWindow(HWND window);

// ---- the framework's side ----
// 1 when a preview in parent needs a window of its own to be seen.
int KwScreenSaverNeedsOverlay(HWND parent);
// Made before the preview child, hidden; null when it cannot be made.
HWND KwScreenSaverCreateOverlay(HINSTANCE instance, HWND parent);
// Once the child exists: the overlay follows its place and visibility.
void KwScreenSaverLayOverlay(HWND child);
void KwScreenSaverDestroyOverlay();

#endif
