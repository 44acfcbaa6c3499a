// Buffered, unbuffered and plain drawing of shell visuals
// (kwd3dshelldraw.h).

#include "platform/d3d/kwd3dshelldraw.h"

#include <stdlib.h>

#include "core/kwlog.h"
#include "geometry/models/kwdnm.h"
#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualbatch.h"
#include "geometry/models/kwshellvisualdraw.h"
#include "platform/d3d/kwd3ddevice.h"

namespace {

D3DCOLORVALUE Value(float r, float g, float b, float a)
{
    return D3DCOLORVALUE{r, g, b, a};
}

// Lit: the colour takes the light; bright: the colour glows, the lit
// channels black. The alpha goes into every channel, so that a transparent
// bright polygon keeps its alpha while blended.
void SetPolygonMaterial(IDirect3DDevice9 *dev, bool bright, const KwRgbColor &c, int t)
{
    // The alpha falls as t rises: t = 0 gives 1, t = 51 gives 204 / 255 = 0.8 and t = 255 gives 0.
    float a = (255 - t) / 255.0f;
    D3DCOLORVALUE col = Value(c.Red() / 255.0f, c.Green() / 255.0f, c.Blue() / 255.0f, a);
    D3DCOLORVALUE dark = Value(0, 0, 0, a);
    D3DMATERIAL9 m{};
    m.Diffuse = m.Ambient = m.Specular = bright ? dark : col;
    m.Emissive = bright ? col : dark;
    dev->SetMaterial(&m);
}

// Blue with alpha 0: what the unbuffered paths leave in force.
void SetBlueMaterial(IDirect3DDevice9 *dev)
{
    D3DMATERIAL9 m{};
    m.Diffuse = m.Ambient = m.Specular = Value(0, 0, 1, 0);
    dev->SetMaterial(&m);
}

// Only the sign of t counts here. How much shows through comes from the alpha of the material or
// of the vertices, so DrawBuffers can simply pass 1.
void SetBlending(IDirect3DDevice9 *dev, int t)
{
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, t > 0 ? TRUE : FALSE);
    if (t > 0) {
        dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
}

// Fixes the order that the functions taking h[4] rely on: 0 and 1 opaque, 2 and 3 transparent, the
// even ones lit with normals and the odd ones unlit without. An entry may be null, which
// HandlesUsable and HandlesBuilt check.
void PolygonHandles(KwShellVisual &shl, KwD3dBufferHandle *out[4])
{
    out[0] = shl.d3dSolidLit;
    out[1] = shl.d3dSolidUnlit;
    out[2] = shl.d3dTrspLit;
    out[3] = shl.d3dTrspUnlit;
}

// The unnamed pointer is never read. It only lets Fill pick the overload by its vertex type, as
// functions cannot be overloaded on the return type alone.
KwD3dXyzNomColVertex ToDevice(const KwShellBatchVertex &v, KwD3dXyzNomColVertex *)
{
    return KwD3dXyzNomColVertex{v.x, v.y, v.z, v.nx, v.ny, v.nz, KwD3dColor(v.r, v.g, v.b, v.a)};
}

// The normal is dropped, because these vertices are drawn with lighting off.
KwD3dXyzColVertex ToDevice(const KwShellBatchVertex &v, KwD3dXyzColVertex *)
{
    return KwD3dXyzColVertex{v.x, v.y, v.z, KwD3dColor(v.r, v.g, v.b, v.a)};
}

// A buffer of exactly the array's size, filled from it.
template <class Vertex, DWORD Fvf>
int Fill(KwD3dVertexBuffer<Vertex, Fvf> &buffer, KwD3dDevice &dev, const KwArray<KwShellBatchVertex> &from)
{
    // An empty array is no failure: Create accepts a count of 0 without making a buffer, and the
    // calls below and a later Draw then do nothing.
    if (!buffer.Create(&dev, from.GetN())) {
        return 0;
    }
    buffer.Lock();
    for (int i = 0; i < from.GetN(); ++i) {
        buffer.SetVertex(i, ToDevice(from[i], (Vertex *)nullptr));
    }
    buffer.Unlock();
    // SetVertex does not count what it writes and Lock sets the count to 0, so the count must be
    // given after the lock, or Draw would find nothing to draw.
    buffer.SetUsed(from.GetN());
    return 1;
}

// The four handles fail together, so that a shell is never drawn half from buffers. The mark makes
// HandlesUsable refuse another build, and the draws go the unbuffered way.
void FailHandles(KwD3dBufferHandle *h[4])
{
    for (int k = 0; k < 4; ++k) {
        if (h[k] != nullptr) {
            KwD3dReleaseHandleSet(*h[k]);
            h[k]->failed = 1;
        }
    }
}

bool HandlesUsable(KwD3dBufferHandle *h[4])
{
    for (int k = 0; k < 4; ++k) {
        if (h[k] == nullptr || h[k]->failed == 1) {
            return false;
        }
    }
    return true;
}

// DrawBuffers follows all four set pointers without a test, so this must hold before it is called.
bool HandlesBuilt(KwD3dBufferHandle *h[4])
{
    for (int k = 0; k < 4; ++k) {
        if (h[k] == nullptr || h[k]->set == nullptr) {
            return false;
        }
    }
    return true;
}

// Makes the four sets first, then sorts the polygons into four arrays and copies each into its
// buffer. The handles must be non-null, which HandlesUsable has checked. A failure at any step
// gives up all four, including sets already made.
void BuildBuffers(KwShellVisual &shl, KwD3dBufferHandle *h[4])
{
    KwD3dDevice &dev = *kwCurrentD3dDevice;
    for (int k = 0; k < 4; ++k) {
        if (dev.CreateBufferSet(*h[k]) == nullptr) {
            FailHandles(h);
            return;
        }
    }
    KwShellVertexArrays a;
    if (KwMakeShellVertexArrays(a, shl, kwShellVisualTrspMask) != KWOK ||
        !Fill(h[0]->set->xyzNomCol, dev, a.solidLit) || !Fill(h[1]->set->xyzCol, dev, a.solidUnlit) ||
        !Fill(h[2]->set->xyzNomCol, dev, a.trspLit) || !Fill(h[3]->set->xyzCol, dev, a.trspUnlit)) {
        FailHandles(h);
        return;
    }
    KwLog(KWLOG_VERBOSE, "D3D Vertex Buffer is prepared for the shell.\n");
}

// Draws each chosen pass in two calls, the unlit triangles with lighting off and the lit ones with
// it on. Culling is left to the device here, so the matrix that the unbuffered path needs for
// FacesEye is not used. The opaque pass comes first, so that the transparent triangles blend over
// it.
void DrawBuffers(IDirect3DDevice9 *dev, KwD3dBufferHandle *h[4], int flags)
{
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    if ((flags & 1) != 0) {
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        dev->SetRenderState(D3DRS_LIGHTING, FALSE);
        h[1]->set->xyzCol.Draw(KWD3D_TRIANGLELIST);
        dev->SetRenderState(D3DRS_LIGHTING, TRUE);
        h[0]->set->xyzNomCol.Draw(KWD3D_TRIANGLELIST);
    }
    if ((flags & 2) != 0) {
        SetBlending(dev, 1);
        dev->SetRenderState(D3DRS_LIGHTING, FALSE);
        h[3]->set->xyzCol.Draw(KWD3D_TRIANGLELIST);
        dev->SetRenderState(D3DRS_LIGHTING, TRUE);
        h[2]->set->xyzNomCol.Draw(KWD3D_TRIANGLELIST);
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    }
    // Culling goes back off because DrawShellUnbuffered chooses the sides on the CPU and sets no
    // cull mode itself.
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
}

// The material and blending of the unbuffered paths, changed (after a flush
// of what was batched under the old ones) only when a polygon needs others.
class MaterialRun
{
public:
    explicit MaterialRun(IDirect3DDevice9 *dev) : dev(dev)
    {
    }
    // Call this before appending the polygon's vertices. Queued vertices are drawn with the state
    // in force when they are flushed, so each flush has to come before the change: a red opaque
    // triangle followed by a red one with t = 100 is drawn first, and only then do blending and
    // the material change.
    void Use(bool bright, const KwRgbColor &c, int t, bool alphaRef)
    {
        // The run starts at transparency 0, which is true only because both callers turn blending
        // off before they make it.
        if (t != transparency) {
            kwCurrentD3dDevice->FlushAll(KWD3D_TRIANGLELIST);
            SetBlending(dev, t);
            // This is the reference of the device's alpha test, on a scale of 0 to 255. It is set
            // only on a change to a transparent polygon, and only for a caller that asks for it.
            if (t > 0 && alphaRef) {
                dev->SetRenderState(D3DRS_ALPHAREF, 25);
            }
        }
        // Without the first flag, an opaque, lit, black first polygon would equal the starting
        // values and be drawn in the blue material.
        if (first || bright != lastBright || t != transparency || c.Red() != color.Red() ||
            c.Green() != color.Green() || c.Blue() != color.Blue()) {
            kwCurrentD3dDevice->FlushAll(KWD3D_TRIANGLELIST);
            SetPolygonMaterial(dev, bright, c, t);
        }
        first = false;
        lastBright = bright;
        color = c;
        transparency = t;
    }

private:
    IDirect3DDevice9 *dev;
    bool first = true, lastBright = false;
    KwRgbColor color = KwRgbColor(0.0, 0.0, 0.0);
    int transparency = 0;
};

// Queues one triangle, which must have exactly three vertices; both callers skip other polygons.
// Reversed takes the loop as 2, 1, 0 and negates the normal, so that the back has the winding and
// the light of a front.
void AppendTriangle(const KwShellVisual &shl, KwShellPlgHandle p, bool reversed)
{
    const KwShellPolygon *plg = shl.GetPolygon(p);
    const KwShellVtxHandle *loop = shl.PolygonVertices(p);
    bool twoSided = (plg->freeAttribute[0] & KWSHELLVISUAL_TWO_SIDED) != 0;
    for (int i = 0; i < 3; ++i) {
        const KwShellVertex *v = shl.GetVertex(loop[reversed ? 2 - i : i]);
        KwVec3 n = reversed ? -plg->Normal() : plg->Normal();
        // Vertex normals serve one-sided polygons only. They are not negated for the reversed
        // side, so a two-sided polygon keeps its face normal on both sides.
        if (!twoSided && (v->freeAttribute[0] & KWSHELLVISUAL_SMOOTH_VERTEX) != 0) {
            n = v->Normal();
        }
        const KwVec3 &pos = v->Position();
        kwCurrentD3dDevice->AddXyzNomVertex(KWD3D_TRIANGLELIST, pos.x(), pos.y(), pos.z(), n.x(), n.y(), n.z());
    }
}

// 1 facing the eye, 0 facing away (normal and first vertex taken by M).
bool FacesEye(const KwShellVisual &shl, KwShellPlgHandle p, const KwMatrix4x4 &m)
{
    KwVec3 n, v;
    // The 0.0 keeps the translation out of the normal, which is a direction; the 1.0 below applies
    // it to the position.
    m.Transform(n, shl.GetPolygon(p)->Normal(), 0.0);
    m.Transform(v, shl.GetVertex(shl.PolygonVertices(p)[0])->Position(), 1.0);
    // After M the eye is at the origin, so v points from the eye to the polygon. A vertex at (0,
    // 0, 5) with the normal (0, 0, -1) gives -5 and faces the eye; a polygon seen edge-on gives 0
    // and counts as facing away.
    return KwDot3(n, v) < 0.0;
}

// Centre i belongs to the i-th polygon of the traversal, so both advance together and the loop
// ends with the shorter of the two. Lighting is turned off so that the points show their vertex
// colour, and it stays off.
void DrawCenterPoints(IDirect3DDevice9 *dev, const KwShellVisual &shl)
{
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    const KwVec3 *centers = shl.GetPolygonCenters();
    int i = 0;
    for (KwShellPlgHandle p = shl.GetNextPolygon(nullptr); p != nullptr && i < shl.CountPolygonCenters();
         p = shl.GetNextPolygon(p), ++i) {
        const KwRgbColor &c = shl.GetPolygon(p)->Color();
        kwCurrentD3dDevice->AddXyzColVertex(KWD3D_POINTLIST, centers[i].x(), centers[i].y(), centers[i].z(),
                                            c.Red(), c.Green(), c.Blue(), 255);
    }
    kwCurrentD3dDevice->FlushXyzCol(KWD3D_POINTLIST);
}

// Chooses the visible side on the CPU: a one-sided polygon facing away is skipped, and a two-sided
// one is queued once, reversed if its back is seen. M must therefore match the transforms in force
// on the device.
void DrawShellUnbuffered(IDirect3DDevice9 *dev, KwShellVisual &shl, const KwMatrix4x4 &m, int flags)
{
    dev->SetRenderState(D3DRS_LIGHTING, TRUE);
    SetBlueMaterial(dev);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    MaterialRun run(dev);
    for (KwShellPlgHandle p = shl.GetNextPolygon(nullptr); p != nullptr; p = shl.GetNextPolygon(p)) {
        const KwShellPolygon *plg = shl.GetPolygon(p);
        int attr = plg->freeAttribute[0];
        if (plg->GetNumVertex() != 3 || !KwShellPassDrawsPolygon(attr, kwShellVisualTrspMask, flags)) {
            continue;
        }
        bool faces = FacesEye(shl, p, m);
        if (!faces && (attr & KWSHELLVISUAL_TWO_SIDED) == 0) {
            continue;
        }
        run.Use((attr & KWSHELLVISUAL_BRIGHT) != 0, plg->Color(), KwShellEffectiveTransparency(attr, kwShellVisualTrspMask),
                false);
        AppendTriangle(shl, p, !faces);
    }
    // The last batch has to go out before the blue material and the blending change below, which
    // would otherwise apply to it.
    kwCurrentD3dDevice->FlushAll(KWD3D_TRIANGLELIST);
    SetBlueMaterial(dev);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    if ((shl.GetDrawingFlags() & KWSHELLVISUAL_DRAW_CENTER_POINTS) != 0) {
        DrawCenterPoints(dev, shl);
    }
}

}  // namespace

