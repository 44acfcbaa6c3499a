#ifndef KWHASHMULTI_H
#define KWHASHMULTI_H

// KwFixedLengthToMultiHashTable<V, L, M>: keys of L unsigned 32-bit words,
// taken as a set, to lists of values of V.
//
// Layout: the words of a key are put in ascending order before use, so the
// key (a, b) is the key (b, a). The entry of a key (KwMultiHashEntry: the L
// sorted words and a KwArray of values with M built-in slots) lies in bucket
// (k1 + ... + kL) mod hash size, the sum wrapping at 32 bits; within a bucket
// the entries are in no particular order and are searched from the start.
// Every bucket has one built-in entry.
//
// Contract:
// - Operations that take a key check its length against L; a wrong length is
//   reported (the function line and "  Key length does not match.") and
//   refused with 0 or null. FindTableIndex and FindEntry take the words as
//   given (already sorted) and find nothing for a wrong length.
// - The element count counts values, not keys. A key may hold the same value
//   more than once; DeleteElement removes one of them (V needs ==), moving the
//   last value into its place, and the entry goes when its last value goes.
// - FindElement gives the key's values for reading and for changing values
//   in place; values are added and removed through the table only, which
//   keeps the count.
// - The table does not own what its values point to.
// - Automatic resizing follows the rule of KwHashTable (off by default).
// - A failed allocation leaves the table as it was and returns 0.

#include <stdint.h>

#include "core/kwarray.h"
#include "core/kwhashbase.h"
#include "core/kwprintf.h"
#include "core/kwresult.h"

template <class V, int L, int M>
struct KwMultiHashEntry {
    unsigned key[L];  // ascending
    KwArray<V, M> values;
};

template <class V, int L, int M = 1>
class KwFixedLengthToMultiHashTable : public KwHashBuckets<KwArray<KwMultiHashEntry<V, L, M>, 1>>
{
public:
    typedef KwMultiHashEntry<V, L, M> Entry;
    typedef KwArray<Entry, 1> Bucket;

    explicit KwFixedLengthToMultiHashTable(int size)  // below 1 counts as 1
        : KwHashBuckets<Bucket>(size, "KwFixedLengthToMultiHashTable()")
    {
    }

    // bucket and index of the entry with exactly these words, or -1 and -1.
    KWRESULT FindTableIndex(int &bucket, int &index, int keyLength, const unsigned key[]) const;
    Entry *FindEntry(int keyLength, const unsigned key[]);
    const Entry *FindEntry(int keyLength, const unsigned key[]) const;
    KwArray<V, M> *FindElement(int keyLength, const unsigned key[]);
    const KwArray<V, M> *FindElement(int keyLength, const unsigned key[]) const;
    KWBOOL IsIncluded(int keyLength, const unsigned key[]) const;  // with a value
    KWRESULT AddElement(int keyLength, const unsigned key[], const V &value);
    KWRESULT DeleteKey(int keyLength, const unsigned key[]);  // with all its values
    KWRESULT DeleteElement(int keyLength, const unsigned key[], const V &value);
    KWRESULT PrepareTable(int size)  // empties; new hash size (at least 1)
    {
        return this->Prepare(size, "KwFixedLengthToMultiHashTable::PrepareTable()");
    }
    KWRESULT Resize(int size);  // new hash size (at least 1), keeps the entries
    KWRESULT CheckAutoResizing();

private:
    using KwHashBuckets<Bucket>::hashSize;
    using KwHashBuckets<Bucket>::elementCount;
    using KwHashBuckets<Bucket>::buckets;

    static int BucketOf(const unsigned key[], int size)
    {
        uint32_t sum = 0;
        for (int i = 0; i < L; ++i) {
            sum += key[i];
        }
        return KwHashBucketOf(sum, size);
    }
    static bool CheckLength(int keyLength, const char *function);
    static void SortKey(unsigned sorted[L], const unsigned key[]);
    void RemoveEntry(int bucket, int index);
};

template <class V, int L, int M>
bool KwFixedLengthToMultiHashTable<V, L, M>::CheckLength(int keyLength, const char *function)
{
    if (keyLength == L) {
        return true;
    }
    KwVerbosePrintf("%s", function);
    KwVerbosePrintf("  Key length does not match.\n");
    return false;
}

// Insertion sort of a copy: keys are one or two words long.
template <class V, int L, int M>
void KwFixedLengthToMultiHashTable<V, L, M>::SortKey(unsigned sorted[L], const unsigned key[])
{
    for (int i = 0; i < L; ++i) {
        unsigned word = key[i];
        int j = i;
        for (; j > 0 && sorted[j - 1] > word; --j) {
            sorted[j] = sorted[j - 1];
        }
        sorted[j] = word;
    }
}

template <class V, int L, int M>
KWRESULT KwFixedLengthToMultiHashTable<V, L, M>::FindTableIndex(int &bucket, int &index,
                                                                int keyLength,
                                                                const unsigned key[]) const
{
    bucket = -1;
    index = -1;
    if (keyLength != L) {
        return KWERR;
    }
    int b = BucketOf(key, hashSize);
    const Bucket &entries = buckets[b];
    for (int i = 0; i < entries.GetN(); ++i) {
        int w = 0;
        while (w < L && entries[i].key[w] == key[w]) {
            ++w;
        }
        if (w == L) {
            bucket = b;
            index = i;
            return KWOK;
        }
    }
    return KWERR;
}

template <class V, int L, int M>
const typename KwFixedLengthToMultiHashTable<V, L, M>::Entry *
KwFixedLengthToMultiHashTable<V, L, M>::FindEntry(int keyLength, const unsigned key[]) const
{
    int b, i;
    if (FindTableIndex(b, i, keyLength, key) != KWOK) {
        return nullptr;
    }
    return &buckets[b][i];
}

