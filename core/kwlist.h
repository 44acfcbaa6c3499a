#ifndef KWLIST_H
#define KWLIST_H

// KwList<T>: a doubly linked list in which every node is itself a list. A
// node made alone is a one-node list; a list is named by its first node, the
// top node, and a null pointer is the empty list.
//
// The operations are static and take the node pointer first, so that every
// one of them accepts a null node (the empty list); the list operations
// return the top of the result, to be assigned back:
//     list = KwList<T>::Append(list, node);
//     for (KwList<T> *n = list; n != nullptr; n = KwList<T>::Next(n)) ...
//
// The top node keeps the list's last node and an optional cache of node
// pointers by position (Encache), which makes Seek and GetNumObject constant
// time. Append and Detach of the top drop the cache; Detach of another node
// keeps it consistent. Only the top node's last, cached count and cache are
// meaningful. Operations meant for the top that are given another node warn
// through KwVerbosePrintf and work on that node's list (GetNumObject counts
// from the node given).
//
// Ownership: nodes are made one by one with new and belong to whoever holds
// the list. A linked node must not be deleted alone: Detach it first, or
// delete the whole list with DeleteList. SetNext and SetPrev touch only the
// link they name; the caller keeps the top, last and cache fields right.

#include <stddef.h>

#include "core/kwmemblock.h"
#include "core/kwprintf.h"
#include "core/kwresult.h"

template <class T>
class KwList
{
public:
    T element;

    KwList() : prev(nullptr), next(nullptr), top(this), last(this), cachedCount(0),
               cache(nullptr), cacheIndex(-1)
    {
    }
    virtual ~KwList()  // frees this node's cache; does not unlink
    {
        delete[] cache;
    }
    KwList(const KwList &) = delete;
    KwList &operator=(const KwList &) = delete;

    static int GetNumObject(const KwList *node);
    static KwList *Append(KwList *a, KwList *b);
    static KwList *Seek(KwList *node, int position);  // null when out of range
    static void Encache(KwList *node);
    static void Decache(KwList *node);
    static KwList *Detach(KwList *node);  // top of what remains
    static KwList *Duplicate(const KwList *node);  // copies node .. end
    static KWRESULT DeleteList(KwList *node);  // the node's whole list
    static void Isolate(KwList *node);  // one-node list; element untouched

    static KwList *Next(KwList *node)
    {
        return node != nullptr ? node->next : nullptr;
    }
    static const KwList *Next(const KwList *node)
    {
        return node != nullptr ? node->next : nullptr;
    }
    static KwList *Prev(KwList *node)
    {
        return node != nullptr ? node->prev : nullptr;
    }
    static const KwList *Prev(const KwList *node)
    {
        return node != nullptr ? node->prev : nullptr;
    }
    static KwList *Top(KwList *node)
    {
        return node != nullptr ? node->top : nullptr;
    }
    static const KwList *Top(const KwList *node)
    {
        return node != nullptr ? node->top : nullptr;
    }
    static KwList *Last(KwList *node)
    {
        return node != nullptr ? node->top->last : nullptr;
    }
    static const KwList *Last(const KwList *node)
    {
        return node != nullptr ? node->top->last : nullptr;
    }
    static void SetNext(KwList *node, KwList *n)
    {
        if (node != nullptr) {
            node->next = n;
        }
    }
    static void SetPrev(KwList *node, KwList *p)
    {
        if (node != nullptr) {
            node->prev = p;
        }
    }
    static bool IsTop(const KwList *node)
    {
        return node != nullptr && node->prev == nullptr;
    }
    static bool IsLast(const KwList *node)
    {
        return node != nullptr && node->next == nullptr;
    }
    // Position of the node in its top's cache, -1 when not cached.
    static int GetCacheIndex(const KwList *node)
    {
        return node != nullptr ? node->cacheIndex : -1;
    }

private:
    KwList *prev;        // null for the top node
    KwList *next;        // null for the last node
    KwList *top;
    KwList *last;        // kept in the top node only
    int cachedCount;     // top node only; 0 without a cache
    KwList **cache;      // node by position, owned by the top node
    int cacheIndex;

    static int CountFrom(const KwList *node)
    {
        int n = 0;
        for (; node != nullptr; node = node->next) {
            ++n;
        }
        return n;
    }
    static void SetTopFrom(KwList *node, KwList *newTop)
    {
        for (; node != nullptr; node = node->next) {
            node->top = newTop;
        }
    }
    void RemoveFromCache();
    KwList *DetachTop();
};

template <class T>
int KwList<T>::GetNumObject(const KwList *node)
{
    if (node == nullptr) {
        return 0;
    }
    if (node->prev != nullptr) {
        KwVerbosePrintf("KwList<T>::GetNumObject()\n  WARNING:Used for non-top node.\n");
    }
    if (node->top->cachedCount > 0 && node->cache != nullptr) {
        return node->cachedCount;
    }
    return CountFrom(node);
}