IDirect3DDevice9 *KwD3dCurrentDev()
{
    return kwCurrentD3dDevice != nullptr ? kwCurrentD3dDevice->d3dDev : nullptr;
}

void KwD3dDrawShellWithFullKnowledge(KwShellVisual &shl, const KwMatrix4x4 &m, int flags)
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    KwD3dBufferHandle *h[4];
    PolygonHandles(shl, h);
    bool buffered = (shl.GetDrawingFlags() & KWSHELLVISUAL_DRAW_UNBUFFERED) == 0;
    if (buffered && HandlesUsable(h) && !HandlesBuilt(h)) {
        BuildBuffers(shl, h);
    }
    // Asked again, because the build just above may have failed; the same call then goes on to
    // draw unbuffered.
    if (buffered && HandlesBuilt(h)) {
        DrawBuffers(dev, h, flags);
        return;
    }
    KwLog(KWLOG_VERBOSE, "DrawShellWithFullKnowledge : Drawn in unbuffered mode.\n");
    DrawShellUnbuffered(dev, shl, m, flags);
}

void KwD3dDrawPolygonsUnbuffered(KwShellVisual &shl)
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    // The scope ends after the last flush of this function, so that every batch queued here is
    // drawn under this cull mode.
    KwD3dCullScope cull(D3DCULL_CW);
    dev->SetRenderState(D3DRS_LIGHTING, TRUE);
    SetBlueMaterial(dev);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    MaterialRun run(dev);
    for (KwShellPlgHandle p = shl.GetNextPolygon(nullptr); p != nullptr; p = shl.GetNextPolygon(p)) {
        const KwShellPolygon *plg = shl.GetPolygon(p);
        int attr = plg->freeAttribute[0];
        // The 3 sets both pass bits: opaque and transparent polygons are drawn in one run, in mesh
        // order.
        if (plg->GetNumVertex() != 3 || !KwShellPassDrawsPolygon(attr, kwShellVisualTrspMask, 3)) {
            continue;
        }
        run.Use((attr & KWSHELLVISUAL_BRIGHT) != 0, plg->Color(), KwShellEffectiveTransparency(attr, kwShellVisualTrspMask),
                true);
        AppendTriangle(shl, p, false);
        // Both windings are queued and the device culls the one facing away, so no matrix is
        // needed for a facing test.
        if ((attr & KWSHELLVISUAL_TWO_SIDED) != 0) {
            AppendTriangle(shl, p, true);
        }
    }
    kwCurrentD3dDevice->FlushAll(KWD3D_TRIANGLELIST);
}