template <class V, int L, int M>
typename KwFixedLengthToMultiHashTable<V, L, M>::Entry *
KwFixedLengthToMultiHashTable<V, L, M>::FindEntry(int keyLength, const unsigned key[])
{
    const KwFixedLengthToMultiHashTable *self = this;
    return const_cast<Entry *>(self->FindEntry(keyLength, key));
}

template <class V, int L, int M>
const KwArray<V, M> *KwFixedLengthToMultiHashTable<V, L, M>::FindElement(int keyLength,
                                                                        const unsigned key[]) const
{
    if (!CheckLength(keyLength, "KwFixedLengthToMultiHashTable::FindElement()\n")) {
        return nullptr;
    }
    unsigned sorted[L];
    SortKey(sorted, key);
    const Entry *entry = FindEntry(L, sorted);
    return entry != nullptr ? &entry->values : nullptr;
}

template <class V, int L, int M>
KwArray<V, M> *KwFixedLengthToMultiHashTable<V, L, M>::FindElement(int keyLength,
                                                                  const unsigned key[])
{
    const KwFixedLengthToMultiHashTable *self = this;
    return const_cast<KwArray<V, M> *>(self->FindElement(keyLength, key));
}

template <class V, int L, int M>
KWBOOL KwFixedLengthToMultiHashTable<V, L, M>::IsIncluded(int keyLength, const unsigned key[]) const
{
    const KwArray<V, M> *values = FindElement(keyLength, key);
    return values != nullptr && values->GetN() > 0 ? KWTRUE : KWFALSE;
}

template <class V, int L, int M>
KWRESULT KwFixedLengthToMultiHashTable<V, L, M>::AddElement(int keyLength, const unsigned key[],
                                                            const V &value)
{
    if (!CheckLength(keyLength, "KwFixedLengthToMultiHashTable::AddElement()\n")) {
        return KWERR;
    }
    unsigned sorted[L];
    SortKey(sorted, key);
    int b, i;
    if (FindTableIndex(b, i, L, sorted) == KWOK) {
        if (buckets[b][i].values.Append(value) != KWOK) {
            return KWERR;
        }
    } else {
        // A one-value list lives in the entry's built-in slots, so only the
        // bucket's growth can fail.
        Entry fresh;
        for (int w = 0; w < L; ++w) {
            fresh.key[w] = sorted[w];
        }
        fresh.values.Append(value);
        if (buckets[BucketOf(sorted, hashSize)].Append(fresh) != KWOK) {
            KwVerbosePrintf("KwFixedLengthToMultiHashTable::AddElement()\n");
            KwVerbosePrintf("  Out of memory warning.\n");
            return KWERR;
        }
    }
    ++elementCount;
    CheckAutoResizing();
    return KWOK;
}

// The bucket's last entry moves into the removed entry's place.
template <class V, int L, int M>
void KwFixedLengthToMultiHashTable<V, L, M>::RemoveEntry(int bucket, int index)
{
    buckets[bucket].DeleteBySwapping(index);
}

template <class V, int L, int M>
KWRESULT KwFixedLengthToMultiHashTable<V, L, M>::DeleteKey(int keyLength, const unsigned key[])
{
    if (!CheckLength(keyLength, "KwFixedLengthToMultiHashTable::DeleteKey()\n")) {
        return KWERR;
    }
    unsigned sorted[L];
    SortKey(sorted, key);
    int b, i;
    if (FindTableIndex(b, i, L, sorted) != KWOK) {
        return KWERR;
    }
    elementCount -= buckets[b][i].values.GetN();
    RemoveEntry(b, i);
    CheckAutoResizing();
    return KWOK;
}

template <class V, int L, int M>
KWRESULT KwFixedLengthToMultiHashTable<V, L, M>::DeleteElement(int keyLength, const unsigned key[],
                                                               const V &value)
{
    if (!CheckLength(keyLength, "KwFixedLengthToMultiHashTable::DeleteElement()\n")) {
        return KWERR;
    }
    unsigned sorted[L];
    SortKey(sorted, key);
    int b, i;
    if (FindTableIndex(b, i, L, sorted) == KWOK) {
        KwArray<V, M> &values = buckets[b][i].values;
        for (int v = 0; v < values.GetN(); ++v) {
            if (values[v] == value) {
                values.DeleteBySwapping(v);
                if (values.GetN() == 0) {
                    RemoveEntry(b, i);
                }
                --elementCount;
                CheckAutoResizing();
                return KWOK;
            }
        }
    }
    KwVerbosePrintf("KwFixedLengthToMultiHashTable::DeleteElement()\n");
    KwVerbosePrintf("  Objective not found.\n");
    return KWERR;
}

// Copies every entry into a new bucket array, in bucket order.
template <class V, int L, int M>
KWRESULT KwFixedLengthToMultiHashTable<V, L, M>::Resize(int size)
{
    return this->Rehash(size, "KwFixedLengthToMultiHashTable::Resize()",
                        [](Bucket *fresh, int n, const Entry &entry) {
                            Bucket &to = fresh[BucketOf(entry.key, n)];
                            // A copy whose values found no memory comes out short.
                            if (to.Append(entry) != KWOK ||
                                to.GetEndItem().values.GetN() != entry.values.GetN()) {
                                return KWERR;
                            }
                            return KWOK;
                        });
}

template <class V, int L, int M>
KWRESULT KwFixedLengthToMultiHashTable<V, L, M>::CheckAutoResizing()
{
    int size = this->ResizedHashSize(hashSize, elementCount);
    if (size > 0) {
        Resize(size);
    }
    return KWOK;
}

#endif
