// Frames, modes, light and fog of the current device.

#include <string.h>

#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/d3d/kwd3dscenerydraw.h"

namespace {

IDirect3DDevice9 *Dev()
{
    return kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
}

void SetIdentity(IDirect3DDevice9 *dev, D3DTRANSFORMSTATETYPE state)
{
    D3DXMATRIX identity;
    dev->SetTransform(state, D3DXMatrixIdentity(&identity));
}

D3DCOLORVALUE Grey(float v)
{
    return D3DCOLORVALUE{v, v, v, 1.0f};
}

// Day 0, night 1 (with its own grey), anything else dark.
D3DLIGHT9 MakeLight(D3DLIGHTTYPE type, int environment, float night, float range)
{
    // The zeroed structure is what makes other environments dark: neither branch runs, so all
    // three colours stay black while the light itself is still enabled.
    D3DLIGHT9 light{};
    light.Type = type;
    if (environment == 0) {
        light.Diffuse = Grey(0.6f);
        light.Specular = Grey(0.9f);
        light.Ambient = Grey(0.3f);
    } else if (environment == 1) {
        light.Diffuse = Grey(night);
        light.Specular = Grey(0.0f);
        light.Ambient = Grey(night);
    }
    light.Range = range;
    return light;
}

// Both kinds of light use slot 0, so a directional and a point light replace each other and the
// latest call decides.
void EnableLight(const D3DLIGHT9 &light)
{
    IDirect3DDevice9 *dev = Dev();
    if (!dev) {
        return;
    }
    dev->SetLight(0, &light);
    dev->LightEnable(0, TRUE);
    dev->SetRenderState(D3DRS_LIGHTING, TRUE);
}

AvD3dFrameDrawing d3dFrameDrawing;
// Runs Set during static initialisation; d3dFrameDrawing must stay defined above it, because its
// address is handed over here.
const bool installed = (avFrameDrawing.Set(&d3dFrameDrawing), true);

}  // namespace

int AvIsDirect3D()
{
    return 1;
}

void AvD3dFrameDrawing::BeginFrame(const KwRgbColor &background)
{
    // Dev() is tested first because kwCurrentD3dDevice may be null. When CheckDevice returns 0,
    // the frame is neither cleared nor begun.
    if (!Dev() || !kwCurrentD3dDevice->CheckDevice()) {
        return;
    }
    IDirect3DDevice9 *dev = Dev();
    // Depth is cleared to 1.0, the farthest value, so under Set3DMode's less-or-equal test the
    // first surface drawn at a pixel passes.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER,
               D3DCOLOR_ARGB(255, background.Red(), background.Green(), background.Blue()), 1.0f, 0);
    dev->BeginScene();
    SetIdentity(dev, D3DTS_VIEW);
    SetIdentity(dev, D3DTS_PROJECTION);
    SetIdentity(dev, D3DTS_WORLD);
    dev->SetRenderState(D3DRS_NORMALIZENORMALS, FALSE);
    // COLOR1 is the vertex's diffuse colour and COLOR2 its specular one. Lit vertices thus bring
    // their own colours, and code that changes a source must restore it, as DrawExplosions does.
    dev->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
    dev->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    dev->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR1);
    dev->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_COLOR2);
}

void AvD3dFrameDrawing::SetLight(const KwVec3 &, const KwVec3 &toLight, int environment)
{
    D3DLIGHT9 light = MakeLight(D3DLIGHT_DIRECTIONAL, environment, 0.15f, 100.0f);
    // Direct3D wants the direction in which light travels, while toLight points at its source,
    // hence the minus signs: a light straight up at (0, 1, 0) shines along (0, -1, 0).
    D3DXVECTOR3 direction(-(float)toLight.x(), -(float)toLight.y(), -(float)toLight.z());
    D3DXVec3Normalize((D3DXVECTOR3 *)&light.Direction, &direction);
    EnableLight(light);
}

void AvSetPointLight(const KwVec3 &, const KwVec3 &position, int environment)
{
    D3DLIGHT9 light = MakeLight(D3DLIGHT_POINT, environment, 0.05f, 500.0f);
    light.Position = D3DVECTOR{(float)position.x(), (float)position.y(), (float)position.z()};
    // The intensity is divided by a sum of attenuation terms, which the zeroed structure leaves at
    // 0. A constant term of 1 avoids dividing by 0 and keeps the brightness even up to the range
    // limit.
    light.Attenuation0 = 1.0f;
    EnableLight(light);
}