template <class T>
KwList<T> *KwList<T>::Append(KwList *a, KwList *b)
{
    if (b == nullptr) {
        if (a != nullptr && a->prev != nullptr) {
            KwVerbosePrintf("KwList <T>::Append()\n  WARNING:Used for non-top node.\n");
            return a->top;
        }
        return a;
    }
    if (a != nullptr && a->prev != nullptr) {
        KwVerbosePrintf("KwList <T>::Append()\n  WARNING:Used by a non-top node.\n");
        a = a->top;
    }
    if (b->prev != nullptr) {
        KwVerbosePrintf("KwList <T>::Append()\n  WARNING:Target node is not a top node.\n");
        b = b->top;
    }
    if (a == nullptr) {
        return b;
    }
    Decache(a);
    Decache(b);
    if (a == b) {
        KwVerbosePrintf("KwList <T>::Append()\n  Two lists are identical\n");
        return a;
    }
    KwList *tail = a->last;
    tail->next = b;
    b->prev = tail;
    SetTopFrom(b, a);
    a->last = b->last;
    return a;
}

template <class T>
KwList<T> *KwList<T>::Seek(KwList *node, int position)
{
    if (node == nullptr || position < 0) {
        return nullptr;
    }
    if (node->prev != nullptr) {
        KwVerbosePrintf("KwList::Seek()\n  WARNING:Seek() is called for non-top member.\n");
        node = node->top;
    }
    if (position < node->cachedCount && node->cache != nullptr) {
        return node->cache[position];
    }
    for (; node != nullptr && position > 0; --position) {
        node = node->next;
    }
    return node;
}

// A node other than the top is warned about (by Decache) and the cache is
// built on its top: a cache held by a middle node would renumber nodes that
// the top's cache already numbers.
template <class T>
void KwList<T>::Encache(KwList *node)
{
    if (node == nullptr) {
        return;
    }
    Decache(node);
    node = node->top;
    Decache(node);
    int n = CountFrom(node);
    KwList **entries = KwNewArray<KwList *>(n);
    if (entries == nullptr) {
        return;
    }
    int k = 0;
    for (KwList *m = node; m != nullptr; m = m->next, ++k) {
        entries[k] = m;
        m->cacheIndex = k;
    }
    node->cache = entries;
    node->cachedCount = n;
}

template <class T>
void KwList<T>::Decache(KwList *node)
{
    if (node == nullptr) {
        return;
    }
    if (node->prev != nullptr) {
        KwVerbosePrintf("KwList::Decache()\n  Decache() is used to non-top member.\n");
    }
    if (node->cache != nullptr) {
        for (KwList *m = node; m != nullptr; m = m->next) {
            m->cacheIndex = -1;
        }
        delete[] node->cache;
    }
    node->cachedCount = 0;
    node->cache = nullptr;
}

template <class T>
KwList<T> *KwList<T>::Detach(KwList *node)
{
    if (node == nullptr) {
        return nullptr;
    }
    if (node->prev == nullptr) {
        return node->DetachTop();
    }
    KwList *head = node->top;
    if (head->cache != nullptr && head->cachedCount > 0) {
        node->RemoveFromCache();
    }
    node->prev->next = node->next;
    if (node->next != nullptr) {
        node->next->prev = node->prev;
    } else {
        head->last = node->prev;
    }
    Isolate(node);
    return head;
}

// Drops this node's entry from its top's cache; the later entries move down.
template <class T>
void KwList<T>::RemoveFromCache()
{
    KwList *head = top;
    if (next == nullptr) {
        --head->cachedCount;
        return;
    }
    if (cacheIndex < 0) {
        return;
    }
    --head->cachedCount;
    for (int k = cacheIndex; k < head->cachedCount; ++k) {
        head->cache[k] = head->cache[k + 1];
        head->cache[k]->cacheIndex = k;
    }
}

// The next node becomes the top of the rest; the cache is dropped.
template <class T>
KwList<T> *KwList<T>::DetachTop()
{
    Decache(this);
    KwList *rest = next;
    if (rest != nullptr) {
        rest->prev = nullptr;
        rest->last = last;
        SetTopFrom(rest, rest);
        Decache(rest);
    }
    Isolate(this);
    return rest;
}

template <class T>
KwList<T> *KwList<T>::Duplicate(const KwList *node)
{
    KwList *copy = nullptr;
    for (; node != nullptr; node = node->next) {
        KwList *made = new (std::nothrow) KwList;
        if (made == nullptr) {
            KwVerbosePrintf("KwList::Duplicate\n  LowMemoryWarning\n");
            return copy;
        }
        made->element = node->element;
        copy = Append(copy, made);
    }
    return copy;
}

template <class T>
KWRESULT KwList<T>::DeleteList(KwList *node)
{
    if (node == nullptr) {
        return KWOK;
    }
    KwList *m = node->top;
    while (m != nullptr) {
        KwList *following = m->next;
        delete m;
        m = following;
    }
    return KWOK;
}

template <class T>
void KwList<T>::Isolate(KwList *node)
{
    if (node == nullptr) {
        return;
    }
    node->prev = nullptr;
    node->next = nullptr;
    node->top = node;
    node->last = node;
    node->cachedCount = 0;
    delete[] node->cache;
    node->cache = nullptr;
    node->cacheIndex = -1;
}

#endif
