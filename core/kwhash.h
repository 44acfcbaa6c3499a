#ifndef KWHASH_H
#define KWHASH_H

// KwHashTable<T, SLOTS>: unsigned 32-bit keys to values of T.
//
// Layout: hash-size buckets; the pair with key k lies in bucket k mod hash
// size. Each bucket is a KwArray of (value, key) pairs with SLOTS built-in
// slots (1 by default: a bucket of up to SLOTS pairs needs no heap memory),
// kept in non-decreasing key order and searched by binary search. Equal keys are allowed; where a new
// pair lands among them is fixed by the insertion search, not by age.
//
// Contract:
// - The table does not own what its values point to.
// - FindEntry(index, key) gives the bucket holding the key, read-only, and
//   the pair's index in it; which of several equal keys it reaches is fixed
//   by the search. FindEntry(key) is the shorthand that gives the value, or
//   a value-initialised T (null for pointers) when the key is absent.
// - DeleteElement removes, among the pairs with the key, the first one whose
//   value equals the value given (T needs ==); 0 when there is none.
// - Automatic resizing is off until EnableAutoResizing; then, after every
//   AddElement and DeleteElement, the table doubles (up to the maximum) when
//   it holds more than 4 pairs a bucket and halves (down to the minimum) when
//   it holds fewer than one. Resizing keeps every pair, re-adding them
//   bucket by bucket in bucket order.
// - A failed allocation leaves the table as it was and the operation returns
//   KWERR; PrepareTable still empties it, and a constructor that finds no
//   memory makes a table of one bucket.
// - A position (KwHashPosition) is valid until the next change.

#include <stdint.h>
#include <stdio.h>

#include "core/kwarray.h"
#include "core/kwhashbase.h"
#include "core/kwlog.h"
#include "core/kwprintf.h"
#include "core/kwresult.h"
#include "core/kwsort.h"

struct KwHashPosition {
    int bucket;
    int index;  // within the bucket
};

template <class T>
struct KwHashPair {
    T value;
    unsigned key;
};

template <class T, int SLOTS = 1>
class KwHashTable : public KwHashBuckets<KwArray<KwHashPair<T>, SLOTS>>
{
public:
    typedef KwArray<KwHashPair<T>, SLOTS> Bucket;

    explicit KwHashTable(int size)  // below 1 counts as 1
        : KwHashBuckets<Bucket>(size, "KwHashTable::KwHashTable()")
    {
    }
    virtual ~KwHashTable()
    {
    }

    KWRESULT AddElement(unsigned key, const T &value);  // KWERR only without memory
    const Bucket *FindEntry(int &index, unsigned key) const;  // null when absent
    T FindEntry(unsigned key) const;
    KWRESULT FindElement(T &value, unsigned key) const;  // value untouched when absent
    KWBOOL IsIncluded(unsigned key) const;
    KWRESULT DeleteElement(unsigned key, const T &value);
    KWRESULT PrepareTable(int size)  // empties; new hash size (at least 1)
    {
        return this->Prepare(size, "KwHashTable::PrepareTable()");
    }
    KWRESULT Resize(int size)  // new hash size (at least 1), keeps the pairs
    {
        return this->Rehash(size, "KwHashTable::Resize()",
                            [](Bucket *fresh, int n, const KwHashPair<T> &pair) {
                                return Insert(fresh[KwHashBucketOf(pair.key, n)], pair);
                            });
    }
    KWRESULT CheckAutoResizing();

    // Enumeration, bucket by bucket and in key order within a bucket.
    KWRESULT FindFirstPosition(KwHashPosition &pos) const;
    KWRESULT FindNextPosition(KwHashPosition &pos) const;
    KWRESULT GetElementAt(T &value, const KwHashPosition &pos) const;

    KWRESULT SelfDiagnostic() const;  // 1 when every invariant holds

private:
    using KwHashBuckets<Bucket>::hashSize;
    using KwHashBuckets<Bucket>::elementCount;
    using KwHashBuckets<Bucket>::buckets;

    static KWRESULT Insert(Bucket &b, const KwHashPair<T> &pair);
    int FindInBucket(const Bucket &b, unsigned key) const;
    int FindNonEmptyFrom(int bucket) const;
};

// Puts the pair in key order, in front of the equal keys it meets.
template <class T, int SLOTS>
KWRESULT KwHashTable<T, SLOTS>::Insert(Bucket &b, const KwHashPair<T> &pair)
{
    int n = b.GetN();
    if (n == 0 || pair.key > b[n - 1].key) {
        return b.Append(pair);
    }
    if (pair.key < b[0].key) {
        return b.Insert(0, pair);
    }
    int lo = 0;
    int hi = n - 1;
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (pair.key < b[mid].key) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return b.Insert(hi, pair);
}

template <class T, int SLOTS>
KWRESULT KwHashTable<T, SLOTS>::AddElement(unsigned key, const T &value)
{
    KwHashPair<T> pair;
    pair.value = value;
    pair.key = key;
    if (Insert(buckets[KwHashBucketOf(key, hashSize)], pair) != KWOK) {
        return KWERR;
    }
    ++elementCount;
    CheckAutoResizing();
    return KWOK;
}

// Index of a pair with the key in the bucket, or -1.
template <class T, int SLOTS>
int KwHashTable<T, SLOTS>::FindInBucket(const Bucket &b, unsigned key) const
{
    return KwBinarySearch(b.GetN(), [&b, key](int i) { return key < b[i].key ? -1 : (key == b[i].key ? 0 : 1); });
}

