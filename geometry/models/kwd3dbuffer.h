#ifndef KWD3DBUFFER_H
#define KWD3DBUFFER_H

// KwD3dBufferHandle: the record through which a drawable object (a shell
// visual, a cloud) holds the vertex buffers that the rendering layer builds
// for it on its first draw.
//
// Contract:
// - The object creates its handles with itself and deletes them with itself;
//   the buffer set behind a handle belongs to the device, which lends it to
//   exactly one handle. Handle and set point at each other or neither does.
// - A new handle has no device, no set and failed 0. The set stays null until
//   the rendering layer builds it at the next draw, and is null again after
//   a release (a geometry change, a device reset, the object's end).
// - failed 1 means that building the set failed once: the object is drawn
//   without buffers from then on, also after later device resets.
//
// The device and the set are the rendering layer's types; this header only
// names them, so platform-free code can hold handles without Direct3D.

class KwD3dDevice;
class KwD3dBufferSet;

class KwD3dBufferHandle
{
public:
    KwD3dBufferHandle() : failed(0), device(nullptr), set(nullptr)
    {
    }

    int failed;           // 1: building the set failed once
    KwD3dDevice *device;  // the device that owns the set; null when none
    KwD3dBufferSet *set;  // the object's buffers; null when none
};

#endif
