// Clouds, trails, weapons, explosions and the arresting wire on the current
// device.

#include "platform/d3d/avd3deffects.h"

#include <string.h>

#include "platform/d3d/avd3dcloudbuffer.h"
#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/kwd3ddevice.h"
#include "world/sky/avsmoketrail.h"
#include "world/seams/avweapondraw.h"
#include "world/weapons/avweapontype.h"

namespace {

// Null without a started device. The helpers below use the result untested, so every method must
// check Dev() before calling them.
IDirect3DDevice9 *Dev()
{
    return kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
}

// A white material of the alpha, so that lit vertices take their own
// colours through the colour-material sources.
void WhiteMaterial(float alpha)
{
    D3DMATERIAL9 m{};
    m.Diffuse = m.Ambient = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, alpha};
    Dev()->SetMaterial(&m);
}

// Drawn colour is source * alpha + target * (1 - alpha). Turning blending off leaves the factors
// and the alpha reference as they were set, so code that needs other values must set them itself.
void Blending(int on)
{
    IDirect3DDevice9 *dev = Dev();
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, on ? TRUE : FALSE);
    if (on) {
        dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        dev->SetRenderState(D3DRS_ALPHAREF, 25);
    }
}

void PointSize(float size)
{
    DWORD bits;
    // SetRenderState takes a DWORD but reads this state as a float, so the bits are copied
    // unchanged. A plain conversion would turn 5.0f into the integer 5, whose bits mean a size of
    // almost 0.
    memcpy(&bits, &size, sizeof bits);
    Dev()->SetRenderState(D3DRS_POINTSIZE, bits);
}

AvD3dSceneEffects d3dSceneEffects;
// The constant exists only so that its initialiser runs Set during static initialisation. It must
// stay below d3dSceneEffects, since objects in one source file are constructed in order and Set
// receives that object's address.
const bool installed = (avSceneEffects.Set(&d3dSceneEffects), true);

}  // namespace

void AvD3dSceneEffects::DrawFlatClouds(const AvDrawList &list)
{
    if (!Dev()) {
        return;
    }
    Dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    AvD3dDrawList(list);
}

void AvD3dSceneEffects::DrawSolidCloud(const AvDrawList &list)
{
    if (!Dev()) {
        return;
    }
    // Clockwise faces are dropped, the reverse of Direct3D's default, so the outer faces of the
    // solid must be counter-clockwise as seen from outside.
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    Dev()->SetRenderState(D3DRS_LIGHTING, TRUE);
    AvD3dSetCloudMaterial();
    AvD3dDrawList(list);
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    AvD3dEndCloudMaterial();
}

void AvD3dSceneEffects::DrawSmokeTrail(const AvTrailSample *samples, int count, const AvTrailSample *live,
                                       const AvSmokeOptions &o)
{
    if (!Dev() || o.type == AVSMOKE_NULL) {
        return;
    }
    AvDrawList list;
    AvBuildSmokeTrail(list, samples, count, live, o);
    // Circle and noodle trails are drawn in their plain vertex colours with both sides visible.
    // The other types are lit, with their clockwise faces dropped.
    int flat = o.type == AVSMOKE_CIRCLE || o.type == AVSMOKE_NOODLE;
    Blending(o.transparent == 1);
    WhiteMaterial(o.transparent == 1 ? 0.8f : 1.0f);
    Dev()->SetRenderState(D3DRS_LIGHTING, flat ? FALSE : TRUE);
    Dev()->SetRenderState(D3DRS_CULLMODE, flat ? D3DCULL_NONE : D3DCULL_CW);
    // The point size stays in force on the device, so it is put back to 1 after drawing; otherwise
    // later points, such as those of AvDrawPoint2D, would grow too.
    PointSize(o.type == AVSMOKE_CIRCLE ? 5.0f : 1.0f);
    AvD3dDrawList(list);
    PointSize(1.0f);
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Blending(0);
}

