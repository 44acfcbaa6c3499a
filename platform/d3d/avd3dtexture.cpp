// Pictures copied into textures: the rows turned top first and the bytes
// into Direct3D's blue, green, red, alpha order.

#include "platform/d3d/avd3dtexture.h"

#include <d3dx9.h>

#include "core/kwlog.h"
#include "geometry/image/kwbitmap.h"

IDirect3DTexture9 *AvD3dTextureFromBitmap(IDirect3DDevice9 *dev, const KwRgbaBitmap &bitmap, D3DPOOL pool)
{
    const int w = bitmap.Width(), h = bitmap.Height();
    IDirect3DTexture9 *texture = nullptr;
    if (w <= 0 || h <= 0 ||
        FAILED(D3DXCreateTexture(dev, (UINT)w, (UINT)h, 1, 0, D3DFMT_A8R8G8B8, pool, &texture))) {
        return nullptr;
    }
    // D3DX may round the size or choose another format; the copy below
    // writes w x h four-byte texels, so anything else is refused.
    D3DSURFACE_DESC desc;
    if (FAILED(texture->GetLevelDesc(0, &desc)) || desc.Format != D3DFMT_A8R8G8B8 || desc.Width < (UINT)w ||
        desc.Height < (UINT)h) {
        texture->Release();
        return nullptr;
    }
    D3DLOCKED_RECT locked{};
    RECT all = {0, 0, w, h};
    // Not a dynamic texture: no discard flag.
    if (FAILED(texture->LockRect(0, &locked, &all, 0))) {
        texture->Release();
        return nullptr;
    }
    if (locked.pBits == nullptr || locked.Pitch < 4 * w) {
        texture->UnlockRect(0);
        texture->Release();
        return nullptr;
    }
    for (int i = 0; i < h; i++) {
        const unsigned char *src = bitmap.GetRow(h - 1 - i);
        unsigned char *dst = (unsigned char *)locked.pBits + (size_t)i * (size_t)locked.Pitch;
        for (int x = 0; x < w; x++) {
            dst[4 * x + 0] = src[4 * x + 2];
            dst[4 * x + 1] = src[4 * x + 1];
            dst[4 * x + 2] = src[4 * x + 0];
            dst[4 * x + 3] = src[4 * x + 3];
        }
    }
    texture->UnlockRect(0);
    return texture;
}

IDirect3DTexture9 *AvD3dLoadTexture(IDirect3DDevice9 *dev, const char *fileName)
{
    KwRgbaBitmap bitmap;
    if (bitmap.LoadPng(fileName) != KWOK) {
        KwLog(KWLOG_INFO, "Cannot load the texture %s; drawing without it.\n", fileName);
        return nullptr;
    }
    IDirect3DTexture9 *texture = AvD3dTextureFromBitmap(dev, bitmap, D3DPOOL_MANAGED);
    if (texture == nullptr) {
        KwLog(KWLOG_INFO, "Cannot make a %d x %d texture of %s; drawing without it.\n", bitmap.Width(),
              bitmap.Height(), fileName);
    }
    return texture;
}
