#ifndef KWD3DBUFFERSET_H
#define KWD3DBUFFERSET_H

// Vertex buffers that a drawable object builds once and draws every frame.
// The device owns every set in a list and lends each to one handle held by
// the object; a reset or termination of the device takes them all away, and
// the owner builds its set again on its next draw unless building failed
// once (the failed flag, which a reset leaves as it is).

#include "platform/d3d/kwd3dvertexbuffer.h"

// The handle is the one the drawable objects of the geometry library hold
// (geometry/models/kwd3dbuffer.h).
#include "geometry/models/kwd3dbuffer.h"

// Gives the handle's set back to its device, when it has one.
void KwD3dReleaseHandleSet(KwD3dBufferHandle &handle);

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
