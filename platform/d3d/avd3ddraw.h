#ifndef AVD3DDRAW_H
#define AVD3DDRAW_H

// The engine's drawing calls on the current device: frames, 3-D and 2-D
// modes, light and fog, and the 2-D shapes and text. Each returns at once,
// drawing nothing (and returning 0), while no device is started.
//
// 2-D coordinates are pixels of the current drawing area, origin at the top
// left, y downward, at depth 0.5; colours are drawn opaque.

#include <windows.h>

#include "geometry/kwattitude.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"
#include "world/seams/avdraw2d.h"

class KwRgbaBitmap;

int AvIsDirect3D();
// Ends the scene and shows it in the window: the device's own or an open
// child's (any other window shows nothing). The batched 2-D lines are
// flushed first; a lost device is reset before the next frame.
void AvD3dShowFrame(HWND window);
// Light 0 as a point light at the position, reaching 500 m.
void AvSetPointLight(const KwVec3 &eye, const KwVec3 &position, int environment);

// The frame drawing of world/seams/avdrawframe.h on the current device:
// SetPerspective's magnification m is in pixels (a point m pixels from the
// centre (cx, cy) lies 45 degrees off the view axis); ShowFrame shows on the
// current target, the device's own window or the selected child. Its
// members are defined in the files of their topic (avd3dframe.cpp,
// avd3ddraw2d.cpp, avd3dbackground.cpp, avd3dswapchain.cpp). Installed
// before main runs.
class AvD3dFrameDrawing final : public AvFrameDrawing
{
public:
    void BeginFrame(const KwRgbColor &background) override;
    void ShowFrame() override;
    void SetLight(const KwVec3 &eye, const KwVec3 &toLight, int environment) override;
    void FogOn(const KwRgbColor &fog, double visibility) override;
    void FogOff() override;
    void SetPerspective(double magnification, double nearZ, double farZ, int cx, int cy) override;
    void Set3DMode(const KwVec3 &eye, const KwAttitude &attitude, int clearDepth) override;
    void Set2DMode() override;
    void FlushDrawing() override;
    void DrawGroundSky(int style, const KwVec3 &eye, const KwAttitude &attitude, const KwRgbColor &ground,
                       const KwRgbColor &sky, const KwRgbColor &horizon, double farZ) override;
    void BeginFieldMap(int groundTexture, int lightSprites) override;
    void EndFieldMap() override;
    void GetDrawingAreaSize(int &width, int &height) override;
    void DrawLine2D(int x0, int y0, int x1, int y1, const KwRgbColor &color) override;
    void DrawRect2D(int x0, int y0, int x1, int y1, const KwRgbColor &color, int fill) override;
    int DrawString(int x, int y, const char *text, const KwRgbColor &color) override;
};

void AvDrawPolygon2D(int n, const int (*points)[2], const KwRgbColor &color);
void AvDrawCircle2D(int cx, int cy, int r, const KwRgbColor &color, int fill);
void AvDrawDiamond2D(int x, int y, int s, const KwRgbColor &color);
void AvDrawCross2D(int x, int y, int s, const KwRgbColor &color);
void AvDrawPoint2D(int x, int y, const KwRgbColor &color);
void AvDrawBigPoint2D(int x, int y, const KwRgbColor &color);
// The picture at the top left corner, or tiled over the drawing area.
void AvDrawBitmap(const KwRgbaBitmap &bitmap, int tile);

#endif
