// The Direct3D layer's scenery passes (geometry/scenery/kwscenerydraw.h) and
// the field's map pass. The 2-D drawings and elevation grids are in
// kwd3d2ddrawing.cpp. Installed before main runs.

#include "platform/d3d/kwd3dscenerydraw.h"

#include <string.h>

#include "geometry/models/kwshellvisualview.h"
#include "geometry/scenery/kw2ddrawingbatch.h"
#include "geometry/scenery/kwscenerydraw.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/d3d/kwd3dscenerydrawing.h"
#include "platform/d3d/kwd3dshelldraw.h"

// Keeps the value of the last pass until another one starts, so a 2-D drawing made outside a pass
// sees the previous view.
KwMatrix4x4 kwSceneryInverseView;
IDirect3DTexture9 *kwSceneryLightTexture = nullptr;
IDirect3DTexture9 *kwSceneryGroundTexture = nullptr;

namespace {

// A pass given no view values culls nothing.
int InView(const KwMatrix4x4 &cull, const double *nearDistance, const double *farDistance, const double *slope,
           const KwSceneryItem &item)
{
    // One missing value is enough to switch culling off, as the test needs all three.
    if (nearDistance == nullptr || farDistance == nullptr || slope == nullptr) {
        return 1;
    }
    return KwSceneryItemInViewVolume(cull, *nearDistance, *farDistance, *slope, &item);
}

// Returns a copy of m with the item's placement multiplied in, leaving m usable for the next item.
KwMatrix4x4 Placed(const KwMatrix4x4 &m, const KwSceneryItem &item)
{
    KwMatrix4x4 out(m);
    KwMultiplyPlacement(out, item.Position(), item.Attitude());
    return out;
}

// Item matrices are view times placement, so multiplying one by this inverse cancels the view and
// leaves the item's placement in top-level coordinates.
void SetInverseView(const KwMatrix4x4 &view)
{
    kwSceneryInverseView = view;
    kwSceneryInverseView.Invert();
}

// The index must be 0, 1 or 2; it picks one of the three values that GetDrawingBrightness fills.
double Brightness(const KwScenery &s, int which)
{
    double b[3];
    s.GetDrawingBrightness(b[0], b[1], b[2]);
    return b[which];
}

// A signboard stands upright, its fills outlined; a map lies on the ground,
// its fills without outline and its points as the pass asks.
Kw2DDrawingStyle SignBoardStyle()
{
    Kw2DDrawingStyle style;
    style.flat = 0;
    style.drawOutlines = 1;
    return style;
}

Kw2DDrawingStyle MapStyle(int drawPoints)
{
    Kw2DDrawingStyle style;
    style.drawPoints = drawPoints;
    return style;
}

}  // namespace