void AvD3dSceneEffects::DrawVaporTrail(const AvTrailSample *samples, int count, const AvTrailSample *live,
                                       double now, double length, int step, const KwVec3 &point, int transparent)
{
    if (!Dev()) {
        return;
    }
    AvDrawList list;
    AvBuildVaporTrail(list, samples, count, live, now, length, step, point, transparent);
    // Only the value 1 blends. Lighting is off, so no material is needed, and culling is not
    // touched: the trail relies on the mode already in force.
    Blending(transparent == 1);
    Dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    AvD3dDrawList(list);
    Blending(0);
}

void AvD3dSceneEffects::DrawWeapons(const AvWeaponLook *weapons, int count)
{
    if (!Dev()) {
        return;
    }
    AvDrawList bodies, tracers;
    for (int i = 0; i < count; i++) {
        // Gun rounds are gathered apart from all other weapons because they are drawn unlit. With
        // two lists, lighting changes once for the whole set instead of once per weapon, and
        // neighbouring batches can share draw calls.
        AvBuildWeapon(weapons[i].kind == AVWEAPON_GUN ? tracers : bodies, weapons[i]);
    }
    Dev()->SetRenderState(D3DRS_LIGHTING, TRUE);
    WhiteMaterial(1.0f);
    AvD3dDrawList(bodies);
    Dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    AvD3dDrawList(tracers);
}

void AvD3dSceneEffects::DrawWeaponTrail(const AvWeaponTrailPoint *s, int count, const KwVec3 &position,
                                        const KwAttitude &attitude, double now, int style, int transparent)
{
    if (!Dev() || style == AVSMOKE_NULL) {
        return;
    }
    AvDrawList list;
    AvBuildWeaponTrail(list, s, count, position, attitude, now, style, transparent);
    int flat = style == AVSMOKE_CIRCLE || style == AVSMOKE_NOODLE;
    Blending(transparent == 1);
    WhiteMaterial(transparent == 1 ? 0.7f : 1.0f);
    // Unlike DrawSmokeTrail, this culls clockwise faces for the flat styles too, so their
    // triangles must be wound counter-clockwise towards the viewer.
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    Dev()->SetRenderState(D3DRS_LIGHTING, flat ? FALSE : TRUE);
    PointSize(flat ? 2.0f : 1.0f);
    AvD3dDrawList(list);
    PointSize(1.0f);
    Blending(0);
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
}

// The flash is lit by itself: white emissive. The rest takes its colour
// from the vertices; a sphere around the viewpoint is seen from inside.
void AvD3dSceneEffects::DrawExplosions(const AvExplosionLook *explosions, int count, const KwVec3 &viewpoint,
                                       int transparency)
{
    if (!Dev()) {
        return;
    }
    IDirect3DDevice9 *dev = Dev();
    dev->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    dev->SetRenderState(D3DRS_LIGHTING, TRUE);
    Blending(transparency == 1);
    for (int i = 0; i < count; i++) {
        AvExplosionPaint paint;
        // A zero result means there is nothing to paint for this explosion; the others are still
        // drawn.
        if (!AvExplosionPaintOf(explosions[i], transparency, paint)) {
            continue;
        }
        D3DMATERIAL9 m{};
        m.Diffuse = m.Ambient = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, paint.color.a / 255.0f};
        m.Emissive = paint.flash ? D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f} : D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f};
        dev->SetMaterial(&m);
        // BeginFrame takes the emissive colour from the vertices' second colour, which would hide
        // the value set in this material. The frame's source is put back after the loop.
        dev->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
        KwVec3 d = viewpoint - explosions[i].centre;
        // Comparing squares avoids a square root. With radius 10 and the viewpoint 6 from the
        // centre, 100 > 36 means inside, so culling is reversed to keep the inner faces. A
        // viewpoint exactly on the surface counts as outside.
        int inside = paint.radius * paint.radius > KwDot3(d, d);
        dev->SetRenderState(D3DRS_CULLMODE, inside ? D3DCULL_CCW : D3DCULL_CW);
        AvDrawList list;
        AvBuildExplosion(list, explosions[i], transparency);
        AvD3dDrawList(list);
    }
    dev->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_COLOR2);
    Blending(0);
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev->SetRenderState(D3DRS_NORMALIZENORMALS, FALSE);
}

void AvD3dSceneEffects::DrawArrestingWire(const AvDrawList &list)
{
    if (!Dev()) {
        return;
    }
    Dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    AvD3dDrawList(list);
}
