#ifndef AVDRAW2D_H
#define AVDRAW2D_H

// The 2-D drawing calls that the world's instruments use, in pixels of the
// drawing area (x to the right, y down), forwarded to the platform's frame
// drawing (world/seams/avdrawframe.h): the Direct3D layer draws, the null
// layer records each call.

#include "world/seams/avdrawframe.h"

inline void AvGetDrawingAreaSize(int &width, int &height)
{
    avFrameDrawing.Get().GetDrawingAreaSize(width, height);
}
inline void AvDrawLine2D(int x0, int y0, int x1, int y1, const KwRgbColor &color)
{
    avFrameDrawing.Get().DrawLine2D(x0, y0, x1, y1, color);
}
// Text standing on the line y; returns the font's height (0 without a device).
inline int AvDrawString(int x, int y, const char *text, const KwRgbColor &color)
{
    return avFrameDrawing.Get().DrawString(x, y, text, color);
}

#endif
