#ifndef KWARRAY_H
#define KWARRAY_H

// KwArray<T, N>: a growable array with N built-in elements held inside the
// object. Up to N elements need no heap memory; larger arrays live in a heap
// block that grows by doubling from 2N and is given back by Shrink when fewer
// than half of its elements are in use.
//
// Contract:
// - Elements are copied by assignment, never by raw memory copy, and never
//   assigned to themselves. Elements beyond the count are constructed objects
//   holding old values.
// - Every failed growth leaves the array exactly as it was (count, capacity,
//   pointer, contents), calls KwNotifyError on out-of-memory, and prints
//   "KwArray::Alloc()" with the reason while kwVerbose is 1.
// - Unchecked indexing and GetArray are free of tests; v, GetTopItem and
//   GetEndItem test, print and hand back a scratch element instead of memory
//   outside the array.
// - A value given to Insert, or a source given to the counted Append, must not
//   be an element of the same array; the single-value Append guards itself.

#include <stddef.h>
#include <stdint.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwprintf.h"
#include "core/kwresult.h"

template <class T, int N = 1>
class KwArray
{
public:
    KwArray() : count(0), capacity(0), elements(nullptr)
    {
    }
    KwArray(const KwArray &other) : count(0), capacity(0), elements(nullptr)
    {
        Set(other.count, other.elements);
    }
    ~KwArray()
    {
        FreeBlock();
    }

    KwArray &operator=(const KwArray &other)
    {
        if (this != &other) {
            Set(other.count, other.elements);
        }
        return *this;
    }

    int GetN() const
    {
        return count;
    }
    T *GetArray()
    {
        return elements;
    }
    const T *GetArray() const
    {
        return elements;
    }
    T &operator[](int i)
    {
        return elements[i];
    }
    const T &operator[](int i) const
    {
        return elements[i];
    }

    T &v(int i);
    T &GetTopItem();
    T &GetEndItem();

    KWRESULT Alloc(int n, int keep);  // keep only when keep is exactly 1
    KWRESULT Resize(int n)
    {
        return Alloc(n, 1);
    }
    KWRESULT Set(int n, const T *source);  // null source: room only
    KWRESULT Append(const T &value);
    KWRESULT Append(int n, const T *source);
    KWRESULT Insert(int i, const T &value);  // i may equal the count
    KWRESULT Delete(int i);                  // keeps the order of the rest
    KWRESULT DeleteBySwapping(int i);        // last element moves into i
    KWRESULT SetItem(int i, const T &value);
    KWRESULT Shrink();

    // Heap capacity, 0 while the built-in buffer or no buffer is in use.
    int GetCapacity() const
    {
        return capacity;
    }
    bool UsesBuiltInBuffer() const
    {
        return elements == builtIn;
    }

private:
    int count;
    int capacity;
    T *elements;
    T builtIn[N];

    bool IsHeapBlock() const
    {
        return elements != nullptr && elements != builtIn;
    }
    void FreeBlock()
    {
        if (IsHeapBlock()) {
            delete[] elements;
        }
    }
    static T *NewBlock(int d)
    {
        if ((size_t)d > SIZE_MAX / sizeof(T)) {
            return nullptr;
        }
        return new (std::nothrow) T[d];
    }
    static void Copy(T *dst, const T *src, int n)
    {
        for (int i = 0; i < n; ++i) {
            if (dst + i != src + i) {
                dst[i] = src[i];
            }
        }
    }
    static T &Scratch()
    {
        static T scratch;
        scratch = T();
        return scratch;
    }
    static int NewCapacity(int capacity, int n);
};

// Doubles from max(2 * capacity, 2N) until n fits; -1 when that passes the
// signed 32-bit range.
template <class T, int N>
int KwArray<T, N>::NewCapacity(int capacity, int n)
{
    long long d = (long long)capacity * 2;
    if (d < 2LL * N) {
        d = 2LL * N;
    }
    while (d < n) {
        d *= 2;
        if (d > INT32_MAX) {
            return -1;
        }
    }
    return d > INT32_MAX ? -1 : (int)d;
}

template <class T, int N>
KWRESULT KwArray<T, N>::Alloc(int n, int keep)
{
    if (n <= capacity) {
        count = n;
        return KWOK;
    }
    if (n <= N) {
        if (elements != builtIn) {
            if (keep == 1) {
                Copy(builtIn, elements, count);
            }
            FreeBlock();
            elements = builtIn;
        }
        capacity = 0;
        count = n;
        return KWOK;
    }
    int d = NewCapacity(capacity, n);
    if (d < 0) {
        KwVerbosePrintf("KwArray::Alloc()\n");
        KwVerbosePrintf("  Integer Overflow!!!\n");
        return KWERR;
    }
    T *block = NewBlock(d);
    if (block == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwArray::Alloc()");
        KwVerbosePrintf("KwArray::Alloc()\n");
        KwVerbosePrintf("  Out of memory!!!\n");
        return KWERR;
    }
    if (keep == 1) {
        Copy(block, elements, count);
    }
    FreeBlock();
    elements = block;
    capacity = d;
    count = n;
    return KWOK;
}