// The drawing caches behind a const scenery's meshes are the layer's own:
// building them changes nothing the scenery shows.
void KwD3dSceneryDrawing::DrawVisual(const KwScenery &scenery, const KwMatrix4x4 &view,
                                     const KwMatrix4x4 &parentPlacement, const double *lightTime,
                                     const double *nearDistance, const double *farDistance, const double *slope)
{
    if (KwD3dCurrentDev() == nullptr) {
        return;
    }
    // Stays open until the children are drawn, so each nested call multiplies only its own
    // placement into the world transform.
    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(scenery.Position(), scenery.Attitude());
    KwMatrix4x4 placement = Placed(parentPlacement, scenery);
    // Takes an item's position in this scenery to eye coordinates. It serves the culling tests and
    // is the base for the item matrices.
    KwMatrix4x4 cull = view * placement;
    SetInverseView(view);
    for (const KwSceneryShell *s = scenery.FindNextShell(nullptr); s != nullptr; s = scenery.FindNextShell(s)) {
        if (InView(cull, nearDistance, farDistance, slope, *s) == 1) {
            // A scope for each item keeps its placement from carrying over to the next one.
            KwD3dWorldScope item;
            KwD3dMultiplyPlacement(s->Position(), s->Attitude());
            KwD3dDrawShellWithFullKnowledge(const_cast<KwShellVisual &>(s->GetShell()), Placed(cull, *s), 3);
        }
    }
    for (const KwSceneryElevationGrid *g = scenery.FindNextElevationGrid(nullptr); g != nullptr;
         g = scenery.FindNextElevationGrid(g)) {
        if (InView(cull, nearDistance, farDistance, slope, *g) == 1) {
            KwD3dWorldScope item;
            KwD3dMultiplyPlacement(g->Position(), g->Attitude());
            // Grids take only the first brightness value, while signboards below take all three.
            DrawElevationGrid(g->GetMesh(), Brightness(scenery, 0));
        }
    }
    double b[3];
    scenery.GetDrawingBrightness(b[0], b[1], b[2]);
    for (const KwScenery2DDrawing *d = scenery.FindNextSignBoard(nullptr); d != nullptr;
         d = scenery.FindNextSignBoard(d)) {
        if (InView(cull, nearDistance, farDistance, slope, *d) == 1) {
            KwMatrix4x4 itemCull = Placed(cull, *d);
            KwD3dWorldScope item;
            KwD3dMultiplyPlacement(d->Position(), d->Attitude());
            Draw2DDrawing(d->GetDrawing(), &b[0], &b[1], &b[2], SignBoardStyle(), lightTime, &itemCull);
        }
    }
    for (const KwScenery *c = scenery.FindNextChildScenery(nullptr); c != nullptr;
         c = scenery.FindNextChildScenery(c)) {
        if (InView(cull, nearDistance, farDistance, slope, *c) == 1) {
            // Passes view and placement apart, not cull: the child builds its own product, and
            // passing cull as the view would apply this placement twice. The inverse view is
            // written again with the same value. A child that fails the test is skipped with
            // everything below it.
            DrawVisual(*c, view, placement, lightTime, nearDistance, farDistance, slope);
        }
    }
}

void KwD3dSceneryDrawing::DrawMap(const KwScenery &scenery, const KwMatrix4x4 &view,
                                  const KwMatrix4x4 &parentPlacement, int drawPoints, const double *lightTime,
                                  const double *nearDistance, const double *farDistance, const double *slope)
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    SetInverseView(view);
    // Both faces are drawn, so a map shows whichever way its polygons wind.
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(scenery.Position(), scenery.Attitude());
    KwMatrix4x4 placement = Placed(parentPlacement, scenery);
    KwMatrix4x4 cull = view * placement;
    double b[3];
    scenery.GetDrawingBrightness(b[0], b[1], b[2]);
    // This scenery's maps are all drawn before those of its children, so the list order and the
    // nesting decide what is painted later.
    for (const KwScenery2DDrawing *d = scenery.FindNextMap(nullptr); d != nullptr; d = scenery.FindNextMap(d)) {
        if (InView(cull, nearDistance, farDistance, slope, *d) == 1) {
            KwMatrix4x4 itemCull = Placed(cull, *d);
            KwD3dWorldScope item;
            KwD3dMultiplyPlacement(d->Position(), d->Attitude());
            Draw2DDrawing(d->GetDrawing(), &b[0], &b[1], &b[2], MapStyle(drawPoints), lightTime, &itemCull);
        }
    }
    for (const KwScenery *c = scenery.FindNextChildScenery(nullptr); c != nullptr;
         c = scenery.FindNextChildScenery(c)) {
        if (InView(cull, nearDistance, farDistance, slope, *c) == 1) {
            DrawMap(*c, view, placement, drawPoints, lightTime, nearDistance, farDistance, slope);
        }
    }
}

