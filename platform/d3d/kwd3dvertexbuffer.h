#ifndef KWD3DVERTEXBUFFER_H
#define KWD3DVERTEXBUFFER_H

// Vertex-buffer wrappers of the six vertex formats: a write-only dynamic
// buffer in the default pool, filled one vertex at a time (drawing itself
// when full) or copied whole, and drawn with one call. Every draw is counted
// in the device's draw counter.

#include <d3d9.h>
#include <stdint.h>

#include "platform/kwd3dprimitive.h"

class KwD3dDevice;

// Colours are ARGB words; each part is masked to 8 bits.
inline uint32_t KwD3dColor(int r, int g, int b, int a)
{
    return ((uint32_t)(a & 255) << 24) | ((uint32_t)(r & 255) << 16) | ((uint32_t)(g & 255) << 8) |
           (uint32_t)(b & 255);
}

struct KwD3dXyzVertex
{
    float x, y, z;
};
struct KwD3dXyzColVertex
{
    float x, y, z;
    uint32_t color;
};
struct KwD3dXyzNomVertex
{
    float x, y, z, nx, ny, nz;
};
struct KwD3dXyzNomColVertex
{
    float x, y, z, nx, ny, nz;
    uint32_t color;
};
struct KwD3dXyzNomColSpcVertex
{
    float x, y, z, nx, ny, nz;
    uint32_t diffuse, specular;
};
struct KwD3dXyzColTexVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};

// Hands a draw to the device, which makes the call and counts it.
int KwD3dDrawBuffer(KwD3dDevice *device, IDirect3DVertexBuffer9 *buffer, unsigned stride, DWORD fvf, int type,
                    int used);
// Creates a write-only dynamic default-pool buffer; reports a failure.
IDirect3DVertexBuffer9 *KwD3dCreateVertexBuffer(KwD3dDevice *device, unsigned bytes, DWORD fvf);
void KwD3dReleaseVertexBuffer(IDirect3DVertexBuffer9 *buffer, void *locked);

template <class Vertex, DWORD Fvf>
class KwD3dVertexBuffer
{
public:
    KwD3dVertexBuffer() = default;
    KwD3dVertexBuffer(const KwD3dVertexBuffer &) = delete;
    KwD3dVertexBuffer &operator=(const KwD3dVertexBuffer &) = delete;
    ~KwD3dVertexBuffer()
    {
        Release();
    }

    // KWOK with a buffer of the capacity (none for 0); KWERR, reported and
    // with capacity 0, when the device refuses it.
    int Create(KwD3dDevice *device, int capacity)
    {
        Release();
        this->device = device;
        if (capacity <= 0) {
            return 1;
        }
        buffer = KwD3dCreateVertexBuffer(device, (unsigned)capacity * sizeof(Vertex), Fvf);
        if (!buffer) {
            return 0;
        }
        this->capacity = capacity;
        used = 0;
        return 1;
    }
    void Lock()
    {
        if (capacity >= 1 && buffer && !locked) {
            void *p = nullptr;
            if (SUCCEEDED(buffer->Lock(0, 0, &p, D3DLOCK_DISCARD))) {
                locked = (Vertex *)p;
                used = 0;
            }
        }
    }
    void Unlock()
    {
        if (capacity > 0 && buffer && locked) {
            buffer->Unlock();
            locked = nullptr;
        }
    }
    void AddVertex(int type, const Vertex &v)
    {
        if (!buffer) {
            return;
        }
        Lock();
        // The write goes into memory the device lends, where an overrun
        // would corrupt the system's side rather than the program's.
        if (!locked || used >= capacity) {
            return;
        }
        locked[used++] = v;
        if (used >= capacity) {
            Unlock();
            Draw(type);
            used = 0;
        }
    }
    // Writes a vertex of the locked array without counting it; the caller
    // keeps the index below the capacity.
    void SetVertex(int index, const Vertex &v)
    {
        if (locked && index >= 0 && index < capacity) {
            locked[index] = v;
        }
    }
    void Flush(int type)
    {
        if (capacity > 0 && buffer && used > 0) {
            Unlock();
            Draw(type);
            used = 0;
        }
    }
    void Draw(int type)
    {
        if (capacity > 0 && buffer && used > 0) {
            KwD3dDrawBuffer(device, buffer, sizeof(Vertex), Fvf, type, used);
        }
    }
    void Release()
    {
        if (buffer) {
            KwD3dReleaseVertexBuffer(buffer, locked);
        }
        buffer = nullptr;
        locked = nullptr;
        capacity = 0;
        used = 0;
    }
    int Capacity() const
    {
        return capacity;
    }
    int Used() const
    {
        return used;
    }
    void SetUsed(int n)
    {
        used = n < 0 ? 0 : (n > capacity ? capacity : n);
    }

private:
    int capacity = 0;
    int used = 0;
    IDirect3DVertexBuffer9 *buffer = nullptr;
    Vertex *locked = nullptr;
    KwD3dDevice *device = nullptr;
};

typedef KwD3dVertexBuffer<KwD3dXyzVertex, D3DFVF_XYZ> KwD3dXyzBuffer;
typedef KwD3dVertexBuffer<KwD3dXyzColVertex, D3DFVF_XYZ | D3DFVF_DIFFUSE> KwD3dXyzColBuffer;
typedef KwD3dVertexBuffer<KwD3dXyzNomVertex, D3DFVF_XYZ | D3DFVF_NORMAL> KwD3dXyzNomBuffer;
typedef KwD3dVertexBuffer<KwD3dXyzNomColVertex, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE>
    KwD3dXyzNomColBuffer;
typedef KwD3dVertexBuffer<KwD3dXyzNomColSpcVertex,
                          D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR>
    KwD3dXyzNomColSpcBuffer;
typedef KwD3dVertexBuffer<KwD3dXyzColTexVertex, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1> KwD3dXyzColTexBuffer;

#endif
