#ifndef KWLISTCONTAINER_H
#define KWLISTCONTAINER_H

// KwListContainer<T>: an owning doubly linked list of KwListItem<T> records
// whose items come from a KwListAllocator<T>, a pool that carves them out of
// blocks (KwListPreallocItem<T>) of a fixed number of items and takes them
// back for reuse.
//
// Contract:
// - Handles are item pointers. Every operation that takes one checks that the
//   item belongs to the container it is given to, reports a misuse (two lines
//   through KwVerbosePrintf) and refuses it with 0, -1 or null, changing
//   nothing. FindNext and FindPrev alone follow the links unchecked.
// - An item's element is constructed with its block and destroyed with it;
//   Create and Delete neither construct nor destroy it, so a reused item
//   carries the element state it had. Callers initialise after Create.
// - Items are handed out from the head of the allocator's free list and given
//   back at its tail (first in, first out). Several containers may share one
//   allocator; an item always returns to its own block's allocator, even
//   after a Transfer to a container with another allocator.
// - The position cache is valid below the valid cache length: Encache makes
//   it whole, Create keeps it, every removal or move lowers it to the first
//   changed position, CleanUp and Decache clear it. GetItemFromId and GetId
//   cost constant time below it and walk beyond it.
// - The cursor (RewindPointer, StepPointer) never points at an item that has
//   left the container: deleting or transferring it moves it to the next.
// - Memory goes back to the heap only through CollectGarbage or the
//   allocator's destructor. An allocator destroyed while items of its blocks
//   are in use leaves those blocks alive; each frees itself when its last
//   item is given back. Allocation failures call KwNotifyError with code 1
//   ("KwListAllocator::Create()", "KwListPreallocItem()",
//   "KwListAllocator::Encache()") and print nothing.
//
// Nothing is locked; a container and its allocator belong to one thread.

#include <inttypes.h>
#include <limits.h>
#include <stddef.h>
#include <stdint.h>

#include "core/kwerror.h"
#include "core/kwmemblock.h"
#include "core/kwprintf.h"
#include "core/kwresult.h"

template <class T>
class KwListPreallocItem;
template <class T>
class KwListAllocator;
template <class T>
class KwListContainer;

enum { KWLIST_POSITION_NOT_CACHED = INT_MAX };

// The alignment of the items of T: their natural one unless the element's
// header asks for more by specialising this, as the mesh vertex does so that
// an item starts a cache line.
template <class T>
struct KwListItemAlignment {
    enum { value = 1 };
};

// The strictest of the element's, a pointer's and the one asked for.
template <class T>
constexpr size_t KwListItemAlign()
{
    size_t natural = alignof(T) > alignof(void *) ? alignof(T) : alignof(void *);
    return (size_t)KwListItemAlignment<T>::value > natural ? (size_t)KwListItemAlignment<T>::value : natural;
}

// The owner comes first and the element right after it, so that a check of
// the owner and the first fields of the element read the same cache line;
// the links, the cached position and the block, which walks and list
// changes read, follow the element.
template <class T>
class alignas(KwListItemAlign<T>()) KwListItem
{
public:
    KwListItem()
        : owner(nullptr), element(), next(nullptr), prev(nullptr), position(KWLIST_POSITION_NOT_CACHED),
          block(nullptr)
    {
    }

    const KwListContainer<T> *GetOwner() const  // null while free
    {
        return owner;
    }

private:
    friend class KwListPreallocItem<T>;
    friend class KwListAllocator<T>;
    friend class KwListContainer<T>;

    KwListContainer<T> *owner;

public:
    T element;

private:
    KwListItem *next;
    KwListItem *prev;
    int position;  // cached position in the owner; KWLIST_POSITION_NOT_CACHED
    KwListPreallocItem<T> *block;
};

// One block of items. The items are linked in array order when it is made.
template <class T>
class KwListPreallocItem
{
public:
    KwListPreallocItem(int n, KwListAllocator<T> *owner);
    ~KwListPreallocItem()
    {
        delete[] items;
    }
    KwListPreallocItem(const KwListPreallocItem &) = delete;
    KwListPreallocItem &operator=(const KwListPreallocItem &) = delete;

private:
    friend class KwListAllocator<T>;

    KwListAllocator<T> *allocator;  // null once the allocator died first
    KwListPreallocItem *nextBlock;
    KwListPreallocItem *prevBlock;
    int used;
    int itemCount;
    KwListItem<T> *items;
};

template <class T>
class KwListAllocator
{
public:
    explicit KwListAllocator(int itemsPerBlock);  // below 1 counts as 1
    ~KwListAllocator();
    KwListAllocator(const KwListAllocator &) = delete;
    KwListAllocator &operator=(const KwListAllocator &) = delete;

