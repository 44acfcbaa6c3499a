// The sky and ground behind the scene.

#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3deffects.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/d3d/avd3ddraw.h"
#include "world/sky/avsky.h"

#include <string.h>

namespace {

IDirect3DDevice9 *Dev()
{
    return kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
}

// Draws the list around the eye, turned by the heading, with depth off and
// lighting off; the world transform and depth states are put back after.
// The background is seen from inside whatever culling a device starts
// with, so culling is off, as the frame's default is.
void DrawAroundEye(const AvDrawList &list, const KwVec3 &eye, double heading)
{
    IDirect3DDevice9 *dev = Dev();
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    D3DMATRIX saved;
    // Saved before the eye's offset is multiplied in and set again after the draw, so that ground
    // tiles drawn next use the caller's world transform.
    dev->GetTransform(D3DTS_WORLD, &saved);
    // The list is built around the origin, so moving it to the eye keeps the background centred on
    // the viewer wherever the eye goes.
    kwCurrentD3dDevice->MultiplyWorldTransform(eye.x(), eye.y(), eye.z(), heading, 0.0, 0.0);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    AvD3dDrawList(list);
    dev->SetTransform(D3DTS_WORLD, &saved);
}

// DrawAroundEye and Tiles both leave depth testing and writing off. Each public drawing here that
// gets past its device check ends with this call, or the scene drawn next would have no depth
// test.
void DepthBackOn()
{
    IDirect3DDevice9 *dev = Dev();
    dev->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
}

// The eye goes into building the list, so no world transform is set here. Lighting is not touched:
// callers must have switched it off already, through DrawAroundEye or directly.
void Tiles(const KwVec3 &eye, const KwRgbColor &ground, double size)
{
    AvDrawList tiles;
    AvBuildGroundTiles(tiles, eye, ground, size);
    Dev()->SetRenderState(D3DRS_ZENABLE, FALSE);
    Dev()->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    AvD3dDrawList(tiles);
}

float FogDensity()
{
    DWORD bits = 0;
    Dev()->GetRenderState(D3DRS_FOGDENSITY, &bits);
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

void SetFogDensity(float f)
{
    DWORD bits;
    memcpy(&bits, &f, sizeof bits);
    Dev()->SetRenderState(D3DRS_FOGDENSITY, bits);
}

}  // namespace

void AvD3dDrawPlainBackground(const KwVec3 &eye, const KwRgbColor &ground, const KwRgbColor &sky)
{
    if (!Dev()) {
        return;
    }
    AvDrawList list;
    AvBuildPlainBackground(list, ground, sky);
    DrawAroundEye(list, eye, 0.0);
    DepthBackOn();
}

void AvD3dDrawGradationSky(const AvSky &sky, const KwVec3 &eye, double heading, const KwRgbColor &ground,
                        const KwRgbColor &skyColor, const KwRgbColor &horizon)
{
    if (!Dev()) {
        return;
    }
    AvDrawList list;
    sky.BuildGradation(list, ground, skyColor, horizon);
    // With depth off the later draw wins, so the tiles must follow the sky to show on top of the
    // ground colour.
    DrawAroundEye(list, eye, heading);
    Tiles(eye, ground, AvGroundTileSize(eye.y()));
    DepthBackOn();
}

void AvD3dDrawFoggedSky(const AvSky &sky, const KwVec3 &eye, const KwAttitude &att, const KwRgbColor &ground,
                     const KwRgbColor &skyColor, double farDistance)
{
    if (!Dev()) {
        return;
    }
    AvDrawList list;
    // Pitch and eye height shape the band as it is built; only the heading turns the finished
    // list.
    sky.BuildFogBand(list, ground, att.p(), eye.y(), farDistance);
    sky.BuildFogArch(list, skyColor, farDistance);
    float density = FogDensity();
    // The tenfold density applies to the band and arch alone, for example 0.0002 becomes 0.002.
    // The saved value goes back before the tiles, which are fogged like the rest of the scene.
    SetFogDensity(density * 10.0f);
    DrawAroundEye(list, eye, att.h());
    SetFogDensity(density);
    Tiles(eye, ground, AvGroundTileSize(eye.y()));
    DepthBackOn();
}

void AvDrawGroundTiles(const KwVec3 &eye, const KwRgbColor &ground, double tileSize)
{
    if (!Dev()) {
        return;
    }
    // No sky is drawn first on this path, so lighting has to be switched off here.
    Dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    Tiles(eye, ground, tileSize);
    DepthBackOn();
}

// The simulation's background: the style picks the variant, the sky's
// gradation takes its default steps and angle.
void AvD3dFrameDrawing::DrawGroundSky(int style, const KwVec3 &eye, const KwAttitude &attitude, const KwRgbColor &ground,
                     const KwRgbColor &sky, const KwRgbColor &horizon, double farZ)
{
    const AvSky look;
    if (style == AVGROUNDSKY_FOGGED) {
        AvD3dDrawFoggedSky(look, eye, attitude, ground, sky, farZ);
    } else if (style == AVGROUNDSKY_GRADED) {
        AvD3dDrawGradationSky(look, eye, attitude.h(), ground, sky, horizon);
    } else {
        // Every style other than the two above ends up here, so an unknown value still gets a
        // background.
        AvD3dDrawPlainBackground(eye, ground, sky);
    }
}
