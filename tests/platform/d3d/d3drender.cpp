/*
 * Keeps one window for the tests, starts and ends the engine's device on it, and turns what was
 * drawn into a picture whose pixels can be checked. A grab finishes the scene, copies the render
 * target into system memory, strips the pixels to plain colours and writes a bitmap beside
 * returning them. The window handle is shared state: it is set by opening and cleared by closing.
 */
#include "tests/platform/d3d/d3drender.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include "geometry/image/kwbitmap.h"
#include "platform/d3d/kwd3ddevice.h"

namespace {

HWND window = nullptr;

LRESULT CALLBACK Procedure(HWND w, UINT message, WPARAM wp, LPARAM lp)
{
    return DefWindowProcA(w, message, wp, lp);
}

std::string PictureFolder()
{
    std::string folder = std::string("Z:") + AERO_BINARY_DIR + "/testresults/render";
    // CreateDirectoryA makes one level at a time, so the parent comes first. A folder that already
    // exists only makes the call fail, which is ignored.
    CreateDirectoryA((std::string("Z:") + AERO_BINARY_DIR + "/testresults").c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void Save(const D3dPicture &p, const char *name)
{
    KwRgbaBitmap b;
    if (b.Create(p.width, p.height) != 1) {
        return;
    }
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            uint32_t c = p.At(x, y);
            // Bitmap row 0 is the bottom one, so the rows are turned over: in a picture 256 high,
            // row 0 goes to row 255.
            b.SetRGBA(x, p.height - 1 - y, (c >> 16) & 255, (c >> 8) & 255, c & 255, 255);
        }
    }
    b.SaveBmp((PictureFolder() + "/" + name + ".bmp").c_str());
}

}  // namespace

HWND D3dRenderWindow::Open()
{
    if (window) {
        return window;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = Procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "AeroRenderTest";
    RegisterClassA(&wc);
    RECT r = {0, 0, SIZE, SIZE};
    // Grows the rectangle by the frame and title bar so that the drawable area stays SIZE by SIZE;
    // left and top may turn negative, hence the differences below.
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    window = CreateWindowA("AeroRenderTest", "render", WS_OVERLAPPEDWINDOW, 0, 0, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    if (window) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    return window;
}

void D3dRenderWindow::Close()
{
    if (window) {
        DestroyWindow(window);
        window = nullptr;
    }
}

bool D3dPicture::Near(int x, int y, uint32_t rgb, int tolerance) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return false;
    }
    uint32_t c = At(x, y);
    // Shifts 0, 8 and 16 compare blue, green and red in turn. With tolerance 24, a red of 232
    // passes for 255 and 230 does not.
    for (int shift = 0; shift <= 16; shift += 8) {
        if (abs((int)((c >> shift) & 255) - (int)((rgb >> shift) & 255)) > tolerance) {
            return false;
        }
    }
    return true;
}

bool D3dPicture::NearAround(int x, int y, int radius, uint32_t rgb) const
{
    for (int dy = -radius; dy <= radius; dy++) {
        for (int dx = -radius; dx <= radius; dx++) {
            if (Near(x + dx, y + dy, rgb)) {
                return true;
            }
        }
    }
    return false;
}

D3dPicture D3dGrab(const char *name)
{
    D3dPicture p;
    IDirect3DDevice9 *dev = kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
    if (!dev) {
        return p;
    }
    // Lines still queued must be drawn before the scene ends, or they would be absent from the
    // picture.
    avD3dDevice.line2D.Flush(KWD3D_LINELIST);
    dev->EndScene();
    IDirect3DSurface9 *target = nullptr, *copy = nullptr;
    D3DSURFACE_DESC desc;
    if (FAILED(dev->GetRenderTarget(0, &target))) {
        return p;
    }
    target->GetDesc(&desc);
    D3DLOCKED_RECT locked;
    // The copy loop reads four bytes a pixel; with another format the picture stays 0 by 0 and
    // Near answers false.
    bool fourBytes = desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8;
    if (fourBytes &&
        SUCCEEDED(dev->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                   nullptr)) &&
        SUCCEEDED(dev->GetRenderTargetData(target, copy)) &&
        SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        p.width = (int)desc.Width;
        p.height = (int)desc.Height;
        p.pixels.resize((size_t)p.width * p.height);
        for (int y = 0; y < p.height; y++) {
            // Rows are Pitch bytes apart, which can be more than width times four.
            const uint32_t *row = (const uint32_t *)((const char *)locked.pBits + (size_t)y * locked.Pitch);
            for (int x = 0; x < p.width; x++) {
                p.pixels[(size_t)y * p.width + x] = row[x] & 0xFFFFFF;
            }
        }
        copy->UnlockRect();
        Save(p, name);
    }
    // The copy can exist even when a later step failed, so it is released outside the success
    // branch.
    if (copy) {
        copy->Release();
    }
    target->Release();
    return p;
}

void D3dRenderWindow::StartDevice()
{
    ASSERT_NE(nullptr, Open());
    ASSERT_EQ(1, AvStartDirect3D(Open()));
}

void D3dRenderWindow::EndDevice()
{
    AvEndDirect3D();
    Close();
}
