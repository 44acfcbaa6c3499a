#ifndef SAVERCONSOLE_H
#define SAVERCONSOLE_H

// The console's painting before the saver window has its Direct3D device:
// the window system paints the lines on the window until the device takes
// over. Set from the window's thread before the worker starts, handed back
// by the worker once it has started the device; the console is painted
// only on the worker's thread in between.

#include <windows.h>

// From now on the console paints on the window with the window system.
void ScreenSaverPaintConsoleOn(HWND window);
// From now on the console paints through the device again.
void ScreenSaverPaintConsoleWithDevice();

#endif
