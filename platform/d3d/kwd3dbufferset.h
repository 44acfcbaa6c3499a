#ifndef KWD3DBUFFERSET_H
#define KWD3DBUFFERSET_H

// Vertex buffers that a drawable object builds once and draws every frame.
// The device owns every set in a list and lends each to one handle held by
// the object; a reset or termination of the device takes them all away, and
// the owner builds its set again on its next draw unless building failed
// once (the failed flag, which a reset leaves as it is).

#include "platform/d3d/kwd3dvertexbuffer.h"

class KwD3dBufferSet;

class KwD3dBufferHandle
{
public:
    KwD3dBufferHandle() = default;
    KwD3dBufferHandle(const KwD3dBufferHandle &) = delete;
    KwD3dBufferHandle &operator=(const KwD3dBufferHandle &) = delete;
    ~KwD3dBufferHandle()
    {
        ReleaseSet();
    }
    void ReleaseSet();  // through the device, when the handle has a set

    int failed = 0;
    KwD3dDevice *device = nullptr;
    KwD3dBufferSet *set = nullptr;
};

class KwD3dBufferSet
{
public:
    // Releases the four wrappers and detaches the set from its handle; the
    // set stays in the device's list.
    void ReleaseBuffers();

    KwD3dBufferSet *prev = nullptr, *next = nullptr;
    KwD3dBufferHandle *owner = nullptr;
    KwD3dXyzBuffer xyz;
    KwD3dXyzColBuffer xyzCol;
    KwD3dXyzNomBuffer xyzNom;
    KwD3dXyzNomColBuffer xyzNomCol;
};

#endif