template <class T, int N>
KWRESULT KwArray<T, N>::Set(int n, const T *source)
{
    if (n == 0) {
        if (capacity > 2 * N) {
            FreeBlock();
            elements = nullptr;
            capacity = 0;
        }
        count = 0;
        return KWOK;
    }
    if (Alloc(n, 0) != KWOK) {
        KwVerbosePrintf("KwArray::Set()\n  Low Memory Warning!!\n");
        return KWERR;
    }
    if (source != nullptr) {
        Copy(elements, source, n);
    }
    return KWOK;
}

template <class T, int N>
KWRESULT KwArray<T, N>::Append(const T &value)
{
    // Growing may move or free the block that holds the value.
    if (count > 0 && &value >= elements && &value < elements + count) {
        T copy = value;
        if (Alloc(count + 1, 1) != KWOK) {
            return KWERR;
        }
        elements[count - 1] = copy;
        return KWOK;
    }
    if (Alloc(count + 1, 1) != KWOK) {
        return KWERR;
    }
    elements[count - 1] = value;
    return KWOK;
}

template <class T, int N>
KWRESULT KwArray<T, N>::Append(int n, const T *source)
{
    int old = count;
    if (Alloc(count + n, 1) != KWOK) {
        return KWERR;
    }
    Copy(elements + old, source, n);
    return KWOK;
}

template <class T, int N>
KWRESULT KwArray<T, N>::Insert(int i, const T &value)
{
    if (i < 0 || i > count) {
        return KWERR;
    }
    if (Alloc(count + 1, 1) != KWOK) {
        return KWERR;
    }
    for (int k = count - 1; k > i; --k) {
        elements[k] = elements[k - 1];
    }
    elements[i] = value;
    return KWOK;
}

template <class T, int N>
KWRESULT KwArray<T, N>::Delete(int i)
{
    if (i < 0 || i >= count) {
        return KWERR;
    }
    for (int k = i; k < count - 1; ++k) {
        elements[k] = elements[k + 1];
    }
    --count;
    Shrink();
    return KWOK;
}

template <class T, int N>
KWRESULT KwArray<T, N>::DeleteBySwapping(int i)
{
    if (i < 0 || i >= count) {
        return KWERR;
    }
    if (i != count - 1) {
        elements[i] = elements[count - 1];
    }
    --count;
    Shrink();
    return KWOK;
}

template <class T, int N>
KWRESULT KwArray<T, N>::SetItem(int i, const T &value)
{
    if (i < 0 || i >= count) {
        return KWERR;
    }
    elements[i] = value;
    return KWOK;
}

template <class T, int N>
KWRESULT KwArray<T, N>::Shrink()
{
    if (!IsHeapBlock()) {
        return KWOK;
    }
    int half = capacity / 2;
    if (count <= N) {
        Copy(builtIn, elements, count);
        FreeBlock();
        elements = builtIn;
        capacity = 0;
        return KWOK;
    }
    if (count >= half) {
        return KWOK;
    }
    int d = half;
    while (d > 2 * N && d > 2 * count) {
        d /= 2;
    }
    T *block = NewBlock(d);
    if (block == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwArray::Shrink()");
        return KWERR;
    }
    Copy(block, elements, count);
    FreeBlock();
    elements = block;
    capacity = d;
    return KWOK;
}

template <class T, int N>
T &KwArray<T, N>::v(int i)
{
    if (i >= 0 && i < count) {
        return elements[i];
    }
    KwVerbosePrintf("KwArray::v()\n  Array Subscript Exceeded\n");
    return Scratch();
}

template <class T, int N>
T &KwArray<T, N>::GetTopItem()
{
    if (count > 0) {
        return elements[0];
    }
    KwVerbosePrintf("KwArray::GetTopItem()\n  The array is empty.\n");
    return Scratch();
}

template <class T, int N>
T &KwArray<T, N>::GetEndItem()
{
    if (count > 0) {
        return elements[count - 1];
    }
    KwVerbosePrintf("KwArray::GetEndItem()\n  The array is empty.\n");
    return Scratch();
}

// Plain integer-array helpers used beside KwArray.
KWBOOL KwIsIncluded(int n, const int *values, int value);
KWBOOL KwFindIndex(int &index, int n, const int *values, int value);  // first match

template <class T>
T &KwSwap(T &a, T &b)
{
    T t = a;
    a = b;
    b = t;
    return a;
}

#endif
