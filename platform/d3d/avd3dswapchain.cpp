#include "platform/d3d/avd3dswapchain.h"

#include "core/kwlog.h"
#include "core/kwresult.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"

namespace {

struct ChildSlot
{
    HWND window = nullptr;
    IDirect3DSwapChain9 *chain = nullptr;
};

ChildSlot slots[AVD3D_CHILD_SLOTS];
HWND selectedChild = nullptr;  // the window whose chain is the render target, or null for the device's

int MakeChain(ChildSlot &s)
{
    IDirect3DDevice9 *dev = avD3dDevice.d3dDev;
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferFormat = D3DFMT_UNKNOWN;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = s.window;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D16;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    HRESULT hr = dev ? dev->CreateAdditionalSwapChain(&pp, &s.chain) : D3DERR_INVALIDCALL;
    if (FAILED(hr)) {
        s.chain = nullptr;
        KwLog(KWLOG_ERROR, "Cannot make the swap chain of a child window. %s\n", KwD3dDevice::ResultName(hr));
        return KWERR;
    }
    return KWOK;
}

int Target(IDirect3DSurface9 *surface)
{
    avD3dDevice.d3dDev->SetRenderTarget(0, surface);
    surface->Release();
    return KWOK;
}

}  // namespace

int AvD3dOpenChildSwapChain(HWND child, int slot)
{
    if (slot < 0 || slot >= AVD3D_CHILD_SLOTS) {
        return KWERR;
    }
    ChildSlot &s = slots[slot];
    if (s.chain) {
        return KWOK;
    }
    s.window = child;
    if (!MakeChain(s)) {
        s.window = nullptr;
        return KWERR;
    }
    return KWOK;
}

void AvD3dCloseChildSwapChain(HWND, int slot)
{
    if (slot < 0 || slot >= AVD3D_CHILD_SLOTS) {
        return;
    }
    ChildSlot &s = slots[slot];
    if (s.window && s.window == selectedChild) {
        AvD3dSelectMainTarget(nullptr);  // a chain still the target would outlive its release
    }
    if (s.chain) {
        s.chain->Release();
    }
    s = ChildSlot();
}

int AvD3dSelectMainTarget(HWND)
{
    IDirect3DSurface9 *surface = nullptr;
    IDirect3DDevice9 *dev = avD3dDevice.d3dDev;
    if (!dev || FAILED(dev->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface))) {
        return KWERR;
    }
    selectedChild = nullptr;
    return Target(surface);
}

int AvD3dSelectChildTarget(HWND, int slot)
{
    IDirect3DSurface9 *surface = nullptr;
    if (slot < 0 || slot >= AVD3D_CHILD_SLOTS || !slots[slot].chain ||
        FAILED(slots[slot].chain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface))) {
        return KWERR;
    }
    selectedChild = slots[slot].window;
    return Target(surface);
}

void AvD3dResizeWindow(HWND window, int, int)
{
    if (window && window == avD3dDevice.window) {
        avD3dDevice.Reset(window);
    }
}

int AvGetTypedChar()
{
    return 0;
}

void AvD3dReleaseChildChains()
{
    // A child's back buffer still set as the target would keep its chain
    // alive through the release, and a reset would then fail.
    AvD3dSelectMainTarget(nullptr);
    for (ChildSlot &s : slots) {
        if (s.chain) {
            s.chain->Release();
            s.chain = nullptr;
        }
    }
}

// A child window that has gone away in the meantime loses its slot.
void AvD3dRemakeChildChains()
{
    for (ChildSlot &s : slots) {
        if (s.window && !s.chain && (!IsWindow(s.window) || !MakeChain(s))) {
            s = ChildSlot();
        }
    }
}

int AvD3dPresentChild(HWND window)
{
    int shown = KWERR;
    for (ChildSlot &s : slots) {
        if (s.window == window && s.chain) {
            s.chain->Present(nullptr, nullptr, window, nullptr, 0);
            shown = KWOK;
        }
    }
    return shown;
}

namespace {

// The device may run at most one frame ahead of the picture: a shown frame
// waits until the one before it has been drawn. Without the wait a
// rasteriser slower than the frames falls behind without bound; the screen
// then shows ever older frames, and every call that must wait for the
// drawing (a console frame, the end of a demonstration) waits for all of
// them.
IDirect3DQuery9 *frameDrawn[2] = {nullptr, nullptr};
int frameQuery = 0;

void WaitForFrameBefore(IDirect3DDevice9 *dev)
{
    IDirect3DQuery9 *&issued = frameDrawn[frameQuery];
    if (!issued && FAILED(dev->CreateQuery(D3DQUERYTYPE_EVENT, &issued))) {
        issued = nullptr;
    }
    if (issued) {
        issued->Issue(D3DISSUE_END);
    }
    frameQuery = 1 - frameQuery;
    IDirect3DQuery9 *before = frameDrawn[frameQuery];
    if (before) {
        // S_FALSE while the drawing goes on; a lost device ends the wait.
        while (before->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) {
            Sleep(1);
        }
    }
}

}  // namespace

void AvD3dReleaseFrameQueries()
{
    for (IDirect3DQuery9 *&q : frameDrawn) {
        if (q) {
            q->Release();
            q = nullptr;
        }
    }
}

void AvD3dShowFrame(HWND window)
{
    IDirect3DDevice9 *dev = avD3dDevice.d3dDev;
    if (!window || !dev) {
        return;
    }
    avD3dDevice.line2D.Flush(KWD3D_LINELIST);
    dev->EndScene();
    // A lost device shows in Present's result; CheckDevice resets it before
    // the next frame is begun.
    if (window == avD3dDevice.window) {
        dev->Present(nullptr, nullptr, nullptr, nullptr);
    } else {
        AvD3dPresentChild(window);
    }
    WaitForFrameBefore(dev);
}

void AvD3dFrameDrawing::ShowFrame()
{
    AvD3dShowFrame(selectedChild ? selectedChild : avD3dDevice.window);
}
