#ifndef AVSLOTLIST_H
#define AVSLOTLIST_H

// The free and used lists of the fixed pools (weapons, explosions): slots
// linked through their own prev and next members, so that taking and
// freeing a slot is constant-time and allocates nothing.

// Unlinks the slot from the list of fromHead and puts it at the front of the
// list of toHead.
template <class T>
void AvMoveSlotToFront(T *slot, T *&fromHead, T *&toHead)
{
    (slot->prev != nullptr ? slot->prev->next : fromHead) = slot->next;
    if (slot->next != nullptr) {
        slot->next->prev = slot->prev;
    }
    slot->prev = nullptr;
    slot->next = toHead;
    if (toHead != nullptr) {
        toHead->prev = slot;
    }
    toHead = slot;
}

// Links all n slots into one list in index order and makes it the free list.
template <class T>
void AvLinkSlots(T *slots, int n, T *&freeHead)
{
    for (int i = 0; i < n; ++i) {
        slots[i].prev = i > 0 ? &slots[i - 1] : nullptr;
        slots[i].next = i + 1 < n ? &slots[i + 1] : nullptr;
    }
    freeHead = &slots[0];
}

#endif
