// The null layer's 2-D drawing: a fixed 800 x 600 drawing area, and each
// call recorded in the null call log.
//
//   "AvDrawLine2D"  detail: "x0 y0 x1 y1 r g b"
//   "AvDrawString"  detail: "x y r g b text"

#include "world/seams/avdraw2d.h"

#include "platform/null/avnulllog.h"

void AvGetDrawingAreaSize(int &width, int &height)
{
    width = 800;
    height = 600;
}

void AvDrawLine2D(int x0, int y0, int x1, int y1, const KwRgbColor &color)
{
    int r, g, b;
    color.GetBytes(r, g, b);
    AvNullLogRecord("AvDrawLine2D", "%d %d %d %d %d %d %d", x0, y0, x1, y1, r, g, b);
}

int AvDrawString(int x, int y, const char *text, const KwRgbColor &color)
{
    int r, g, b;
    color.GetBytes(r, g, b);
    AvNullLogRecord("AvDrawString", "%d %d %d %d %d %s", x, y, r, g, b, text);
    return 0;
}
