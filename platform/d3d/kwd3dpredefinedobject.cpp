/*
 * Builds fixed shapes out of vertex buffers that are filled once and then drawn repeatedly. Each
 * Set call goes through Fill, which creates and loads the buffer, and then through Filled, which
 * records the primitive type. An object chains its primitives in a singly linked list with a tail
 * pointer, owns them, and draws them from the head.
 */
#include "platform/d3d/kwd3dpredefinedobject.h"

#include <new>

#include "core/kwlog.h"
#include "core/kwresult.h"

namespace {

// Takes the pointer by reference so that the new buffer lands in the primitive's own field, where
// the destructor frees it even after a failed Create.
template <class Buffer, class Vertex>
int Fill(Buffer *&buffer, const char *name, KwD3dDevice *device, int count, const Vertex *vertices)
{
    if (buffer) {
        KwLog(KWLOG_ERROR, "KwD3dPredefinedObjectPrimitive: %s is already used.\n", name);
        return KWERR;
    }
    if (count < 1 || !vertices) {
        KwLog(KWLOG_ERROR, "KwD3dPredefinedObjectPrimitive: no vertices for %s.\n", name);
        return KWERR;
    }
    buffer = new (std::nothrow) Buffer();
    if (!buffer || !buffer->Create(device, count)) {
        return KWERR;
    }
    buffer->Lock();
    for (int i = 0; i < count; i++) {
        buffer->SetVertex(i, vertices[i]);
    }
    buffer->SetUsed(count);
    buffer->Unlock();
    return KWOK;
}

}  // namespace

int KwD3dPredefinedObjectPrimitive::Filled(int result, int t)
{
    // A primitive has one type for all its formats, so the last successful fill decides how every
    // buffer in it is drawn.
    type = result ? t : type;
    return result;
}

KwD3dPredefinedObjectPrimitive::~KwD3dPredefinedObjectPrimitive()
{
    delete xyzBuf;
    delete xyzColBuf;
    delete xyzNomBuf;
    delete xyzNomColBuf;
}

int KwD3dPredefinedObjectPrimitive::SetXyz(KwD3dDevice *device, int t, int count, const KwD3dXyzVertex *v)
{
    return Filled(Fill(xyzBuf, "xyzBuf", device, count, v), t);
}

int KwD3dPredefinedObjectPrimitive::SetXyzCol(KwD3dDevice *device, int t, int count, const KwD3dXyzColVertex *v)
{
    return Filled(Fill(xyzColBuf, "xyzColBuf", device, count, v), t);
}

int KwD3dPredefinedObjectPrimitive::SetXyzNom(KwD3dDevice *device, int t, int count, const KwD3dXyzNomVertex *v)
{
    return Filled(Fill(xyzNomBuf, "xyzNomBuf", device, count, v), t);
}

int KwD3dPredefinedObjectPrimitive::SetXyzNomCol(KwD3dDevice *device, int t, int count,
                                                 const KwD3dXyzNomColVertex *v)
{
    return Filled(Fill(xyzNomColBuf, "xyzNomColBuf", device, count, v), t);
}

void KwD3dPredefinedObjectPrimitive::Draw()
{
    if (xyzBuf) {
        xyzBuf->Draw(type);
    }
    if (xyzColBuf) {
        xyzColBuf->Draw(type);
    }
    if (xyzNomBuf) {
        xyzNomBuf->Draw(type);
    }
    if (xyzNomColBuf) {
        xyzNomColBuf->Draw(type);
    }
}

KwD3dPredefinedObjectPrimitive *KwD3dPredefinedObject::AddPrimitive()
{
    KwD3dPredefinedObjectPrimitive *p = new (std::nothrow) KwD3dPredefinedObjectPrimitive();
    if (!p) {
        return nullptr;
    }
    (tail ? tail->next : head) = p;
    tail = p;
    return p;
}

void KwD3dPredefinedObject::Draw()
{
    for (KwD3dPredefinedObjectPrimitive *p = head; p; p = p->next) {
        p->Draw();
    }
}

void KwD3dPredefinedObject::Clear()
{
    while (head) {
        // Read before the delete, as the link lives in the primitive being freed.
        KwD3dPredefinedObjectPrimitive *next = head->next;
        delete head;
        head = next;
    }
    // Without this the next AddPrimitive would write through a deleted primitive and leave head
    // null.
    tail = nullptr;
}
