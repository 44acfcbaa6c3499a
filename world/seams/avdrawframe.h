#ifndef AVDRAWFRAME_H
#define AVDRAWFRAME_H

// The frame calls of the drawing layer that the simulation's frame drawing
// uses: frames, projection, 3-D and 2-D modes, light, fog, the background of
// sky and ground, and the 2-D shapes beside those of avdraw2d.h. The
// Direct3D layer draws them; the null layer records each call.

#include "geometry/kwattitude.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"

// The one projection record of the engine: the view tangent first (the
// larger centre coordinate over the magnification), then the magnification
// in pixels (a point that far from the centre lies 45 degrees off the axis),
// near and far distances in metres and the centre in pixels.
struct AvProjection
{
    double tangent;
    double magnification;
    double nearZ, farZ;
    int cx, cy;
};

void AvBeginFrame(const KwRgbColor &background);
void AvShowFrame();
void AvSetLight(const KwVec3 &eye, const KwVec3 &toLight, int environment);
void AvFogOn(const KwRgbColor &fog, double visibility);
void AvFogOff();
void AvSetPerspective(double magnification, double nearZ, double farZ, int cx, int cy);
void AvSet3DMode(const KwVec3 &eye, const KwAttitude &attitude, int clearDepth);
void AvSet2DMode();
void AvFlushDrawing();
void AvDrawRect2D(int x0, int y0, int x1, int y1, const KwRgbColor &color, int fill);

// Styles of the background of sky and ground.
enum { AVGROUNDSKY_PLAIN = 0, AVGROUNDSKY_GRADED = 1, AVGROUNDSKY_FOGGED = 2 };
// Sky above the horizon and ground below it, seen from the eye, out to the
// far distance; the graded and fogged styles blend toward the horizon colour.
void AvDrawGroundSky(int style, const KwVec3 &eye, const KwAttitude &attitude, const KwRgbColor &ground,
                     const KwRgbColor &sky, const KwRgbColor &horizon, double farZ);
// 1 while the main window (not a sub-window) is the drawing target.
int AvIsMainWindowCurrent();

#endif
