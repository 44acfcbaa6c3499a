#ifndef KWHASHBASE_H
#define KWHASHBASE_H

// What the hash tables and the key set share: the bucket of a key, the
// automatic resizing rule with its switch and bounds, and the owned bucket
// array of the two tables.
//
// Resizing rule (off until EnableAutoResizing): double the hash size, up to
// the maximum, when hash size < maximum and 4 x hash size < count; else halve
// it, down to the minimum, when minimum < hash size and count < hash size.
//
// The bucket array is replaced only once its successor is complete, so a
// failed allocation leaves a table as it was; a table whose constructor finds
// no memory gets one built-in bucket.

#include "core/kwerror.h"
#include "core/kwmemblock.h"
#include "core/kwresult.h"

// The bucket of a key: unsigned remainder by the hash size.
template <class K>
inline int KwHashBucketOf(K key, int hashSize)
{
    return (int)(key % (K)hashSize);
}

class KwHashResizeRule
{
public:
    void EnableAutoResizing(int minimum, int maximum)
    {
        autoResizing = 1;
        minimumHashSize = minimum;
        maximumHashSize = maximum;
    }

protected:
    KwHashResizeRule() : autoResizing(0), minimumHashSize(0), maximumHashSize(0)
    {
    }
    // The size the rule asks for, or 0 to keep the current one.
    int ResizedHashSize(int hashSize, int count) const
    {
        if (autoResizing != 1) {
            return 0;
        }
        if (hashSize < maximumHashSize && 4LL * hashSize < count) {
            long long doubled = 2LL * hashSize;
            return doubled < maximumHashSize ? (int)doubled : maximumHashSize;
        }
        if (minimumHashSize < hashSize && count < hashSize) {
            int halved = hashSize / 2;
            return halved > minimumHashSize ? halved : minimumHashSize;
        }
        return 0;
    }

    int autoResizing;  // 1 = on
    int minimumHashSize;
    int maximumHashSize;
};

// Bucket is a KwArray of the table's elements.
template <class Bucket>
class KwHashBuckets : public KwHashResizeRule
{
public:
    const char *name;  // label, "" after construction

    int GetHashSize() const
    {
        return hashSize;
    }
    int GetN() const
    {
        return elementCount;
    }
    // Empties every bucket (a bucket keeps a heap buffer of up to twice its
    // built-in elements), keeps the hash size.
    KWRESULT CleanUp()
    {
        for (int i = 0; i < hashSize; ++i) {
            buckets[i].Set(0, nullptr);
        }
        elementCount = 0;
        return KWOK;
    }

protected:
    KwHashBuckets(int size, const char *function)
        : name(""), hashSize(0), elementCount(0), buckets(NewBuckets(size, function))
    {
        if (buckets == nullptr) {
            buckets = &spare;
            size = 1;
        }
        hashSize = size;
    }
    ~KwHashBuckets()
    {
        FreeBuckets(buckets);
    }
    KwHashBuckets(const KwHashBuckets &) = delete;
    KwHashBuckets &operator=(const KwHashBuckets &) = delete;

    // Empties the table with a new hash size; without memory it is only
    // emptied.
    KWRESULT Prepare(int size, const char *function)
    {
        Bucket *fresh = NewBuckets(size, function);
        if (fresh == nullptr) {
            CleanUp();
            return KWERR;
        }
        Adopt(fresh, size);
        elementCount = 0;
        return KWOK;
    }

    // Hands every element, bucket by bucket and in bucket order, to place,
    // which puts it into a new array of size buckets; the new array replaces
    // the old one when every element is in.
    template <class Place>
    KWRESULT Rehash(int size, const char *function, Place place)
    {
        Bucket *fresh = NewBuckets(size, function);
        if (fresh == nullptr) {
            return KWERR;
        }
        for (int i = 0; i < hashSize; ++i) {
            const Bucket &b = buckets[i];
            for (int j = 0; j < b.GetN(); ++j) {
                if (place(fresh, size, b[j]) != KWOK) {
                    delete[] fresh;
                    return KWERR;
                }
            }
        }
        Adopt(fresh, size);
        return KWOK;
    }

    int hashSize;
    int elementCount;
    Bucket *buckets;

private:
    Bucket spare;

    // size buckets (a size below 1 becomes 1), or null after telling the
    // error hook.
    static Bucket *NewBuckets(int &size, const char *function)
    {
        if (size < 1) {
            size = 1;
        }
        Bucket *b = KwNewArray<Bucket>(size);
        if (b == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, function);
        }
        return b;
    }
    void FreeBuckets(Bucket *b)
    {
        if (b != &spare) {
            delete[] b;
        }
    }
    void Adopt(Bucket *fresh, int size)
    {
        FreeBuckets(buckets);
        buckets = fresh;
        hashSize = size;
    }
};

#endif
