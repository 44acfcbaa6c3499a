// The engine's device and its start: one device for the process, started on
// the main window and terminated deliberately by the window layer, not left
// to a static destructor.

#include "platform/d3d/kwd3ddevice.h"

#include "geometry/models/kwshellvisualdraw.h"
#include "platform/d3d/avd3dswapchain.h"
#include "platform/d3d/avd3dtexture.h"
#include "platform/d3d/kwd3dscenerydraw.h"

#include "core/kwlog.h"
#include "core/kwresult.h"

#include <initializer_list>

AvD3dDevice avD3dDevice;
KwD3dDevice *kwCurrentD3dDevice = nullptr;

namespace {

IDirect3D9 *direct3D = nullptr;  // made on the first start, kept for the process

}  // namespace

AvD3dDevice::~AvD3dDevice()
{
    ReleaseResources();
}

int AvD3dDevice::InitializeResources()
{
    // Without the line buffer 2-D lines are not drawn; the rest still works.
    line2D.Create(this, LINE2D_CAPACITY);
    if (!KwD3dDevice::InitializeResources()) {
        return KWERR;
    }
    AvD3dRemakeChildChains();
    LoadTextures();
    return KWOK;
}

void AvD3dDevice::ReleaseResources()
{
    AvD3dReleaseChildChains();
    AvD3dReleaseFrameQueries();
    line2D.Release();
    KwD3dDevice::ReleaseResources();
    ReleaseTextures();
}

void AvD3dDevice::LoadTextures()
{
    ReleaseTextures();  // a second load must not leak the first
    KwLog(KWLOG_VERBOSE, "Loading textures...\n");
    runwayLightTexture = AvD3dLoadTexture(d3dDev, "misc/rwlight.png");
    groundTileTexture = AvD3dLoadTexture(d3dDev, "misc/groundtile.png");
}

// The scenery drawing only borrows the textures: its references go with
// them, so that nothing draws with a released texture.
void AvD3dDevice::ReleaseTextures()
{
    for (IDirect3DTexture9 **t : {&runwayLightTexture, &groundTileTexture}) {
        if (*t != nullptr) {
            (*t)->Release();
            *t = nullptr;
        }
    }
    kwSceneryLightTexture = nullptr;
    kwSceneryGroundTexture = nullptr;
}

int AvStartDirect3D(HWND window)
{
    if (!direct3D) {
        direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        if (!direct3D) {
            KwLog(KWLOG_ERROR, "Cannot start Direct3D.\n");
            return KWERR;
        }
    }
    // A second attach must not leak the device of the first.
    avD3dDevice.Terminate();
    kwCurrentD3dDevice = &avD3dDevice;
    if (!avD3dDevice.Start(direct3D, window)) {
        return KWERR;
    }
    AvSetSceneDefaults(avD3dDevice);
    // The prepared buffers hold triangles only: meshes read from now on are
    // tessellated by their readers.
    kwShellVisualTessellate = 1;
    return KWOK;
}

void AvEndDirect3D()
{
    avD3dDevice.Terminate();
}

void AvSetSceneDefaults(KwD3dDevice &device)
{
    IDirect3DDevice9 *dev = device.d3dDev;
    if (!dev || FAILED(dev->BeginScene())) {
        return;
    }
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    dev->SetTransform(D3DTS_VIEW, &identity);
    dev->SetTransform(D3DTS_PROJECTION, &identity);
    dev->SetTransform(D3DTS_WORLD, &identity);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{0.8f, 0.8f, 0.8f, 1.0f};
    light.Specular = D3DCOLORVALUE{0.9f, 0.9f, 0.9f, 1.0f};
    light.Ambient = D3DCOLORVALUE{0.4f, 0.4f, 0.4f, 1.0f};
    D3DXVECTOR3 direction(1.0f, 0.0f, 1.0f);
    D3DXVec3Normalize((D3DXVECTOR3 *)&light.Direction, &direction);
    light.Range = 100.0f;
    dev->SetLight(0, &light);
    dev->LightEnable(0, TRUE);
    dev->SetRenderState(D3DRS_LIGHTING, TRUE);
    dev->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    dev->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    dev->EndScene();
}