    // A free item (owner, links and position are the container's to set), or
    // null when no block can be made.
    KwListItem<T> *Create();
    KWRESULT CollectGarbage();  // frees every block with no item in use
    void SelfDiagnostic() const;  // consistency report through the print statement

    // Gives an item back to the allocator of its block (or frees the block
    // of a dead allocator when this was its last item in use).
    static void GiveBack(KwListItem<T> *item);

private:
    int nUnit;
    KwListPreallocItem<T> *firstBlock;
    KwListPreallocItem<T> *lastBlock;
    KwListItem<T> *freeHead;
    KwListItem<T> *freeTail;

    KWRESULT AddBlock();
    void UnlinkBlock(KwListPreallocItem<T> *block);
    void UnlinkFree(KwListItem<T> *item);
    void PushFree(KwListItem<T> *item);
};

template <class T>
class KwListContainer
{
public:
    explicit KwListContainer(KwListAllocator<T> *allocator);  // not owned
    ~KwListContainer();
    KwListContainer(const KwListContainer &) = delete;
    KwListContainer &operator=(const KwListContainer &) = delete;

    KwListItem<T> *Create();  // a new item at the end, or null
    KWRESULT Delete(const KwListItem<T> *item);
    KWRESULT CleanUp();  // gives every item back
    int GetN() const
    {
        return count;
    }

    // Walking: the first (last) item for null, else the item's next
    // (previous). The item's owner is not tested.
    KwListItem<T> *FindNext(const KwListItem<T> *item);
    const KwListItem<T> *FindNext(const KwListItem<T> *item) const;
    KwListItem<T> *FindPrev(const KwListItem<T> *item);
    const KwListItem<T> *FindPrev(const KwListItem<T> *item) const;

    KwListItem<T> *GetItemFromId(int id);  // null (with a message) when out of range
    const KwListItem<T> *GetItemFromId(int id) const;
    int GetId(const KwListItem<T> *item) const;  // -1 (with a message) for a foreign item

    KWRESULT Encache();
    KWRESULT Decache();
    int GetValidCacheLength() const
    {
        return validCacheLength;
    }

    KWRESULT MoveItemToEnd(const KwListItem<T> *item);
    KWRESULT MoveItemBefore(const KwListItem<T> *item, const KwListItem<T> *other);
    // Moves the item to the end of the other container, element untouched.
    KWRESULT Transfer(const KwListItem<T> *item, KwListContainer *other);

    KwListItem<T> *RewindPointer();  // cursor = first item; returns the cursor
    KwListItem<T> *StepPointer();    // cursor = its next (the first for null)
    KwListItem<T> *GetPointer() const  // the cursor, null past the end
    {
        return cursor;
    }

private:
    int count;
    int validCacheLength;
    KwListItem<T> **cache;
    KwListItem<T> *first;
    KwListItem<T> *last;
    KwListAllocator<T> *allocator;
    KwListItem<T> *cursor;

    bool Owns(const KwListItem<T> *item) const
    {
        return item != nullptr && item->owner == this;
    }
    void Unlink(KwListItem<T> *item);
    void LinkAtEnd(KwListItem<T> *item);
    void LowerCacheTo(int position)
    {
        if (position < validCacheLength) {
            validCacheLength = position < 0 ? 0 : position;
        }
    }
    const KwListItem<T> *WalkTo(int id) const;
};

// ---- blocks ----------------------------------------------------------------

template <class T>
KwListPreallocItem<T>::KwListPreallocItem(int n, KwListAllocator<T> *owner)
    : allocator(owner), nextBlock(nullptr), prevBlock(nullptr), used(0), itemCount(0),
      items(KwNewArray<KwListItem<T>>(n))
{
    if (items == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwListPreallocItem()");
        return;
    }
    itemCount = n;
    for (int k = 0; k < n; ++k) {
        items[k].block = this;
        items[k].prev = k > 0 ? &items[k - 1] : nullptr;
        items[k].next = k + 1 < n ? &items[k + 1] : nullptr;
    }
}

// ---- allocator -------------------------------------------------------------

template <class T>
KwListAllocator<T>::KwListAllocator(int itemsPerBlock)
    : nUnit(itemsPerBlock < 1 ? 1 : itemsPerBlock), firstBlock(nullptr), lastBlock(nullptr),
      freeHead(nullptr), freeTail(nullptr)
{
}

