#ifndef AVD3DEFFECTS_H
#define AVD3DEFFECTS_H

// The effects of the 3-D scene on the current device: the background, the
// scene effects of world/seams/avsceneeffects.h and the visuals of
// world/seams/avvisualdraw.h. The vertices are computed without a device
// (world/sky/avsky.h, avclouddraw.h, avsmoketrail.h, avweapondraw.h,
// avarrestingwire.h, avheadupdisplay.h, avblackout.h); these set the render
// states each needs, draw, and leave depth test, depth writes, culling and
// blending as the frame's defaults (on, on, none, off). Each draws nothing
// while no device is started.

#include "geometry/kwattitude.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"
#include "world/seams/avsceneeffects.h"
#include "world/seams/avvisualdraw.h"

class AvSky;

// Its members are defined in the files of their topic (avd3deffects.cpp,
// avd3dinstruments.cpp, avd3dblackout.cpp). Installed before main runs.
class AvD3dSceneEffects final : public AvSceneEffects
{
public:
    // avd3dcloudbuffer.cpp
    void DrawBufferedFlatClouds(KwD3dBufferHandle &buffer, const AvDrawListMaker &make) override;
    void DrawBufferedSolidCloud(KwD3dBufferHandle &buffer, const AvDrawListMaker &make) override;
    void ReleaseCloudBuffer(KwD3dBufferHandle &buffer) override;
    void DrawFlatClouds(const AvDrawList &triangles) override;
    void DrawSolidCloud(const AvDrawList &triangles) override;
    void DrawSmokeTrail(const AvTrailSample *samples, int count, const AvTrailSample *live,
                        const AvSmokeOptions &o) override;
    void DrawVaporTrail(const AvTrailSample *samples, int count, const AvTrailSample *live, double now,
                        double length, int step, const KwVec3 &vaporPoint, int transparent) override;
    void DrawWeapons(const AvWeaponLook *weapons, int count) override;
    void DrawWeaponTrail(const AvWeaponTrailPoint *newestFirst, int count, const KwVec3 &position,
                         const KwAttitude &attitude, double now, int style, int transparent) override;
    void DrawExplosions(const AvExplosionLook *explosions, int count, const KwVec3 &viewpoint,
                        int transparency) override;
    void DrawArrestingWire(const AvDrawList &wire) override;
    void DrawHeadUpDisplay(const AvDrawList &display) override;
    void DrawHudSymbols(const AvDrawList &lines, const AvHudLabel *labels, int count) override;
    void DrawBlackOut(const AvDrawList &veil, const AvDrawList &readout) override;
};

// Its member is in avd3dweaponshape.cpp; installed before main runs
// (avd3dvisualdraw.cpp).
class AvD3dVisualDrawing final : public AvVisualDrawing
{
public:
    void DrawWeaponShape(int kind, int form, const KwMatrix4x4 &view, const KwVec3 &position,
                         const KwAttitude &attitude) override;
};

// Backgrounds, drawn first with depth test and depth writes off, centred on
// the eye: the bodies of AvDrawPlainBackground, AvSky::DrawGradation and
// AvSky::DrawWithFog (world/sky/avsky.h), which reach them through the frame
// drawing. The gradation and fog variants also draw the ground tiles, sized
// by the eye's height.
void AvD3dDrawPlainBackground(const KwVec3 &eye, const KwRgbColor &ground, const KwRgbColor &sky);
void AvD3dDrawGradationSky(const AvSky &sky, const KwVec3 &eye, double heading, const KwRgbColor &ground,
                           const KwRgbColor &skyColor, const KwRgbColor &horizon);
// Under ten times the fog density in force; farDistance is the view's far
// distance.
void AvD3dDrawFoggedSky(const AvSky &sky, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                        const KwRgbColor &ground, const KwRgbColor &skyColor, double farDistance);
void AvDrawGroundTiles(const KwVec3 &eye, const KwRgbColor &ground, double tileSize);

#endif