void KwD3dDrawShellPlain(KwShellVisual &shl)
{
    if (KwD3dCurrentDev() == nullptr || shl.d3dShadow == nullptr) {
        return;
    }
    KwD3dDevice &dev = *kwCurrentD3dDevice;
    KwD3dBufferHandle &h = *shl.d3dShadow;
    // A build is tried only while there is no set and none has failed, so a shell that failed once
    // does not try again on every draw.
    if (h.set == nullptr && h.failed != 1 && dev.CreateBufferSet(h) != nullptr) {
        KwArray<KwVec3> list;
        KwD3dXyzBuffer &b = h.set->xyz;
        // The list holds bare positions, three to a triangle. An empty list still counts as built,
        // and its draw does nothing.
        if (KwMakeShellTriangleList(list, shl, kwShellVisualTrspMask) != KWOK || !b.Create(&dev, list.GetN())) {
            KwD3dReleaseHandleSet(h);
            h.failed = 1;
        } else {
            b.Lock();
            for (int i = 0; i < list.GetN(); ++i) {
                b.SetVertex(i, KwD3dXyzVertex{(float)list[i].x(), (float)list[i].y(), (float)list[i].z()});
            }
            b.Unlock();
            b.SetUsed(list.GetN());
            KwLog(KWLOG_VERBOSE, "D3D Vertex Buffer (Shadow) is prepared for the shell.\n");
        }
    }
    // Tests the set again, as the build above may have released it. Without a set the list is made
    // anew for each draw and sent through the device's shared buffer.
    if (h.set != nullptr) {
        h.set->xyz.Draw(KWD3D_TRIANGLELIST);
        return;
    }
    KwLog(KWLOG_VERBOSE, "DrawShellPlain : Drawn in unbuffered mode.\n");
    KwArray<KwVec3> list;
    if (KwMakeShellTriangleList(list, shl, kwShellVisualTrspMask) == KWOK) {
        for (int i = 0; i < list.GetN(); ++i) {
            dev.AddXyzVertex(KWD3D_TRIANGLELIST, list[i].x(), list[i].y(), list[i].z());
        }
        // Flushed at once, so that the triangles are drawn with the material and world transform
        // the caller has set.
        dev.FlushXyz(KWD3D_TRIANGLELIST);
    }
}