template <class T>
KwListAllocator<T>::~KwListAllocator()
{
    KwListPreallocItem<T> *block = firstBlock;
    while (block != nullptr) {
        KwListPreallocItem<T> *following = block->nextBlock;
        if (block->used == 0) {
            delete block;
        } else {
            block->allocator = nullptr;
            block->nextBlock = nullptr;
            block->prevBlock = nullptr;
        }
        block = following;
    }
}

// A new block after the last one; its items become the whole free list.
template <class T>
KWRESULT KwListAllocator<T>::AddBlock()
{
    KwListPreallocItem<T> *block = new (std::nothrow) KwListPreallocItem<T>(nUnit, this);
    if (block == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwListAllocator::Create()");
        return KWERR;
    }
    if (block->items == nullptr) {  // reported by the block itself
        delete block;
        return KWERR;
    }
    block->prevBlock = lastBlock;
    if (lastBlock != nullptr) {
        lastBlock->nextBlock = block;
    } else {
        firstBlock = block;
    }
    lastBlock = block;
    freeHead = &block->items[0];
    freeTail = &block->items[block->itemCount - 1];
    return KWOK;
}

template <class T>
KwListItem<T> *KwListAllocator<T>::Create()
{
    if (freeHead == nullptr && AddBlock() != KWOK) {
        return nullptr;
    }
    KwListItem<T> *item = freeHead;
    UnlinkFree(item);
    item->block->used++;
    return item;
}

template <class T>
void KwListAllocator<T>::UnlinkFree(KwListItem<T> *item)
{
    if (item->prev != nullptr) {
        item->prev->next = item->next;
    } else {
        freeHead = item->next;
    }
    if (item->next != nullptr) {
        item->next->prev = item->prev;
    } else {
        freeTail = item->prev;
    }
    item->next = nullptr;
    item->prev = nullptr;
}

template <class T>
void KwListAllocator<T>::PushFree(KwListItem<T> *item)
{
    item->next = nullptr;
    item->prev = freeTail;
    if (freeTail != nullptr) {
        freeTail->next = item;
    } else {
        freeHead = item;
    }
    freeTail = item;
}

template <class T>
void KwListAllocator<T>::GiveBack(KwListItem<T> *item)
{
    KwListPreallocItem<T> *block = item->block;
    item->owner = nullptr;
    block->used--;
    if (block->allocator != nullptr) {
        block->allocator->PushFree(item);
        return;
    }
    item->next = nullptr;
    item->prev = nullptr;
    if (block->used == 0) {
        delete block;  // the item goes with it
    }
}

template <class T>
void KwListAllocator<T>::UnlinkBlock(KwListPreallocItem<T> *block)
{
    if (block->prevBlock != nullptr) {
        block->prevBlock->nextBlock = block->nextBlock;
    } else {
        firstBlock = block->nextBlock;
    }
    if (block->nextBlock != nullptr) {
        block->nextBlock->prevBlock = block->prevBlock;
    } else {
        lastBlock = block->prevBlock;
    }
}

template <class T>
KWRESULT KwListAllocator<T>::CollectGarbage()
{
    KwListPreallocItem<T> *block = firstBlock;
    while (block != nullptr) {
        KwListPreallocItem<T> *following = block->nextBlock;
        if (block->used == 0) {
            UnlinkBlock(block);
            for (int k = 0; k < block->itemCount; ++k) {
                UnlinkFree(&block->items[k]);
            }
            delete block;
        }
        block = following;
    }
    return KWOK;
}

template <class T>
void KwListAllocator<T>::SelfDiagnostic() const
{
    KwPrintf("KwListAllocator::SelfDiagnostic()\n");
    KwPrintf("  nUnit=%d\n", nUnit);
    int available = 0;
    for (const KwListItem<T> *seek = freeHead; seek != nullptr; seek = seek->next) {
        uintptr_t self = (uintptr_t)seek;
        uintptr_t next = (uintptr_t)seek->next;
        uintptr_t prev = (uintptr_t)seek->prev;
        if (seek->next != nullptr && seek->next->prev != seek) {
            KwPrintf("seekItem->next->prev is not pointing seekItem\n");
            KwPrintf("  seekItem=%08" PRIxPTR "\n", self);
            KwPrintf("  next=%08" PRIxPTR "\n", next);
            KwPrintf("  prev=%08" PRIxPTR "\n", prev);
        }
        if (seek->prev != nullptr && seek->prev->next != seek) {
            KwPrintf("seekItem->prev->next is not pointing seekItem\n");
            KwPrintf("  next=%08" PRIxPTR "\n", next);
            KwPrintf("  seekItem=%08" PRIxPTR "\n", self);
            KwPrintf("  prev=%08" PRIxPTR "\n", prev);
        }
        ++available;
    }
    KwPrintf("  %d available items.\n", available);
    int blocks = 0;
    int used = 0;
    for (const KwListPreallocItem<T> *b = firstBlock; b != nullptr; b = b->nextBlock) {
        ++blocks;
        used += b->used;
    }
    KwPrintf("  %d preallocations.\n", blocks);
    KwPrintf("  %d used items.\n", used);
    KwPrintf("  %d total number of items.\n", available + used);
    KwPrintf("  nPrealloc*nUnit=%d\n", blocks * nUnit);
    if (available + used != blocks * nUnit) {
        KwPrintf("  Total number of items and nPrealloc*nUnit does not match.\n");
    }
}

