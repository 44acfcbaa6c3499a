// 2-D drawings and elevation grids on the current device; the batches come
// from the platform-free builders (kw2ddrawingbatch.h,
// kwelevationgridbatch.h), which this file replays.

#include <d3dx9.h>

#include "geometry/scenery/kw2ddrawingbatch.h"
#include "geometry/scenery/kwelevationgridbatch.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/d3d/kwd3dscenerydraw.h"
#include "platform/d3d/kwd3dscenerydrawing.h"
#include "platform/d3d/kwd3dshelldraw.h"

namespace {

// Carries out the builder's calls in the order they come. Vertices gather in the current device's
// buffers by primitive type, while state changes reach Direct3D at once, so vertices must be
// flushed before a state they depend on changes.
class DeviceSink final : public Kw2DDrawingSink
{
public:
    explicit DeviceSink(IDirect3DDevice9 *dev) : dev(dev)
    {
    }
    void Vertex(int type, double x, double y, double z, const KwRgbColor &c) override
    {
        kwCurrentD3dDevice->AddXyzColVertex(type, x, y, z, c.Red(), c.Green(), c.Blue(), 255);
    }
    void Flush(int type) override
    {
        kwCurrentD3dDevice->FlushXyzCol(type);
    }
    void ShadeMode(int gouraud) override
    {
        // Any value other than 1 means flat shading.
        dev->SetRenderState(D3DRS_SHADEMODE, gouraud == 1 ? D3DSHADE_GOURAUD : D3DSHADE_FLAT);
    }
    void Texture(int texture) override
    {
        // A texture that was not loaded is null here, which leaves the stage untextured.
        IDirect3DTexture9 *t = texture == KW2DTEXTURE_LIGHT    ? kwSceneryLightTexture
                               : texture == KW2DTEXTURE_GROUND ? kwSceneryGroundTexture
                                                               : nullptr;
        dev->SetTexture(0, t);
        // Point sprites and blending belong to the light texture alone; choosing the ground
        // texture or none turns both off again.
        BOOL light = texture == KW2DTEXTURE_LIGHT ? TRUE : FALSE;
        dev->SetRenderState(D3DRS_POINTSPRITEENABLE, light);
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, light);
        if (light) {
            // The sprite's alpha rounds the light off over the ground.
            dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            // With these factors a texel of alpha 0.25 gives a quarter of the light's colour and
            // three quarters of what is already drawn.
            dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        }
    }
    void SpritesOff() override
    {
        // Blending is not touched here and keeps the state Texture gave it.
        dev->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
        dev->SetTexture(0, nullptr);
    }

private:
    IDirect3DDevice9 *dev;
};

// Drawing (x, y, 0) to item (x, 0, y); its own inverse.
void MultiplyAxisSwap(IDirect3DDevice9 *dev)
{
    // Direct3D multiplies row vectors, so (3, 5, 0) becomes (3, 0, 5). MultiplyTransform puts this
    // matrix in front of the current world matrix: the swap happens first, then the item's
    // placement.
    D3DXMATRIX w(1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
    dev->MultiplyTransform(D3DTS_WORLD, &w);
}

// Texture coordinates from the eye-space position taken back to top-level
// coordinates: u = x / 50 m, v = z / 50 m, whatever the item's placement.
void SetGroundTextureCoordinates(IDirect3DDevice9 *dev)
{
    D3DXMATRIX inverse;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The indices of v start at 1 and are exchanged, which transposes the matrix for
            // Direct3D's row vectors: m[3][0], the x translation, comes from v(1, 4).
            inverse.m[r][c] = (float)kwSceneryInverseView.v(c + 1, r + 1);
        }
    }
    // Scales by 1/50 and moves z into the second coordinate: the point (100, 7, 25) gives u = 2
    // and v = 0.5.
    D3DXMATRIX s(0.02f, 0, 0, 0, 0, 0, 0.02f, 0, 0, 0.02f, 0, 0, 0, 0, 0, 0.02f);
    dev->SetTransform(D3DTS_TEXTURE0, &s);
    // Multiplied in front of the scale, so the eye-space position is first taken back through the
    // inverse view and only then scaled. The other order would scale before the translation is
    // added.
    dev->MultiplyTransform(D3DTS_TEXTURE0, &inverse);
    dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    // The coordinates are generated from the position, so the vertices need to carry none.
    dev->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
}

// With depth off, whatever is drawn later covers what came before and leaves no depth behind; on
// means the usual nearer-or-equal test with writing.
void SetDepth(IDirect3DDevice9 *dev, bool on)
{
    dev->SetRenderState(D3DRS_ZENABLE, on ? TRUE : FALSE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, on ? TRUE : FALSE);
    dev->SetRenderState(D3DRS_ZFUNC, on ? D3DCMP_LESSEQUAL : D3DCMP_ALWAYS);
}