// The shadow set goes with the others: a shadow built before a change of
// the mesh would otherwise show the old mesh until the next device reset.
void KwD3dReleaseShellSets(KwShellVisual &shl)
{
    KwD3dBufferHandle *h[5] = {shl.d3dSolidLit, shl.d3dSolidUnlit, shl.d3dTrspLit, shl.d3dTrspUnlit,
                               shl.d3dShadow};
    for (KwD3dBufferHandle *handle : h) {
        if (handle == nullptr) {
            continue;
        }
        KwD3dReleaseHandleSet(*handle);
        // A released handle must hold neither a device nor a set. If one is left, the program logs
        // it and ends rather than go on with a stale buffer.
        if (handle->device != nullptr || handle->set != nullptr) {
            KwLog(KWLOG_ERROR, "Buffers have not been released properly.\n");
            exit(1);
        }
    }
}

KwD3dCullScope::KwD3dCullScope(DWORD mode)
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev != nullptr) {
        dev->GetRenderState(D3DRS_CULLMODE, &saved);
        dev->SetRenderState(D3DRS_CULLMODE, mode);
    }
}

// The device is looked up again instead of being kept, so a scope that outlives the device does
// nothing here.
KwD3dCullScope::~KwD3dCullScope()
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev != nullptr) {
        dev->SetRenderState(D3DRS_CULLMODE, saved);
    }
}