// ---- container -------------------------------------------------------------

template <class T>
KwListContainer<T>::KwListContainer(KwListAllocator<T> *itemPool)
    : count(0), validCacheLength(0), cache(nullptr), first(nullptr), last(nullptr),
      allocator(itemPool), cursor(nullptr)
{
}

template <class T>
KwListContainer<T>::~KwListContainer()
{
    while (first != nullptr) {
        Delete(first);
    }
    delete[] cache;
}

template <class T>
void KwListContainer<T>::LinkAtEnd(KwListItem<T> *item)
{
    item->next = nullptr;
    item->prev = last;
    if (last != nullptr) {
        last->next = item;
    } else {
        first = item;
    }
    last = item;
    item->owner = this;
    item->position = KWLIST_POSITION_NOT_CACHED;
    ++count;
}

// Takes the item out of the links (first and last fixed); the count stays.
template <class T>
void KwListContainer<T>::Unlink(KwListItem<T> *item)
{
    if (item->prev != nullptr) {
        item->prev->next = item->next;
    } else {
        first = item->next;
    }
    if (item->next != nullptr) {
        item->next->prev = item->prev;
    } else {
        last = item->prev;
    }
}

template <class T>
KwListItem<T> *KwListContainer<T>::Create()
{
    KwListItem<T> *item = allocator != nullptr ? allocator->Create() : nullptr;
    if (item != nullptr) {
        LinkAtEnd(item);
    }
    return item;
}

template <class T>
KWRESULT KwListContainer<T>::Delete(const KwListItem<T> *handle)
{
    if (handle == nullptr) {
        KwVerbosePrintf("KwListContainer::Delete\n");
        KwVerbosePrintf("  NULL pointer is given.\n");
        return KWERR;
    }
    if (!Owns(handle)) {
        KwVerbosePrintf("KwListContainer::Delete\n");
        KwVerbosePrintf("  Attempted to delete an item not belonging to the container.\n");
        return KWERR;
    }
    KwListItem<T> *item = const_cast<KwListItem<T> *>(handle);
    if (cursor == item) {
        cursor = item->next;
    }
    Unlink(item);
    LowerCacheTo(item->position);
    --count;
    KwListAllocator<T>::GiveBack(item);
    return KWOK;
}

template <class T>
KWRESULT KwListContainer<T>::CleanUp()
{
    KwListItem<T> *item = first;
    while (item != nullptr) {
        KwListItem<T> *following = item->next;
        KwListAllocator<T>::GiveBack(item);
        item = following;
    }
    count = 0;
    validCacheLength = 0;
    first = nullptr;
    last = nullptr;
    cursor = nullptr;
    delete[] cache;
    cache = nullptr;
    return KWOK;
}

template <class T>
KwListItem<T> *KwListContainer<T>::FindNext(const KwListItem<T> *item)
{
    return item == nullptr ? first : item->next;
}

template <class T>
const KwListItem<T> *KwListContainer<T>::FindNext(const KwListItem<T> *item) const
{
    return item == nullptr ? first : item->next;
}

template <class T>
KwListItem<T> *KwListContainer<T>::FindPrev(const KwListItem<T> *item)
{
    return item == nullptr ? last : item->prev;
}

template <class T>
const KwListItem<T> *KwListContainer<T>::FindPrev(const KwListItem<T> *item) const
{
    return item == nullptr ? last : item->prev;
}

// The item at id (in range), from the cache or by walking on from the last
// valid cache entry. The walk does not extend the cache.
template <class T>
const KwListItem<T> *KwListContainer<T>::WalkTo(int id) const
{
    if (id < validCacheLength) {
        return cache[id];
    }
    const KwListItem<T> *item = first;
    int position = 0;
    if (validCacheLength > 0) {
        item = cache[validCacheLength - 1]->next;
        position = validCacheLength;
    }
    for (; position < id; ++position) {
        item = item->next;
    }
    return item;
}

