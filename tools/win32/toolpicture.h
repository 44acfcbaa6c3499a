#ifndef TOOLPICTURE_H
#define TOOLPICTURE_H

// What the picture tools share: the frame drawn into the back buffer and
// copied to system memory, read pixel by pixel, and where a world point
// lands in it; a contact sheet of frames, small and in order; and the
// tools' start (output folder, world, window and device).

#include <windows.h>

#include <d3dx9.h>
#include <stdint.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "autopilot/avautopilots.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/matrixtool.h"
#include "tools/win32/toolwindow.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"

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
    void Rgb(int x, int y, int &r, int &g, int &b) const
    {
        const uint32_t c = pixels[(size_t)y * width + x];
        r = (int)((c >> 16) & 255);
        g = (int)((c >> 8) & 255);
        b = (int)(c & 255);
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

// The frame of the requested view drawn (not shown) and read back, then
// shown.
inline int AvDrawPicture(AvSimulation &sim, Picture &p, double dt)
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

// The pixels around the point whose brightness differs by more than the
// amount between the two pictures.
inline int AvChangedAround(const Picture &with, const Picture &without, int x, int y, int amount = 30)
{
    int n = 0;
    for (int j = y - 3; j <= y + 3; ++j) {
        for (int i = x - 3; i <= x + 3; ++i) {
            if (i >= 0 && j >= 0 && i < with.width && j < with.height &&
                abs(with.Brightness(i, j) - without.Brightness(i, j)) > amount) {
                ++n;
            }
        }
    }
    return n;
}

// 1 when an airplane flying (more than 5 m above the ground) is drawn in
// view: the same frame drawn again (by draw, into a picture) with every
// airplane left out (dead airplanes are not drawn) differs around it.
template <class Draw>
int AvShowsFlyingAirplane(AvSimulation &sim, const Picture &with, Draw draw)
{
    std::vector<AvAirplane *> all;
    std::vector<int> states, causes;
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        all.push_back(a);
        states.push_back(a->GetProperty().GetAirplaneState());
        causes.push_back(a->GetProperty().GetStateCause());
        a->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    }
    Picture without;
    const int drawn = draw(without);
    int seen = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->GetProperty().SetAirplaneState(states[i], causes[i]);
        const KwVec3 &pos = all[i]->GetPosition();
        int x, y;
        const int flying = pos.y() - sim.GetFieldElevation(pos.x(), pos.z()) > 5.0;
        if (drawn && flying && Project(x, y, sim, pos) && x >= 0 && y >= 0 && x < with.width && y < with.height &&
            AvChangedAround(with, without, x, y) >= 3) {
            seen = 1;
        }
    }
    return seen;
}

// A contact sheet holds this many frames, this small, this many a row.
enum { AVSHEET_MAX_SHOTS = 24, AVSHEET_THUMB_WIDTH = 200, AVSHEET_THUMB_HEIGHT = 150, AVSHEET_COLUMNS = 4 };

struct AvPictureSheet
{
    IDirect3DSurface9 *surface = nullptr;
    int shots = 0;

    ~AvPictureSheet()
    {
        if (surface != nullptr) {
            surface->Release();
        }
    }
    int Add(const Picture &p)
    {
        if (surface == nullptr) {
            const int rows = (AVSHEET_MAX_SHOTS + AVSHEET_COLUMNS - 1) / AVSHEET_COLUMNS;
            if (FAILED(avD3dDevice.d3dDev->CreateOffscreenPlainSurface(AVSHEET_COLUMNS * AVSHEET_THUMB_WIDTH,
                                                                      rows * AVSHEET_THUMB_HEIGHT, D3DFMT_X8R8G8B8,
                                                                      D3DPOOL_SCRATCH, &surface, nullptr))) {
                return 0;
            }
        }
        const RECT place = {(shots % AVSHEET_COLUMNS) * AVSHEET_THUMB_WIDTH, (shots / AVSHEET_COLUMNS) * AVSHEET_THUMB_HEIGHT,
                            (shots % AVSHEET_COLUMNS + 1) * AVSHEET_THUMB_WIDTH, (shots / AVSHEET_COLUMNS + 1) * AVSHEET_THUMB_HEIGHT};
        ++shots;
        return SUCCEEDED(D3DXLoadSurfaceFromSurface(surface, nullptr, &place, p.surface, nullptr, nullptr,
                                                    D3DX_FILTER_TRIANGLE, 0));
    }
    int Save(const std::string &path) const
    {
        if (surface == nullptr) {
            return 0;
        }
        const RECT used = {0, 0, AVSHEET_COLUMNS * AVSHEET_THUMB_WIDTH,
                           ((shots + AVSHEET_COLUMNS - 1) / AVSHEET_COLUMNS) * AVSHEET_THUMB_HEIGHT};
        return SUCCEEDED(D3DXSaveSurfaceToFileA(path.c_str(), D3DXIFF_PNG, surface, nullptr, &used));
    }
};

// The start of a picture tool: the output folder named from where the
// program started, and made; the autopilots; the data folder's world read,
// which enters the folder first, as the device loads the field's textures
// from the current folder as it starts; then the window and the device.
// 0 with a message under the tool's name.
inline int AvStartPictureTool(AvWorld &world, const char *tool, const char *dataFolder, const char *outFolder,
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

#endif
