// A picture drawn over the drawing area through a sprite.

#include "geometry/image/kwbitmap.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"

namespace {

// A system-memory texture of one level, filled top row first from the
// bitmap, whose row 0 is the bottom.
IDirect3DTexture9 *Upload(IDirect3DDevice9 *dev, const KwRgbaBitmap &bitmap)
{
    // The caller has already refused empty sizes. A null return means nothing is left to release;
    // otherwise the caller owns the texture.
    const int w = bitmap.Width(), h = bitmap.Height();
    IDirect3DTexture9 *texture = nullptr;
    if (FAILED(D3DXCreateTexture(dev, (UINT)w, (UINT)h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &texture))) {
        return nullptr;
    }
    D3DLOCKED_RECT locked;
    RECT all = {0, 0, w, h};
    // Not a dynamic texture: no discard flag.
    if (FAILED(texture->LockRect(0, &locked, &all, 0))) {
        texture->Release();
        return nullptr;
    }
    for (int i = 0; i < h; i++) {
        // With h = 4, texture row 0 takes bitmap row 3 and texture row 3 takes bitmap row 0.
        const unsigned char *src = bitmap.GetRow(h - 1 - i);
        // Rows are stepped by the locked pitch, which may be larger than 4 * w.
        unsigned char *dst = (unsigned char *)locked.pBits + (size_t)i * (size_t)locked.Pitch;
        for (int x = 0; x < w; x++) {
            // A8R8G8B8 lies in memory as blue, green, red, alpha, so source bytes 0 and 2 change
            // places.
            dst[4 * x + 0] = src[4 * x + 2];
            dst[4 * x + 1] = src[4 * x + 1];
            dst[4 * x + 2] = src[4 * x + 0];
            dst[4 * x + 3] = src[4 * x + 3];
        }
    }
    texture->UnlockRect(0);
    return texture;
}

void DrawSprites(ID3DXSprite *sprite, IDirect3DTexture9 *texture, int w, int h, int tile)
{
    int areaW, areaH;
    AvGetDrawingAreaSize(areaW, areaH);
    RECT source = {0, 0, w, h};
    // The first copy is drawn whatever the area's size, and without tile it is the only one.
    // Tiling a 300 wide picture over 800 gives x = 0, 300 and 600, the last running past the edge.
    for (int x = 0; x == 0 || (tile && x < areaW); x += w) {
        for (int y = 0; y == 0 || (tile && y < areaH); y += h) {
            D3DXVECTOR3 at((float)x, (float)y, 0.0f);
            sprite->Draw(texture, &source, nullptr, &at, D3DCOLOR_ARGB(255, 255, 255, 255));
        }
    }
}

}  // namespace

void AvDrawBitmap(const KwRgbaBitmap &bitmap, int tile)
{
    IDirect3DDevice9 *dev = kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
    const int w = bitmap.Width(), h = bitmap.Height();
    // A zero width or height must stop here: the tiling loops step by these values and would never
    // end.
    if (!dev || w <= 0 || h <= 0) {
        return;
    }
    // The system-memory copy can be locked and filled, and UpdateTexture then moves it into the
    // default-pool texture that is drawn. The pointers start null and the chain stops at its first
    // failure, so the releases below free just what was made.
    IDirect3DTexture9 *staged = Upload(dev, bitmap), *texture = nullptr;
    ID3DXSprite *sprite = nullptr;
    if (staged && SUCCEEDED(D3DXCreateTexture(dev, (UINT)w, (UINT)h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                              &texture)) &&
        SUCCEEDED(D3DXCreateSprite(dev, &sprite)) && SUCCEEDED(dev->UpdateTexture(staged, texture)) &&
        SUCCEEDED(sprite->Begin(D3DXSPRITE_ALPHABLEND))) {
        DrawSprites(sprite, texture, w, h, tile);
        sprite->End();
    }
    if (sprite) {
        sprite->Release();
    }
    if (texture) {
        texture->Release();
    }
    if (staged) {
        staged->Release();
    }
}
