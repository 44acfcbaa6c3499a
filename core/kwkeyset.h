#ifndef KWKEYSET_H
#define KWKEYSET_H

// KwKeySet: a set of unsigned keys, wide enough to hold a pointer (callers
// keep item handles in it as keys; uintptr_t is 32 bits in the shipped
// program and 64 in the native build).
//
// Layout: hash-size slots; key k lies in slot k mod hash size. A slot holds a
// heap-allocated KwArray of keys with one built-in slot, searched from its
// start, or null: a bucket is made for the first key of a slot and freed with
// its last, so a large, sparsely used set costs one pointer per slot.
//
// Contract:
// - AddKey gives 1 for a new key and 0 for one already present (and 0 when no
//   memory could be had, after telling the error hook).
// - Automatic resizing follows the rule of KwHashTable (off by default) and
//   runs after every successful AddKey and DeleteKey. A resize that finds no
//   memory keeps the set as it was.
// - Sizes below 1 count as 1.

#include <stdint.h>

#include "core/kwarray.h"
#include "core/kwhashbase.h"
#include "core/kwresult.h"

typedef uintptr_t KwKeySetKey;

class KwKeySet : public KwHashResizeRule
{
public:
    typedef KwArray<KwKeySetKey, 1> Bucket;

    explicit KwKeySet(int hashSize);
    ~KwKeySet();
    KwKeySet(const KwKeySet &) = delete;
    KwKeySet &operator=(const KwKeySet &) = delete;

    KWRESULT AddKey(KwKeySetKey key);
    KWBOOL IsIncluded(KwKeySetKey key) const;
    KWRESULT DeleteKey(KwKeySetKey key);  // 0 when absent
    KWRESULT CleanUp();                  // keeps the hash size
    KWRESULT CheckAutoResizing();
    KWRESULT Resize(int size);

    int GetHashSize() const
    {
        return hashSize;
    }
    int GetN() const
    {
        return elementCount;
    }
    const Bucket *GetSlot(int slot) const;  // null for an empty slot or one out of range

private:
    int hashSize;
    int elementCount;
    Bucket **table;
    Bucket *spare[1];  // the one slot of a set that found no memory

    static Bucket **NewTable(int size);
    void FreeTable(Bucket **t, int size);
    static KWRESULT Put(Bucket **t, int size, KwKeySetKey key);
};

#endif