template <class T, int SLOTS>
const typename KwHashTable<T, SLOTS>::Bucket *KwHashTable<T, SLOTS>::FindEntry(int &index, unsigned key) const
{
    const Bucket &b = buckets[KwHashBucketOf(key, hashSize)];
    int found = FindInBucket(b, key);
    if (found < 0) {
        index = 0;
        return nullptr;
    }
    index = found;
    return &b;
}

template <class T, int SLOTS>
T KwHashTable<T, SLOTS>::FindEntry(unsigned key) const
{
    T value = T();
    FindElement(value, key);
    return value;
}

template <class T, int SLOTS>
KWRESULT KwHashTable<T, SLOTS>::FindElement(T &value, unsigned key) const
{
    int index;
    const Bucket *b = FindEntry(index, key);
    if (b == nullptr) {
        return KWERR;
    }
    value = (*b)[index].value;
    return KWOK;
}

template <class T, int SLOTS>
KWBOOL KwHashTable<T, SLOTS>::IsIncluded(unsigned key) const
{
    int index;
    return FindEntry(index, key) != nullptr ? KWTRUE : KWFALSE;
}

template <class T, int SLOTS>
KWRESULT KwHashTable<T, SLOTS>::DeleteElement(unsigned key, const T &value)
{
    Bucket &b = buckets[KwHashBucketOf(key, hashSize)];
    int found = FindInBucket(b, key);
    if (found >= 0) {
        // The equal keys lie side by side around the one found.
        int first = found;
        while (first > 0 && b[first - 1].key == key) {
            --first;
        }
        for (int i = first; i < b.GetN() && b[i].key == key; ++i) {
            if (b[i].value == value) {
                b.Delete(i);
                --elementCount;
                CheckAutoResizing();
                return KWOK;
            }
        }
    }
    KwVerbosePrintf("KwHashTable::DeleteElement()\n");
    KwVerbosePrintf("  Element not found\n");
    return KWERR;
}

template <class T, int SLOTS>
KWRESULT KwHashTable<T, SLOTS>::CheckAutoResizing()
{
    int size = this->ResizedHashSize(hashSize, elementCount);
    if (size > 0) {
        Resize(size);
    }
    return KWOK;
}

template <class T, int SLOTS>
int KwHashTable<T, SLOTS>::FindNonEmptyFrom(int bucket) const
{
    for (; bucket < hashSize; ++bucket) {
        if (buckets[bucket].GetN() > 0) {
            return bucket;
        }
    }
    return -1;
}

template <class T, int SLOTS>
KWRESULT KwHashTable<T, SLOTS>::FindFirstPosition(KwHashPosition &pos) const
{
    int bucket = FindNonEmptyFrom(0);
    pos.bucket = bucket < 0 ? 0 : bucket;
    pos.index = 0;
    return bucket < 0 ? KWERR : KWOK;
}

template <class T, int SLOTS>
KWRESULT KwHashTable<T, SLOTS>::FindNextPosition(KwHashPosition &pos) const
{
    if (pos.bucket >= 0 && pos.bucket < hashSize && pos.index + 1 < buckets[pos.bucket].GetN()) {
        ++pos.index;
        return KWOK;
    }
    int bucket = pos.bucket < 0 ? -1 : FindNonEmptyFrom(pos.bucket + 1);
    pos.bucket = bucket < 0 ? 0 : bucket;
    pos.index = 0;
    return bucket < 0 ? KWERR : KWOK;
}

template <class T, int SLOTS>
KWRESULT KwHashTable<T, SLOTS>::GetElementAt(T &value, const KwHashPosition &pos) const
{
    if (pos.bucket < 0 || pos.bucket >= hashSize || pos.index < 0 ||
        pos.index >= buckets[pos.bucket].GetN()) {
        return KWERR;
    }
    value = buckets[pos.bucket][pos.index].value;
    return KWOK;
}

template <class T, int SLOTS>
KWRESULT KwHashTable<T, SLOTS>::SelfDiagnostic() const
{
    KwPrintf("Self Diagnostic KwHashTable\n");
    KWRESULT result = KWOK;
    int total = 0;
    for (int i = 0; i < hashSize; ++i) {
        if (i % 20 == 0) {
            KwPrintf("%d/%d\r", i, hashSize);
        }
        const Bucket &b = buckets[i];
        bool unsorted = false;
        for (int j = 0; j < b.GetN(); ++j) {
            if (j > 0 && b[j - 1].key >= b[j].key) {
                result = KWERR;
                unsorted = true;
            }
            if (KwHashBucketOf(b[j].key, hashSize) != i) {
                result = KWERR;
                KwPrintf("##Inconsistencies in hash table %d %d (HashSize=%d)\n", i, (int)b[j].key,
                         hashSize);
            }
        }
        if (unsorted) {
            KwPrintf("##Elements are not sorted in key order\n");
            for (int j = 0; j < b.GetN(); ++j) {
                KwPrintf(" %d", (int)b[j].key);
            }
            KwPrintf("\n");
        }
        total += b.GetN();
    }
    KwPrintf("%d/%d\n", hashSize, hashSize);
    if (total != elementCount) {
        KwLog(KWLOG_INFO, "Number of elements does not match.\n");
        result = KWERR;
    }
    return result;
}

#endif