template <class T>
const KwListItem<T> *KwListContainer<T>::GetItemFromId(int id) const
{
    if (id < 0 || id >= count) {
        KwVerbosePrintf("KwListContainer::GetItemFromId()\n");
        KwVerbosePrintf("  Index out of range.\n");
        return nullptr;
    }
    return WalkTo(id);
}

template <class T>
KwListItem<T> *KwListContainer<T>::GetItemFromId(int id)
{
    const KwListContainer *self = this;
    return const_cast<KwListItem<T> *>(self->GetItemFromId(id));
}

template <class T>
int KwListContainer<T>::GetId(const KwListItem<T> *item) const
{
    if (!Owns(item)) {
        KwVerbosePrintf("KwListContainer::GetId()\n");
        KwVerbosePrintf("  Tried to access a list item of different list.\n");
        return -1;
    }
    if (item->position < validCacheLength) {
        return item->position;
    }
    int id = 0;
    for (const KwListItem<T> *seek = first; seek != item; seek = seek->next) {
        ++id;
    }
    return id;
}

template <class T>
KWRESULT KwListContainer<T>::Encache()
{
    if (validCacheLength >= count) {
        return KWOK;
    }
    delete[] cache;
    validCacheLength = 0;
    cache = KwNewArray<KwListItem<T> *>(count);
    if (cache == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwListAllocator::Encache()");
        return KWOK;
    }
    int k = 0;
    for (KwListItem<T> *item = first; item != nullptr; item = item->next, ++k) {
        cache[k] = item;
        item->position = k;
    }
    validCacheLength = count;
    return KWOK;
}

template <class T>
KWRESULT KwListContainer<T>::Decache()
{
    validCacheLength = 0;
    delete[] cache;
    cache = nullptr;
    return KWOK;
}

template <class T>
KWRESULT KwListContainer<T>::MoveItemToEnd(const KwListItem<T> *handle)
{
    if (!Owns(handle)) {
        KwVerbosePrintf("KwListContainer::MoveItemToEnd\n");
        KwVerbosePrintf("  Attempted to access an item that does not belong to this container.\n");
        return KWERR;
    }
    KwListItem<T> *item = const_cast<KwListItem<T> *>(handle);
    if (item == last) {
        return KWOK;
    }
    Unlink(item);
    LowerCacheTo(item->position);
    item->prev = last;
    item->next = nullptr;
    last->next = item;
    last = item;
    return KWOK;
}

template <class T>
KWRESULT KwListContainer<T>::MoveItemBefore(const KwListItem<T> *handle,
                                            const KwListItem<T> *otherHandle)
{
    if (otherHandle == nullptr) {
        return MoveItemToEnd(handle);
    }
    if (handle == otherHandle || !Owns(handle) || !Owns(otherHandle)) {
        KwVerbosePrintf("KwListContainer::MoveItemBefore\n");
        KwVerbosePrintf("  Invalid pointer.\n");
        return KWERR;
    }
    KwListItem<T> *item = const_cast<KwListItem<T> *>(handle);
    KwListItem<T> *other = const_cast<KwListItem<T> *>(otherHandle);
    Unlink(item);
    LowerCacheTo(item->position);
    if (other->position < validCacheLength) {
        LowerCacheTo(other->position - 1);
    }
    item->prev = other->prev;
    item->next = other;
    if (other->prev != nullptr) {
        other->prev->next = item;
    } else {
        first = item;
    }
    other->prev = item;
    return KWOK;
}

template <class T>
KWRESULT KwListContainer<T>::Transfer(const KwListItem<T> *handle, KwListContainer *other)
{
    if (handle == nullptr || other == nullptr) {
        KwVerbosePrintf("KwListContainer::Transfer\n");
        KwVerbosePrintf("  NULL pointer is given.\n");
        return KWERR;
    }
    if (!Owns(handle)) {
        KwVerbosePrintf("KwListContainer::Transfer\n");
        KwVerbosePrintf("  Attempted to transfer an item not belonging to this container.\n");
        return KWERR;
    }
    KwListItem<T> *item = const_cast<KwListItem<T> *>(handle);
    if (cursor == item) {
        cursor = item->next;
    }
    Unlink(item);
    --count;
    LowerCacheTo(item->position);
    other->LinkAtEnd(item);
    return KWOK;
}

template <class T>
KwListItem<T> *KwListContainer<T>::RewindPointer()
{
    cursor = first;
    return cursor;
}

template <class T>
KwListItem<T> *KwListContainer<T>::StepPointer()
{
    cursor = cursor != nullptr ? cursor->next : first;
    return cursor;
}

#endif
