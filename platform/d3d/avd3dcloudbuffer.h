#ifndef AVD3DCLOUDBUFFER_H
#define AVD3DCLOUDBUFFER_H

// The device buffer of a cloud set: the flat clouds' triangles (unlit,
// white) or one solid cloud's (lit, seen from outside), as the world builds
// them (world/sky/avclouddraw.h), written once into a
// buffer set of the device and drawn with one call every frame after. The
// owner of the clouds keeps one per set and discards it when the set
// changes; a device reset takes the buffer away and the next draw builds it
// again. When the device refuses the buffer once, the set is drawn through
// the primitive buffers from then on.

#include "platform/d3d/kwd3dbufferset.h"

class AvDrawList;

// The solid clouds' material: white, lit by the scene's light, and glowing
// with AVD3D_CLOUD_GLOW of white of their own, so that the undersides a
// viewer below sees (lit by the ambient light alone, 0.3) are a light grey,
// as a cloud's are, not a dark one; lit tops stay white. The glow must not
// stay for what is drawn next (a model whose vertices carry no glow of
// their own takes the material's): the end sets the plain white material
// back.
const float AVD3D_CLOUD_GLOW = 0.45f;
void AvD3dSetCloudMaterial();
void AvD3dEndCloudMaterial();

class AvD3dCloudBuffer
{
public:
    AvD3dCloudBuffer() = default;
    ~AvD3dCloudBuffer()
    {
        Discard();  // a handle does not give its set back by itself
    }
    AvD3dCloudBuffer(const AvD3dCloudBuffer &) = delete;
    AvD3dCloudBuffer &operator=(const AvD3dCloudBuffer &) = delete;

    // The list is read only while the buffer is built.
    void DrawFlat(const AvDrawList &triangles);
    void DrawSolid(const AvDrawList &triangles);
    void Discard();  // the next draw builds the buffer again
    int IsBuilt() const
    {
        return handle.set != nullptr;
    }
    int HasFailed() const
    {
        return handle.failed;
    }

private:
    int Build(const AvDrawList &list, int lit);
    void DrawBuilt(int lit);

    KwD3dBufferHandle handle;
};

#endif
