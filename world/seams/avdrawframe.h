#ifndef AVDRAWFRAME_H
#define AVDRAWFRAME_H

// The frame drawing of the platform layer: frames, projection, 3-D and 2-D
// modes, light, fog, the background of sky and ground, and the 2-D shapes
// and text (avdraw2d.h has the calls the world's instruments use).
//
// The platform layer implements AvFrameDrawing and installs it into the
// slot before main runs (core/kwinterfaceslot.h): the Direct3D layer draws,
// the null layer records each call over a fixed 800 x 600 drawing area. A
// program without a platform layer gets the base: nothing is drawn and the
// drawing area is empty (0 x 0), as on a device that has not started. The
// free functions below are the names the engine calls; each forwards to the
// installed drawing. Whether the main window is the drawing target is the
// window system's to answer (AvIsMainWindowCurrent, world/seams/avwindow.h).

#include "core/kwinterfaceslot.h"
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

// Styles of the background of sky and ground.
enum { AVGROUNDSKY_PLAIN = 0, AVGROUNDSKY_GRADED = 1, AVGROUNDSKY_FOGGED = 2 };

class AvFrameDrawing
{
public:
    virtual void BeginFrame(const KwRgbColor &background);
    virtual void ShowFrame();
    virtual void SetLight(const KwVec3 &eye, const KwVec3 &toLight, int environment);
    virtual void FogOn(const KwRgbColor &fog, double visibility);
    virtual void FogOff();
    virtual void SetPerspective(double magnification, double nearZ, double farZ, int cx, int cy);
    virtual void Set3DMode(const KwVec3 &eye, const KwAttitude &attitude, int clearDepth);
    virtual void Set2DMode();
    virtual void FlushDrawing();
    // Sky above the horizon and ground below it, seen from the eye, out to
    // the far distance; the graded and fogged styles blend toward the
    // horizon colour.
    virtual void DrawGroundSky(int style, const KwVec3 &eye, const KwAttitude &attitude, const KwRgbColor &ground,
                               const KwRgbColor &sky, const KwRgbColor &horizon, double farZ);

    // Around the map pass of a field (its flat ground drawings): the field's
    // lights as sprites of the runway-light texture, scaled by distance,
    // with lightSprites 1 (else as points sized to the drawing area), and
    // the ground tile over the filled drawings with groundTexture 1 (the
    // flight options RLTEXTURE and GDTEXTURE); the end sets the point states
    // back.
    virtual void BeginFieldMap(int groundTexture, int lightSprites);
    virtual void EndFieldMap();
    // In pixels of the drawing area (x to the right, y down).
    virtual void GetDrawingAreaSize(int &width, int &height);
    virtual void DrawLine2D(int x0, int y0, int x1, int y1, const KwRgbColor &color);
    virtual void DrawRect2D(int x0, int y0, int x1, int y1, const KwRgbColor &color, int fill);
    // Text standing on the line y; returns the font's height (0 without a
    // device).
    virtual int DrawString(int x, int y, const char *text, const KwRgbColor &color);

protected:
    ~AvFrameDrawing() = default;
};

extern KwInterfaceSlot<AvFrameDrawing> avFrameDrawing;

inline void AvBeginFrame(const KwRgbColor &background)
{
    avFrameDrawing.Get().BeginFrame(background);
}
inline void AvShowFrame()
{
    avFrameDrawing.Get().ShowFrame();
}
inline void AvSetLight(const KwVec3 &eye, const KwVec3 &toLight, int environment)
{
    avFrameDrawing.Get().SetLight(eye, toLight, environment);
}
inline void AvFogOn(const KwRgbColor &fog, double visibility)
{
    avFrameDrawing.Get().FogOn(fog, visibility);
}
inline void AvFogOff()
{
    avFrameDrawing.Get().FogOff();
}
inline void AvSetPerspective(double magnification, double nearZ, double farZ, int cx, int cy)
{
    avFrameDrawing.Get().SetPerspective(magnification, nearZ, farZ, cx, cy);
}
inline void AvSet3DMode(const KwVec3 &eye, const KwAttitude &attitude, int clearDepth)
{
    avFrameDrawing.Get().Set3DMode(eye, attitude, clearDepth);
}
inline void AvSet2DMode()
{
    avFrameDrawing.Get().Set2DMode();
}
inline void AvFlushDrawing()
{
    avFrameDrawing.Get().FlushDrawing();
}
inline void AvBeginFieldMap(int groundTexture, int lightSprites)
{
    avFrameDrawing.Get().BeginFieldMap(groundTexture, lightSprites);
}
inline void AvEndFieldMap()
{
    avFrameDrawing.Get().EndFieldMap();
}
inline void AvDrawRect2D(int x0, int y0, int x1, int y1, const KwRgbColor &color, int fill)
{
    avFrameDrawing.Get().DrawRect2D(x0, y0, x1, y1, color, fill);
}

#endif