// The drawing's box, 2.5 % larger on every side, in magenta.
void DrawFrame(const Kw2DDrawing &drawing)
{
    KwVec2 min, max;
    drawing.GetBoundingBox(min, max);
    double w = max.x() - min.x(), h = max.y() - min.y();
    // The margin is taken from the longer side and used on all four: a box of 200 by 40 gets 5 on
    // each side and a frame of 210 by 50.
    double m = 0.025 * (w > h ? w : h);
    double x0 = min.x() - m, y0 = min.y() - m, x1 = max.x() + m, y1 = max.y() + m;
    // The first corner is repeated as the fifth, because a line strip does not close itself.
    const double corners[5][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    KwD3dCurrentDev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    for (const double *p : corners) {
        kwCurrentD3dDevice->AddXyzColVertex(KWD3D_LINESTRIP, p[0], p[1], 0.0, 255, 0, 255, 255);
    }
    kwCurrentD3dDevice->FlushXyzCol(KWD3D_LINESTRIP);
}

// Only gathers vertices; DrawElevationGrid has to flush them once the walk is over.
class GridSink final : public KwElevationGridSink
{
public:
    void Vertex(const KwVec3 &p, const KwVec3 &n, const KwRgbColor &c) override
    {
        kwCurrentD3dDevice->AddXyzNomColVertex(KWD3D_TRIANGLELIST, p.x(), p.y(), p.z(), n.x(), n.y(), n.z(),
                                               c.Red(), c.Green(), c.Blue(), 255);
    }
};

double Or(const double *p, double otherwise)
{
    return p != nullptr ? *p : otherwise;
}

}  // namespace

// Sets the states the drawing needs, lets the builder replay it through the sink, then puts back
// depth, texture and shading states. Null brightness pointers count as 1 and a null light time as
// -1.
void KwD3dSceneryDrawing::Draw2DDrawing(const Kw2DDrawing &drawing, const double *fillBrightness,
                                        const double *lineBrightness, const double *pointBrightness,
                                        const Kw2DDrawingStyle &style, const double *lightTime,
                                        const KwMatrix4x4 *cull)
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    dev->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    SetGroundTextureCoordinates(dev);
    if (style.flat == 1) {
        SetDepth(dev, false);
        // Must be paired with the second swap below. The world matrix is changed in place and not
        // saved.
        MultiplyAxisSwap(dev);
    }
    Kw2DDrawingSwitches s;
    s.fill = Or(fillBrightness, 1.0);
    s.line = Or(lineBrightness, 1.0);
    s.point = Or(pointBrightness, 1.0);
    s.style = style;
    s.lightTime = Or(lightTime, -1.0);
    s.cull = cull;
    // Tells the builder which textures are loaded, so that it can choose its batches accordingly.
    s.hasLightTexture = kwSceneryLightTexture != nullptr ? 1 : 0;
    s.hasGroundTexture = kwSceneryGroundTexture != nullptr ? 1 : 0;
    DeviceSink sink(dev);
    KwBuild2DDrawing(sink, drawing, s);
    if (kwSceneryLightTexture != nullptr) {
        dev->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    }
    // Unbound before the frame is drawn, so its lines show plain magenta.
    dev->SetTexture(0, nullptr);
    if (style.drawFrame == 1) {
        DrawFrame(drawing);
    }
    if (style.flat == 1) {
        SetDepth(dev, true);
        // Swapping twice gives the identity, so this restores the caller's world matrix. It comes
        // after DrawFrame, whose corners are in the drawing's own plane.
        MultiplyAxisSwap(dev);
    }
    D3DXMATRIX identity;
    dev->SetTransform(D3DTS_TEXTURE0, D3DXMatrixIdentity(&identity));
    dev->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    dev->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
}

// The brightness is handed over and not applied: the grid keeps the colours
// of its file or of its elevation.
void KwD3dSceneryDrawing::DrawElevationGrid(const KwElevationGridMesh &grid, double)
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    KwD3dCullScope cull(D3DCULL_CW);
    dev->SetRenderState(D3DRS_LIGHTING, TRUE);
    GridSink sink;
    KwWalkElevationGridTriangles(grid, sink);
    // Flushed before the function ends, while the cull scope is still alive.
    kwCurrentD3dDevice->FlushXyzNomCol(KWD3D_TRIANGLELIST);
}

namespace {

KwD3dSceneryDrawing d3dSceneryDrawing;
// Runs during static initialisation. The drawing object is defined first in this file and is
// therefore constructed before its address is handed over.
const bool installed = (kwSceneryDrawing.Set(&d3dSceneryDrawing), true);

}  // namespace
