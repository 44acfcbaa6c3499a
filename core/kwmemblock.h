#ifndef KWMEMBLOCK_H
#define KWMEMBLOCK_H

// Scratch memory for the length of one call.
//
// KwOneMemoryBlock<T, N> hands out one block of at least n elements: the
// built-in block of N elements when n fits (no heap traffic), a heap block
// otherwise. One object serves one request in its life; a second request is
// refused with a message and null, and the first block stays valid. The
// contents are not initialised beyond T's default constructor.
//
// KwTemporaryObject<T> is the heap-only variant: GetArray hands out one heap
// array, ReleaseArray gives it back so the object can serve again.
//
// Both are local objects of one function; the caller tests the result for
// null before use. KwNewArray is the checked array allocation they share with
// the containers: null for a negative or unrepresentable length, never an
// exception.

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwlog.h"
#include "core/kwprintf.h"
#include "core/kwresult.h"

// n default-constructed elements from the heap, or null (negative n, a size
// past the address range, or no memory). Free with delete[].
template <class T>
T *KwNewArray(int n)
{
    if (n < 0 || (size_t)n > SIZE_MAX / sizeof(T)) {
        return nullptr;
    }
    return new (std::nothrow) T[n];
}

template <class T, int N>
class KwOneMemoryBlock
{
public:
    KwOneMemoryBlock() : handedOut(nullptr)
    {
    }
    virtual ~KwOneMemoryBlock()
    {
        if (handedOut != builtIn) {
            delete[] handedOut;
        }
    }
    KwOneMemoryBlock(const KwOneMemoryBlock &) = delete;
    KwOneMemoryBlock &operator=(const KwOneMemoryBlock &) = delete;

    // A block of at least n elements (the built-in one for n <= N, n <= 0
    // included), or null: on a second request, or when the heap has none.
    T *GetMemoryBlock(int n)
    {
        if (handedOut != nullptr) {
            KwVerbosePrintf(
                "KwOneMemoryBlock::GetMemoryBlock\n"
                "  Attempted doubely get memory block from one KwOneMemoryBlock\n");
            return nullptr;
        }
        if (n <= N) {
            handedOut = builtIn;
            return handedOut;
        }
        handedOut = KwNewArray<T>(n);
        if (handedOut == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwOneMemoryBlock::GetMemoryBlock()");
        }
        return handedOut;
    }

private:
    T builtIn[N];
    T *handedOut;  // null while fresh; builtIn or a heap block afterwards
};

template <class T>
class KwTemporaryObject
{
public:
    KwTemporaryObject() : array(nullptr)
    {
    }
    ~KwTemporaryObject()
    {
        delete[] array;
    }
    KwTemporaryObject(const KwTemporaryObject &) = delete;
    KwTemporaryObject &operator=(const KwTemporaryObject &) = delete;

    // A new heap array of n elements, or null: while an array is held, or
    // when none can be allocated. The refusals are logged as warnings.
    T *GetArray(int n)
    {
        if (array != nullptr) {
            KwLog(KWLOG_WARNING, "KwTemporaryObject::GetArray()\n  This instance is already used.\n");
            return nullptr;
        }
        array = KwNewArray<T>(n);
        if (array == nullptr) {
            KwLog(KWLOG_WARNING, "KwTemporaryObject::GetArray()\n  Cannot allocate memory block.\n");
        }
        return array;
    }

    KWRESULT ReleaseArray()
    {
        delete[] array;
        array = nullptr;
        return KWOK;
    }

private:
    T *array;
};

#endif
