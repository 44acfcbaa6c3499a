/*
 * Keeps distinct keys in a table of bucket pointers, so that lookup, insertion and removal each
 * work on the one bucket the key hashes to. AddKey and DeleteKey change the bucket first, then the
 * count, and only then consult the resize rule, which reads that count. Insertion and table
 * rebuilding share Put, which leaves the duplicate test to AddKey.
 */
#include "core/kwkeyset.h"

#include <new>

#include "core/kwerror.h"
#include "core/kwmemblock.h"

namespace {
int IndexIn(const KwKeySet::Bucket &b, KwKeySetKey key)
{
    for (int i = 0; i < b.GetN(); ++i) {
        if (b[i] == key) {
            return i;
        }
    }
    return -1;
}
}  // namespace

KwKeySet::KwKeySet(int size)
    : hashSize(0), elementCount(0), table(nullptr), spare{nullptr}
{
    if (size < 1) {
        size = 1;
    }
    table = NewTable(size);
    if (table == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwKeySet::KwKeySet()");
        // The member array serves as a one-slot table, so later lookups still find a non-null
        // table and a hash size of at least 1.
        table = spare;
        size = 1;
    }
    hashSize = size;
}

KwKeySet::~KwKeySet()
{
    FreeTable(table, hashSize);
}

KwKeySet::Bucket **KwKeySet::NewTable(int size)
{
    Bucket **t = KwNewArray<Bucket *>(size);
    // The loop condition also covers a failed allocation. Slots must start null, because Put and
    // FreeTable read them.
    for (int i = 0; t != nullptr && i < size; ++i) {
        t[i] = nullptr;
    }
    return t;
}

void KwKeySet::FreeTable(Bucket **t, int size)
{
    for (int i = 0; i < size; ++i) {
        delete t[i];
        t[i] = nullptr;
    }
    // spare is part of the set itself, so its bucket is deleted above but the array must not be.
    if (t != spare) {
        delete[] t;
    }
}

// Appends the key to its slot's bucket, making the bucket when the slot is
// empty; no duplicate test.
KWRESULT KwKeySet::Put(Bucket **t, int size, KwKeySetKey key)
{
    Bucket *&slot = t[KwHashBucketOf(key, size)];
    if (slot == nullptr) {
        slot = new (std::nothrow) Bucket;
        if (slot == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwKeySet::AddKey()");
            return KWERR;
        }
    }
    return slot->Append(key);
}

KWRESULT KwKeySet::AddKey(KwKeySetKey key)
{
    if (IsIncluded(key) == KWTRUE || Put(table, hashSize, key) != KWOK) {
        return KWERR;
    }
    ++elementCount;
    CheckAutoResizing();
    return KWOK;
}

KWBOOL KwKeySet::IsIncluded(KwKeySetKey key) const
{
    const Bucket *b = table[KwHashBucketOf(key, hashSize)];
    return b != nullptr && IndexIn(*b, key) >= 0 ? KWTRUE : KWFALSE;
}

KWRESULT KwKeySet::DeleteKey(KwKeySetKey key)
{
    // A reference, so that clearing the slot below changes the table itself; otherwise IsIncluded
    // would follow a pointer to a deleted bucket.
    Bucket *&slot = table[KwHashBucketOf(key, hashSize)];
    int i = slot != nullptr ? IndexIn(*slot, key) : -1;
    if (i < 0) {
        return KWERR;
    }
    slot->DeleteBySwapping(i);
    --elementCount;
    if (slot->GetN() == 0) {
        delete slot;
        slot = nullptr;
    }
    CheckAutoResizing();
    return KWOK;
}

KWRESULT KwKeySet::CleanUp()
{
    for (int i = 0; i < hashSize; ++i) {
        delete table[i];
        table[i] = nullptr;
    }
    elementCount = 0;
    return KWOK;
}

KWRESULT KwKeySet::CheckAutoResizing()
{
    // A result of zero or less keeps the present size. A failed Resize is ignored, since the key
    // change that led here has already succeeded.
    int size = ResizedHashSize(hashSize, elementCount);
    if (size > 0) {
        Resize(size);
    }
    return KWOK;
}

// Builds the new table beside the old one, slot by slot and in bucket
// order, and swaps only when every key is in.
KWRESULT KwKeySet::Resize(int size)
{
    if (size < 1) {
        size = 1;
    }
    Bucket **fresh = NewTable(size);
    if (fresh == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwKeySet::Resize()");
        return KWERR;
    }
    for (int i = 0; i < hashSize; ++i) {
        const Bucket *b = table[i];
        for (int j = 0; b != nullptr && j < b->GetN(); ++j) {
            // The slot is computed anew for the new size: going from 4 slots to 8, key 13 moves
            // from slot 1 to slot 5. Keys are already unique here, so Put needs no test.
            if (Put(fresh, size, (*b)[j]) != KWOK) {
                FreeTable(fresh, size);
                return KWERR;
            }
        }
    }
    FreeTable(table, hashSize);
    table = fresh;
    hashSize = size;
    return KWOK;
}

const KwKeySet::Bucket *KwKeySet::GetSlot(int slot) const
{
    return slot >= 0 && slot < hashSize ? table[slot] : nullptr;
}