KwD3dWorldScope::KwD3dWorldScope()
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    // The saved matrix has no initial value, so the flag keeps the destructor from setting it when
    // there was no device or the read failed.
    have = dev != nullptr && SUCCEEDED(dev->GetTransform(D3DTS_WORLD, &saved));
}

KwD3dWorldScope::~KwD3dWorldScope()
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (have && dev != nullptr) {
        dev->SetTransform(D3DTS_WORLD, &saved);
    }
}

void KwD3dMultiplyPlacement(const KwVec3 &pos, const KwAttitude &att)
{
    if (kwCurrentD3dDevice != nullptr) {
        kwCurrentD3dDevice->MultiplyWorldTransform(pos.x(), pos.y(), pos.z(), att.h(), att.p(), att.b());
    }
}

// Fixed placement, then the current state, then minus the rotation centre:
// a vertex is moved by the last first.
void KwD3dMultiplyNodeTransform(const KwDnmNode &node)
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    KwD3dMultiplyPlacement(node.GetPlacementPosition(), node.GetPlacementAttitude());
    KwD3dMultiplyPlacement(node.GetCurrentState().pos, node.GetCurrentState().att);
    const KwVec3 &c = node.GetRotationCenter();
    D3DXMATRIX t;
    // Acting first, this brings the rotation centre to the origin, where the attitude cannot move
    // it: with the centre (0, 0, 2), the vertex (0, 0, 2) becomes (0, 0, 0) and is then only
    // shifted by the state's position before the placement.
    dev->MultiplyTransform(D3DTS_WORLD, D3DXMatrixTranslation(&t, (float)-c.x(), (float)-c.y(), (float)-c.z()));
}