// Exponential-squared fog: the factor is e^-((d / visibility)^2) at distance
// d. A visibility of 0 or less would divide by 0; it is taken as 1 metre.
void AvD3dFrameDrawing::FogOn(const KwRgbColor &fog, double visibility)
{
    IDirect3DDevice9 *dev = Dev();
    if (!dev) {
        return;
    }
    // Every value up to 1 becomes 1, not just 0 and below. A visibility of 1000 gives a density of
    // 0.001, so at 1000 m about 0.37 of an object's own colour remains.
    float density = (float)(1.0 / (visibility > 1.0 ? visibility : 1.0));
    dev->SetRenderState(D3DRS_FOGENABLE, TRUE);
    dev->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_XRGB(fog.Red(), fog.Green(), fog.Blue()));
    dev->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_EXP2);
    // The state is read as a float, so the bits are copied; converting a density below 1 to an
    // integer would give 0 and no fog.
    DWORD bits;
    memcpy(&bits, &density, sizeof bits);
    dev->SetRenderState(D3DRS_FOGDENSITY, bits);
}

void AvD3dFrameDrawing::FogOff()
{
    if (Dev()) {
        Dev()->SetRenderState(D3DRS_FOGENABLE, FALSE);
    }
}

void AvD3dFrameDrawing::BeginFieldMap(int groundTexture, int lightSprites)
{
    AvD3dBeginFieldMap(groundTexture, lightSprites);
}

void AvD3dFrameDrawing::EndFieldMap()
{
    AvD3dEndFieldMap();
}

void AvD3dFrameDrawing::GetDrawingAreaSize(int &width, int &height)
{
    // Set first, so that both sizes are 0 when there is no device or the viewport can't be read.
    width = height = 0;
    D3DVIEWPORT9 vp;
    if (Dev() && SUCCEEDED(Dev()->GetViewport(&vp))) {
        width = (int)vp.Width;
        height = (int)vp.Height;
    }
}

void AvD3dFrameDrawing::SetPerspective(double m, double n, double f, int cx, int cy)
{
    IDirect3DDevice9 *dev = Dev();
    // m is a divisor below. A magnification of 0 or less leaves the previous projection in force.
    if (!dev || m <= 0.0) {
        return;
    }
    int w, h;
    AvGetDrawingAreaSize(w, h);
    D3DXMATRIX proj;
    // A pixel d away from the centre lies d * n / m from the axis on the near plane. With w = 800,
    // cx = 400, m = 400 and n = 1 the sides are -1 and 1, so each edge is 45 degrees off.
    // Vertically the signs swap because pixel rows run downward: h = 600 and cy = 300 give bottom
    // -0.75 and top 0.75.
    D3DXMatrixPerspectiveOffCenterLH(&proj, (float)(-cx * n / m), (float)((w - cx) * n / m),
                                     (float)((cy - h) * n / m), (float)(cy * n / m), (float)n, (float)f);
    dev->SetTransform(D3DTS_PROJECTION, &proj);
}

void AvD3dFrameDrawing::Set3DMode(const KwVec3 &eye, const KwAttitude &att, int clearDepth)
{
    IDirect3DDevice9 *dev = Dev();
    if (!dev) {
        return;
    }
    // Undoes the depth and lighting states of Set2DMode. The projection is not restored here, so
    // after 2-D drawing SetPerspective must be called again as well.
    dev->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    dev->LightEnable(0, TRUE);
    dev->SetRenderState(D3DRS_LIGHTING, TRUE);
    // Clears depth but keeps the picture, so what is drawn next covers the earlier scene whatever
    // its distance.
    if (clearDepth == 1) {
        dev->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    }
    SetIdentity(dev, D3DTS_VIEW);
    SetIdentity(dev, D3DTS_WORLD);
    kwCurrentD3dDevice->SetViewTransform(eye.x(), eye.y(), eye.z(), att.h(), att.p(), att.b(), 0.0);
}

void AvD3dFrameDrawing::Set2DMode()
{
    IDirect3DDevice9 *dev = Dev();
    if (!dev) {
        return;
    }
    // Without depth testing, later shapes cover earlier ones, so the order of the calls decides
    // what is on top.
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    SetIdentity(dev, D3DTS_VIEW);
    SetIdentity(dev, D3DTS_WORLD);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    // The projection follows the viewport in force now, so this must be called again after the
    // viewport changes. Passing the larger y as the bottom edge makes y run downward, and the
    // depth range of 0 to 1 takes in the shapes' 0.5.
    D3DVIEWPORT9 vp;
    dev->GetViewport(&vp);
    D3DXMATRIX proj;
    // Half a pixel beyond each edge, so that a whole coordinate lands on a
    // pixel's centre: scaled by W / (W - 1) instead, coordinates drift to
    // pixel boundaries and whole rows and columns of lines go missing.
    D3DXMatrixOrthoOffCenterLH(&proj, vp.X - 0.5f, vp.X + vp.Width - 0.5f, vp.Y + vp.Height - 0.5f, vp.Y - 0.5f,
                               0.0f, 1.0f);
    dev->SetTransform(D3DTS_PROJECTION, &proj);
}

// Does nothing on this device: lines queued by DrawLine2D stay queued until AvD3dShowFrame flushes
// them.
void AvD3dFrameDrawing::FlushDrawing()
{
}
