#ifndef AVDRAW2D_H
#define AVDRAW2D_H

// The 2-D drawing calls that the world's instruments use, in pixels of the
// drawing area (x to the right, y down). The platform layer implements them:
// the Direct3D layer draws, the null layer records each call.

#include "geometry/kwcolor.h"

void AvGetDrawingAreaSize(int &width, int &height);
void AvDrawLine2D(int x0, int y0, int x1, int y1, const KwRgbColor &color);
// Text standing on the line y; returns the font's height (0 without a device).
int AvDrawString(int x, int y, const char *text, const KwRgbColor &color);

#endif
