#ifndef TOOLPICTURE_H
#define TOOLPICTURE_H

// What the picture tools share: a frame drawn through the simulation's own
// frame drawing and read back from the device, the place a world point
// takes in it, and a contact sheet of frames, small and in order.

#include <windows.h>

#include <d3dx9.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "autopilot/avautopilots.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "simulation/avsimulation.h"
#include "simulation/avworld.h"
#include "tools/matrixtool.h"
#include "tools/win32/toolwindow.h"

namespace toolpicture {

const int kMaxShots = 24;  // on one sheet
const int kThumbWidth = 200, kThumbHeight = 150, kSheetColumns = 4;

// The frame drawn into the back buffer, copied to system memory.
struct Picture
{
    IDirect3DSurface9 *surface = nullptr;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    ~Picture()
    {
        if (surface != nullptr) {
            surface->Release();
        }
    }
    int Brightness(int x, int y) const
    {
        const uint32_t c = pixels[(size_t)y * width + x];
        return (int)((c >> 16) & 255) + (int)((c >> 8) & 255) + (int)(c & 255);
    }
};

inline int Grab(Picture &p)
{
    IDirect3DDevice9 *dev = avD3dDevice.d3dDev;
    avD3dDevice.FlushAll(KWD3D_TRIANGLELIST);
    dev->EndScene();
    IDirect3DSurface9 *target = nullptr;
    D3DSURFACE_DESC desc;
    if (FAILED(dev->GetRenderTarget(0, &target))) {
        return 0;
    }
    target->GetDesc(&desc);
    D3DLOCKED_RECT locked;
    int ok = (desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8) &&
             SUCCEEDED(dev->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                        &p.surface, nullptr)) &&
             SUCCEEDED(dev->GetRenderTargetData(target, p.surface)) &&
             SUCCEEDED(p.surface->LockRect(&locked, nullptr, D3DLOCK_READONLY));
    target->Release();
    if (!ok) {
        return 0;
    }
    p.width = (int)desc.Width;
    p.height = (int)desc.Height;
    p.pixels.resize((size_t)p.width * p.height);
    for (int y = 0; y < p.height; ++y) {
        const uint32_t *row = (const uint32_t *)((const char *)locked.pBits + (size_t)y * locked.Pitch);
        for (int x = 0; x < p.width; ++x) {
            p.pixels[(size_t)y * p.width + x] = row[x] & 0xFFFFFF;
        }
    }
    p.surface->UnlockRect();
    return 1;
}

inline int Draw(AvSimulation &sim, Picture &p, double dt)
{
    sim.GetScene().DrawFrameScene(&dt, 1, 0, sim.GetCamera().GetRequestedViewMode());
    const int ok = Grab(p);
    AvShowFrame();
    return ok;
}

// Where a world point lands in the picture; 0 behind the camera.
inline int Project(int &x, int &y, AvSimulation &sim, const KwVec3 &world)
{
    AvProjection p;
    sim.GetProjection(p);
    KwVec3 e;
    sim.GetScene().GetViewMatrix().Transform(e, world, 1.0);
    if (e.z() <= 1.0) {
        return 0;
    }
    x = p.cx + (int)(p.magnification * e.x() / e.z());
    y = p.cy - (int)(p.magnification * e.y() / e.z());
    return 1;
}

struct Sheet
{
    IDirect3DSurface9 *surface = nullptr;
    int shots = 0;

    ~Sheet()
    {
        if (surface != nullptr) {
            surface->Release();
        }
    }
    int Add(const Picture &p)
    {
        if (surface == nullptr) {
            const int rows = (kMaxShots + kSheetColumns - 1) / kSheetColumns;
            if (FAILED(avD3dDevice.d3dDev->CreateOffscreenPlainSurface(kSheetColumns * kThumbWidth,
                                                                      rows * kThumbHeight, D3DFMT_X8R8G8B8,
                                                                      D3DPOOL_SCRATCH, &surface, nullptr))) {
                return 0;
            }
        }
        const RECT place = {(shots % kSheetColumns) * kThumbWidth, (shots / kSheetColumns) * kThumbHeight,
                            (shots % kSheetColumns + 1) * kThumbWidth, (shots / kSheetColumns + 1) * kThumbHeight};
        ++shots;
        return SUCCEEDED(D3DXLoadSurfaceFromSurface(surface, nullptr, &place, p.surface, nullptr, nullptr,
                                                    D3DX_FILTER_TRIANGLE, 0));
    }
    int Save(const std::string &path) const
    {
        if (surface == nullptr) {
            return 0;
        }
        const RECT used = {0, 0, kSheetColumns * kThumbWidth,
                           ((shots + kSheetColumns - 1) / kSheetColumns) * kThumbHeight};
        return SUCCEEDED(D3DXSaveSurfaceToFileA(path.c_str(), D3DXIFF_PNG, surface, nullptr, &used));
    }
};

// The start of a picture tool: the output folder named from where the
// program started, and made; the autopilots; the data folder's world read,
// which enters the folder first, as the device loads the field's textures
// from the current folder as it starts; then the window and the device.
// 0 with a message under the tool's name.
inline int StartPictureTool(AvWorld &world, const char *tool, const char *dataFolder, const char *outFolder,
                            char (&out)[MAX_PATH], int width, int height)
{
    const DWORD length = GetFullPathNameA(outFolder, MAX_PATH, out, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        fprintf(stderr, "%s: cannot name %s\n", tool, outFolder);
        return 0;
    }
    CreateDirectoryA(out, nullptr);
    AvInstallAutopilots();
    HWND window = nullptr;
    if (AvMatrixLoadWorld(world, dataFolder, tool) != 1 ||
        (window = AvOpenToolWindow((std::string("Aero") + tool).c_str(), tool, width, height)) == nullptr ||
        AvStartDirect3D(window) != 1) {
        fprintf(stderr, "%s: no world, window or device\n", tool);
        return 0;
    }
    return 1;
}

}  // namespace toolpicture

#endif