void KwD3dEyeViewMatrix(KwMatrix4x4 &view, const KwVec3 &eye, const KwAttitude &eyeAtt)
{
    // The steps act on a point in reverse order: it is moved relative to the eye, then heading,
    // pitch and bank are undone. With the eye at (10, 0, 0) and no rotation, the point (10, 0, 5)
    // becomes (0, 0, 5).
    view.SetIdentity();
    view.RotateByBank(-eyeAtt.b());
    view.RotateByPitch(-eyeAtt.p());
    view.RotateByHeading(-eyeAtt.h());
    view.Translate(-eye);
}

static void SetFloatState(IDirect3DDevice9 *dev, D3DRENDERSTATETYPE state, float value)
{
    // The device takes float states as their bit pattern in a DWORD. A cast would convert the
    // number instead: 1.0f must arrive as 0x3F800000, not as 1.
    DWORD bits;
    memcpy(&bits, &value, sizeof bits);
    dev->SetRenderState(state, bits);
}

void AvD3dBeginFieldMap(int groundTexture, int lightSprites)
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    // Only the engine's device carries the textures; a light texture set
    // earlier stays when the device has none.
    const bool engineDevice = kwCurrentD3dDevice == &avD3dDevice;
    if (lightSprites == 1) {
        IDirect3DTexture9 *sprite = engineDevice ? avD3dDevice.runwayLightTexture : nullptr;
        if (sprite != nullptr) {
            kwSceneryLightTexture = sprite;
        }
        dev->SetRenderState(D3DRS_POINTSCALEENABLE, TRUE);
        // With scaling on, the size is a fraction of the viewport height, times sqrt(1 / (A + B*d
        // + C*d*d)) at distance d. With A = 1, B = 0 and C = 1, a size of 0.2 in a viewport 600
        // high gives 120 pixels at distance 0 and about 1.2 at distance 100, before the device's
        // size limits.
        SetFloatState(dev, D3DRS_POINTSIZE, sprite != nullptr ? 0.4f : 0.2f);
        SetFloatState(dev, D3DRS_POINTSCALE_A, 1.0f);
        SetFloatState(dev, D3DRS_POINTSCALE_B, 0.0f);
        SetFloatState(dev, D3DRS_POINTSCALE_C, 1.0f);
    } else {
        int w, h;
        AvGetDrawingAreaSize(w, h);
        // Without scaling the size is in pixels and the same at every distance, so it is derived
        // from the width of the drawing area.
        SetFloatState(dev, D3DRS_POINTSIZE, (float)KwSceneryLightPointSize(w));
    }
    // Assigned on every call, so a pass that asks for no ground texture clears the one an earlier
    // pass set.
    kwSceneryGroundTexture = groundTexture == 1 && engineDevice ? avD3dDevice.groundTileTexture : nullptr;
}

void AvD3dEndFieldMap()
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    // The scale factors A, B and C are left as they are, since they have no effect once scaling is
    // off. The two texture pointers also keep their values.
    SetFloatState(dev, D3DRS_POINTSIZE, 1.0f);
    dev->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
    dev->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
}

void AvD3dDrawFieldMap(KwScenery *scenery, const KwVec3 &fieldPos, const KwAttitude &fieldAtt, const KwVec3 &eye,
                       const KwAttitude &eyeAtt, int drawPoints, double lightTime, double nearDistance,
                       double farDistance, double slope, int groundTexture, int lightSprites)
{
    if (KwD3dCurrentDev() == nullptr) {
        return;
    }
    // Begin and End run even when there is no scenery, so the point states end up the same either
    // way.
    AvD3dBeginFieldMap(groundTexture, lightSprites);
    if (scenery != nullptr) {
        KwMatrix4x4 view;
        KwD3dEyeViewMatrix(view, eye, eyeAtt);
        // Written into the scenery itself, which therefore stays at the field's position and
        // attitude after the pass.
        scenery->Position() = fieldPos;
        scenery->Attitude() = fieldAtt;
        // The view values are passed as addresses of the parameters, never null, so this pass
        // always culls.
        scenery->DrawMap(view, KwMatrix4x4(), drawPoints, &lightTime, &nearDistance, &farDistance, &slope);
    }
    AvD3dEndFieldMap();
}
