// The null layer's frame drawing: a fixed 800 x 600 drawing area, and each
// call recorded in the null call log with its arguments, nothing drawn.
// Installed before main runs.
//
//   "AvBeginFrame"      "r g b"
//   "AvShowFrame"       ""
//   "AvSetLight"        "environment"
//   "AvFogOn"           "r g b visibility"
//   "AvFogOff"          ""
//   "AvSetPerspective"  "magnification near far cx cy"
//   "AvSet3DMode"       "x y z h p b clearDepth"
//   "AvSet2DMode", "AvFlushDrawing"
//   "AvDrawGroundSky"   "style ground-r g b sky-r g b horizon-r g b far"
//   "AvDrawLine2D"      "x0 y0 x1 y1 r g b"
//   "AvDrawRect2D"      "x0 y0 x1 y1 r g b fill"
//   "AvDrawString"      "x y r g b text"

#include "world/seams/avdrawframe.h"

#include "platform/null/avnulllog.h"

namespace {

class NullFrameDrawing final : public AvFrameDrawing
{
public:
    void BeginFrame(const KwRgbColor &background) override
    {
        int r, g, b;
        background.GetBytes(r, g, b);
        AvNullLogRecord("AvBeginFrame", "%d %d %d", r, g, b);
    }
    void ShowFrame() override
    {
        AvNullLogRecord("AvShowFrame", "%s", "");
    }
    void SetLight(const KwVec3 &, const KwVec3 &, int environment) override
    {
        AvNullLogRecord("AvSetLight", "%d", environment);
    }
    void FogOn(const KwRgbColor &fog, double visibility) override
    {
        int r, g, b;
        fog.GetBytes(r, g, b);
        AvNullLogRecord("AvFogOn", "%d %d %d %g", r, g, b, visibility);
    }
    void FogOff() override
    {
        AvNullLogRecord("AvFogOff", "%s", "");
    }
    void SetPerspective(double magnification, double nearZ, double farZ, int cx, int cy) override
    {
        AvNullLogRecord("AvSetPerspective", "%g %g %g %d %d", magnification, nearZ, farZ, cx, cy);
    }
    void Set3DMode(const KwVec3 &eye, const KwAttitude &a, int clearDepth) override
    {
        AvNullLogRecord("AvSet3DMode", "%g %g %g %g %g %g %d", eye.x(), eye.y(), eye.z(), a.h(), a.p(), a.b(),
                        clearDepth);
    }
    void Set2DMode() override
    {
        AvNullLogRecord("AvSet2DMode", "%s", "");
    }
    void FlushDrawing() override
    {
        AvNullLogRecord("AvFlushDrawing", "%s", "");
    }
    void DrawGroundSky(int style, const KwVec3 &, const KwAttitude &, const KwRgbColor &ground, const KwRgbColor &sky,
                       const KwRgbColor &horizon, double farZ) override;
    void BeginFieldMap(int groundTexture, int lightSprites) override
    {
        AvNullLogRecord("AvBeginFieldMap", "%d %d", groundTexture, lightSprites);
    }
    void EndFieldMap() override
    {
        AvNullLogRecord("AvEndFieldMap", "%s", "");
    }
    void GetDrawingAreaSize(int &width, int &height) override
    {
        width = 800;
        height = 600;
    }
    void DrawLine2D(int x0, int y0, int x1, int y1, const KwRgbColor &color) override
    {
        int r, g, b;
        color.GetBytes(r, g, b);
        AvNullLogRecord("AvDrawLine2D", "%d %d %d %d %d %d %d", x0, y0, x1, y1, r, g, b);
    }
    void DrawRect2D(int x0, int y0, int x1, int y1, const KwRgbColor &color, int fill) override
    {
        int r, g, b;
        color.GetBytes(r, g, b);
        AvNullLogRecord("AvDrawRect2D", "%d %d %d %d %d %d %d %d", x0, y0, x1, y1, r, g, b, fill);
    }
    int DrawString(int x, int y, const char *text, const KwRgbColor &color) override
    {
        int r, g, b;
        color.GetBytes(r, g, b);
        AvNullLogRecord("AvDrawString", "%d %d %d %d %d %s", x, y, r, g, b, text);
        return 0;
    }
};

void NullFrameDrawing::DrawGroundSky(int style, const KwVec3 &, const KwAttitude &, const KwRgbColor &ground,
                                     const KwRgbColor &sky, const KwRgbColor &horizon, double farZ)
{
    int c[9];
    ground.GetBytes(c[0], c[1], c[2]);
    sky.GetBytes(c[3], c[4], c[5]);
    horizon.GetBytes(c[6], c[7], c[8]);
    AvNullLogRecord("AvDrawGroundSky", "%d %d %d %d %d %d %d %d %d %d %g", style, c[0], c[1], c[2], c[3], c[4],
                    c[5], c[6], c[7], c[8], farZ);
}

NullFrameDrawing nullFrameDrawing;
const bool installed = (avFrameDrawing.Set(&nullFrameDrawing), true);

}  // namespace
