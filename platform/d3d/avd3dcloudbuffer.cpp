#include "platform/d3d/avd3dcloudbuffer.h"

#include "core/kwlog.h"
#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3deffects.h"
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

}  // namespace

int AvD3dCloudBuffer::Build(const AvDrawList &list, int lit)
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

void AvD3dCloudBuffer::DrawBuilt(int lit)
{
    if (lit) {
        handle.set->xyzNom.Draw(KWD3D_TRIANGLELIST);
    } else {
        handle.set->xyzCol.Draw(KWD3D_TRIANGLELIST);
    }
}

void AvD3dCloudBuffer::DrawFlat(const AvDrawList &list)
{
    if (!Dev()) {
        return;
    }
    if (!handle.set && !handle.failed && (list.BatchCount() == 0 || !Build(list, 0))) {
        avSceneEffects.Get().DrawFlatClouds(list);
        return;
    }
    if (!handle.set) {
        avSceneEffects.Get().DrawFlatClouds(list);
        return;
    }
    Dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    DrawBuilt(0);
}

void AvD3dCloudBuffer::DrawSolid(const AvDrawList &list)
{
    if (!Dev()) {
        return;
    }
    if (!handle.set && !handle.failed && (list.BatchCount() == 0 || !Build(list, 1))) {
        avSceneEffects.Get().DrawSolidCloud(list);
        return;
    }
    if (!handle.set) {
        avSceneEffects.Get().DrawSolidCloud(list);
        return;
    }
    AvD3dSetCloudMaterial();
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    Dev()->SetRenderState(D3DRS_LIGHTING, TRUE);
    DrawBuilt(1);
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

void AvD3dCloudBuffer::Discard()
{
    KwD3dReleaseHandleSet(handle);
}
