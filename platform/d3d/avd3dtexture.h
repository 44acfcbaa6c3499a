#ifndef AVD3DTEXTURE_H
#define AVD3DTEXTURE_H

// Textures made from the library's pictures.
//
// AvD3dTextureFromBitmap: a one-level A8R8G8B8 texture of the bitmap's size
// in the given pool (one the CPU can lock: managed or system memory), top
// row first as Direct3D wants it; null when Direct3D refuses it.
// AvD3dLoadTexture: the same from a PNG file read by the library's own
// decoder, in the managed pool; null (with a message naming the file) when
// the file is missing or bad, so that callers draw without it.

#include <d3d9.h>

class KwRgbaBitmap;

IDirect3DTexture9 *AvD3dTextureFromBitmap(IDirect3DDevice9 *dev, const KwRgbaBitmap &bitmap, D3DPOOL pool);
IDirect3DTexture9 *AvD3dLoadTexture(IDirect3DDevice9 *dev, const char *fileName);

#endif
