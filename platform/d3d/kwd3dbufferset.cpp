/*
 * Keeps the device's doubly linked list of buffer sets in step with the handles that borrow them.
 * Creating a set first returns the one the handle held, then appends the new one at the tail.
 * Releasing unlinks the set, clears its handle and deletes it, so the handle is left without a
 * dangling pointer.
 */
#include <new>

#include "platform/d3d/kwd3ddevice.h"

void KwD3dReleaseHandleSet(KwD3dBufferHandle &handle)
{
    if (handle.device && handle.set) {
        handle.device->ReleaseBufferSet(handle.set);
    }
}

void KwD3dBufferSet::ReleaseBuffers()
{
    xyz.Release();
    xyzCol.Release();
    xyzNom.Release();
    xyzNomCol.Release();
    if (owner) {
        owner->device = nullptr;
        owner->set = nullptr;
        owner = nullptr;
    }
}

KwD3dBufferSet *KwD3dDevice::CreateBufferSet(KwD3dBufferHandle &handle)
{
    KwD3dReleaseHandleSet(handle);
    KwD3dBufferSet *set = new (std::nothrow) KwD3dBufferSet;
    if (!set) {
        handle.failed = 1;
        return nullptr;
    }
    set->owner = &handle;
    handle.set = set;
    handle.device = this;
    handle.failed = 0;
    set->prev = setTail;
    (setTail ? setTail->next : setHead) = set;
    setTail = set;
    return set;
}

void KwD3dDevice::ReleaseBufferSet(KwD3dBufferSet *set)
{
    if (!set) {
        return;
    }
    (set->prev ? set->prev->next : setHead) = set->next;
    (set->next ? set->next->prev : setTail) = set->prev;
    // Must come before the delete, since it reaches the handle through the set.
    set->ReleaseBuffers();
    delete set;
}

void KwD3dDevice::ReleaseAllBufferSets()
{
    // Each release moves setHead on, which ends the loop.
    while (setHead) {
        ReleaseBufferSet(setHead);
    }
}

int KwD3dDevice::BufferSetCount() const
{
    int n = 0;
    for (const KwD3dBufferSet *s = setHead; s; s = s->next) {
        n++;
    }
    return n;
}
