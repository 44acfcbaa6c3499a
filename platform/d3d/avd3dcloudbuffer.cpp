// The cloud sets drawn from vertex buffers: each set's triangles (the flat
// clouds unlit and white, a solid cloud lit and seen from outside) are
// written once into a buffer set of the device, lent through the set's own
// handle, and drawn with one call every frame after. The set gives the
// buffer back when it changes; a device reset takes it away, and the next
// draw builds it again. When the device refuses the buffer once, the set
// is drawn from its triangles every frame from then on.

#include "core/kwlog.h"
#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3dcloudbuffer.h"
#include "platform/d3d/avd3deffects.h"
#include "platform/d3d/kwd3dbufferset.h"
#include "platform/d3d/kwd3ddevice.h"

namespace {

IDirect3DDevice9 *Dev()
{
    return kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
}

template <class Buffer, class Make>
int Fill(Buffer &buffer, const AvDrawBatch &b, Make make)
{
    int n = (int)b.vertices.size();
    if (!buffer.Create(kwCurrentD3dDevice, n)) {
        return 0;
    }
    buffer.Lock();
    for (int i = 0; i < n; i++) {
        buffer.SetVertex(i, make(b.vertices[i]));
    }
    buffer.Unlock();
    buffer.SetUsed(n);
    return 1;
}

// 0, with the handle failed for good, when the device refuses the buffer.
int Build(KwD3dBufferHandle &handle, const AvDrawList &list, int lit)
{
    KwD3dBufferSet *set = kwCurrentD3dDevice->CreateBufferSet(handle);
    if (!set) {
        return 0;
    }
    const AvDrawBatch &b = list.batches[0];
    int ok = lit ? Fill(set->xyzNom, b,
                        [](const AvDrawVertex &v) {
                            return KwD3dXyzNomVertex{(float)v.x, (float)v.y, (float)v.z,
                                                     (float)v.nx, (float)v.ny, (float)v.nz};
                        })
                 : Fill(set->xyzCol, b, [](const AvDrawVertex &v) {
                       return KwD3dXyzColVertex{(float)v.x, (float)v.y, (float)v.z, KwD3dColor(255, 255, 255, 255)};
                   });
    if (!ok) {
        kwCurrentD3dDevice->ReleaseBufferSet(set);
        handle.failed = 1;
        return 0;
    }
    KwLog(KWLOG_VERBOSE, lit ? "D3D Vertex Buffer is prepared for the cloud.\n"
                             : "D3D Vertex Buffer is prepared for the flat cloud.\n");
    return 1;
}

// 1 when the handle's buffer is there to draw, built from the maker's
// triangles first where it is not; 0 when the set is to be drawn from its
// triangles, which the list then holds (none for an empty set).
int Prepare(KwD3dBufferHandle &handle, const AvDrawListMaker &make, AvDrawList &list, int lit)
{
    if (handle.set) {
        return 1;
    }
    make.Make(list);
    return !handle.failed && list.BatchCount() > 0 && Build(handle, list, lit);
}

}  // namespace

void AvD3dSceneEffects::DrawBufferedFlatClouds(KwD3dBufferHandle &handle, const AvDrawListMaker &make)
{
    if (!Dev()) {
        return;
    }
    AvDrawList list;
    if (!Prepare(handle, make, list, 0)) {
        DrawFlatClouds(list);
        return;
    }
    Dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    handle.set->xyzCol.Draw(KWD3D_TRIANGLELIST);
}

void AvD3dSceneEffects::DrawBufferedSolidCloud(KwD3dBufferHandle &handle, const AvDrawListMaker &make)
{
    if (!Dev()) {
        return;
    }
    AvDrawList list;
    if (!Prepare(handle, make, list, 1)) {
        DrawSolidCloud(list);
        return;
    }
    AvD3dSetCloudMaterial();
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    Dev()->SetRenderState(D3DRS_LIGHTING, TRUE);
    handle.set->xyzNom.Draw(KWD3D_TRIANGLELIST);
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    AvD3dEndCloudMaterial();
}

namespace {

void WhiteMaterial(float glow)
{
    if (!Dev()) {
        return;
    }
    D3DMATERIAL9 m{};
    m.Diffuse = m.Ambient = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    m.Emissive = D3DCOLORVALUE{glow, glow, glow, glow > 0.0f ? 1.0f : 0.0f};
    Dev()->SetMaterial(&m);
}

}  // namespace

void AvD3dSetCloudMaterial()
{
    WhiteMaterial(AVD3D_CLOUD_GLOW);
}

void AvD3dEndCloudMaterial()
{
    WhiteMaterial(0.0f);
}

void AvD3dSceneEffects::ReleaseCloudBuffer(KwD3dBufferHandle &handle)
{
    KwD3dReleaseHandleSet(handle);
}
