#ifndef KWD3DPREDEFINEDOBJECT_H
#define KWD3DPREDEFINEDOBJECT_H

// A shape made once from fixed vertices (a stroke-font glyph, an
// indicator) and drawn as it is: a list of primitives, each with its
// primitive type and up to one vertex buffer of each format, drawn in list
// order and, within a primitive, in the order xyz, xyzCol, xyzNom, xyzNomCol.
//
// The buffers live in the device's default pool: whoever owns the object
// deletes it before the device is reset or ended and builds it again after.
// Drawing changes no render state.

#include "platform/d3d/kwd3dvertexbuffer.h"

class KwD3dPredefinedObjectPrimitive
{
public:
    KwD3dPredefinedObjectPrimitive() = default;
    KwD3dPredefinedObjectPrimitive(const KwD3dPredefinedObjectPrimitive &) = delete;
    KwD3dPredefinedObjectPrimitive &operator=(const KwD3dPredefinedObjectPrimitive &) = delete;
    ~KwD3dPredefinedObjectPrimitive();

    // Fill one format's buffer with the vertices and set the type. KWOK;
    // KWERR, with a message and nothing changed, when that buffer is already
    // filled, the count is below 1 or the vertices are null; KWERR, with an
    // empty buffer that draws nothing, when the device refuses it.
    int SetXyz(KwD3dDevice *device, int type, int count, const KwD3dXyzVertex *vertices);
    int SetXyzCol(KwD3dDevice *device, int type, int count, const KwD3dXyzColVertex *vertices);
    int SetXyzNom(KwD3dDevice *device, int type, int count, const KwD3dXyzNomVertex *vertices);
    int SetXyzNomCol(KwD3dDevice *device, int type, int count, const KwD3dXyzNomColVertex *vertices);
    void Draw();

    KwD3dPredefinedObjectPrimitive *next = nullptr;
    int type = 0;
    KwD3dXyzBuffer *xyzBuf = nullptr;
    KwD3dXyzColBuffer *xyzColBuf = nullptr;
    KwD3dXyzNomBuffer *xyzNomBuf = nullptr;
    KwD3dXyzNomColBuffer *xyzNomColBuf = nullptr;

private:
    int Filled(int result, int t);  // the type follows a filled buffer
};

class KwD3dPredefinedObject
{
public:
    explicit KwD3dPredefinedObject(KwD3dDevice *device = nullptr) : device(device)
    {
    }
    KwD3dPredefinedObject(const KwD3dPredefinedObject &) = delete;
    KwD3dPredefinedObject &operator=(const KwD3dPredefinedObject &) = delete;
    ~KwD3dPredefinedObject()
    {
        Clear();
    }

    // A new empty primitive at the end of the list; null without memory.
    KwD3dPredefinedObjectPrimitive *AddPrimitive();
    void Draw();
    void Clear();  // deletes every primitive
    KwD3dDevice *Device() const
    {
        return device;
    }

private:
    KwD3dDevice *device;
    KwD3dPredefinedObjectPrimitive *head = nullptr, *tail = nullptr;
};

#endif
