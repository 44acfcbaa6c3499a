// The null layer's frame calls: each recorded in the null call log with its
// arguments, nothing drawn. The main window is always the drawing target.
//
//   "AvBeginFrame"      "r g b"
//   "AvShowFrame"       ""
//   "AvSetLight"        "environment"
//   "AvFogOn"           "r g b visibility"
//   "AvFogOff"          ""
//   "AvSetPerspective"  "magnification near far cx cy"
//   "AvSet3DMode"       "x y z h p b clearDepth"
//   "AvSet2DMode", "AvFlushDrawing"
//   "AvDrawRect2D"      "x0 y0 x1 y1 r g b fill"
//   "AvDrawGroundSky"   "style ground-r g b sky-r g b horizon-r g b far"

#include "world/seams/avdrawframe.h"

#include "platform/null/avnulllog.h"

void AvBeginFrame(const KwRgbColor &background)
{
    int r, g, b;
    background.GetBytes(r, g, b);
    AvNullLogRecord("AvBeginFrame", "%d %d %d", r, g, b);
}

void AvShowFrame()
{
    AvNullLogRecord("AvShowFrame", "%s", "");
}

void AvSetLight(const KwVec3 &, const KwVec3 &, int environment)
{
    AvNullLogRecord("AvSetLight", "%d", environment);
}

void AvFogOn(const KwRgbColor &fog, double visibility)
{
    int r, g, b;
    fog.GetBytes(r, g, b);
    AvNullLogRecord("AvFogOn", "%d %d %d %g", r, g, b, visibility);
}

void AvFogOff()
{
    AvNullLogRecord("AvFogOff", "%s", "");
}

void AvSetPerspective(double magnification, double nearZ, double farZ, int cx, int cy)
{
    AvNullLogRecord("AvSetPerspective", "%g %g %g %d %d", magnification, nearZ, farZ, cx, cy);
}

void AvSet3DMode(const KwVec3 &eye, const KwAttitude &a, int clearDepth)
{
    AvNullLogRecord("AvSet3DMode", "%g %g %g %g %g %g %d", eye.x(), eye.y(), eye.z(), a.h(), a.p(), a.b(),
                    clearDepth);
}

void AvSet2DMode()
{
    AvNullLogRecord("AvSet2DMode", "%s", "");
}

void AvFlushDrawing()
{
    AvNullLogRecord("AvFlushDrawing", "%s", "");
}

void AvDrawRect2D(int x0, int y0, int x1, int y1, const KwRgbColor &color, int fill)
{
    int r, g, b;
    color.GetBytes(r, g, b);
    AvNullLogRecord("AvDrawRect2D", "%d %d %d %d %d %d %d %d", x0, y0, x1, y1, r, g, b, fill);
}

void AvDrawGroundSky(int style, const KwVec3 &, const KwAttitude &, const KwRgbColor &ground, const KwRgbColor &sky,
                     const KwRgbColor &horizon, double farZ)
{
    int c[9];
    ground.GetBytes(c[0], c[1], c[2]);
    sky.GetBytes(c[3], c[4], c[5]);
    horizon.GetBytes(c[6], c[7], c[8]);
    AvNullLogRecord("AvDrawGroundSky", "%d %d %d %d %d %d %d %d %d %d %g", style, c[0], c[1], c[2], c[3], c[4],
                    c[5], c[6], c[7], c[8], farZ);
}

int AvIsMainWindowCurrent()
{
    return 1;
}