void KwD3dMultiplyShadowFlattening(double groundHeight)
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    D3DXMATRIX m;
    // The scaling is multiplied last and so acts first: with a ground height of 3, a y of 7
    // becomes 0 and then 3. In the other order each y would end at 0. A placement has to be
    // multiplied after this call, so that it acts before the flattening.
    dev->MultiplyTransform(D3DTS_WORLD, D3DXMatrixTranslation(&m, 0.0f, (float)groundHeight, 0.0f));
    dev->MultiplyTransform(D3DTS_WORLD, D3DXMatrixScaling(&m, 1.0f, 0.0f, 1.0f));
}

void KwD3dBeginShadow()
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    // The shadow is drawn whatever the depth buffer holds and leaves the depths as they were, so
    // later drawing is not hidden by it.
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    // The device uses the material only while lighting is on. With each colour channel at 0, no
    // light can brighten the shadow.
    dev->SetRenderState(D3DRS_LIGHTING, TRUE);
    D3DMATERIAL9 m{};
    m.Emissive.a = 1.0f;
    dev->SetMaterial(&m);
}

void KwD3dEndShadow()
{
    IDirect3DDevice9 *dev = KwD3dCurrentDev();
    if (dev == nullptr) {
        return;
    }
    // These are fixed values and not the ones found by KwD3dBeginShadow. Lighting and the black
    // material stay in force, so the next drawing has to set its own.
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}
