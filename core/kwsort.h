#ifndef KWSORT_H
#define KWSORT_H

// In-place ascending sorts that carry a companion array along: every swap of
// two keys swaps the companion entries at the same positions, so a caller
// sorts keys and gets the matching permutation of handles, indices or
// records. A null companion is never touched. Neither sort is stable, and
// neither allocates; both recurse.
//
// KwQuickSortString: keys are zero-terminated texts in unsigned byte order
// (strcmp); the pivot is the middle key. With verbose 1 it traces each call
// ("KwQuickSortString (const char *) n") and each retry through the print
// statement of KwPrintf.
//
// KwQuickSort / KwQuickSortRange: numeric keys (double, signed or unsigned
// integers of up to 32 bits), split at the midpoint of the key range rather
// than at a key, so each level halves the range: at most 32 levels for 32-bit
// keys. lo and hi given to KwQuickSortRange must be the smallest and the
// largest of the n keys.

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <type_traits>

#include "core/kwarray.h"
#include "core/kwprintf.h"

template <class K, class C>
inline void KwSwapWithCompanion(K *keys, C *companion, int a, int b)
{
    if (a == b) {
        return;
    }
    KwSwap(keys[a], keys[b]);
    if (companion != nullptr) {
        KwSwap(companion[a], companion[b]);
    }
}

// One pass of the string sort: moves the keys below the pivot to the front
// and returns their number m; sets allEqual, and alt to the last key met that
// differs from the pivot.
template <class C>
int KwPartitionStrings(int n, const char **keys, C *companion, const char *pivot,
                       bool &allEqual, const char *&alt)
{
    int m = 0;
    allEqual = true;
    for (int i = 0; i < n; ++i) {
        int c = strcmp(keys[i], pivot);
        if (c < 0) {
            KwSwapWithCompanion(keys, companion, i, m);
            ++m;
        }
        if (c != 0) {
            alt = keys[i];
            allEqual = false;
        }
    }
    return m;
}

template <class C>
int KwQuickSortString(int n, const char **keys, C *companion, int verbose)
{
    if (n < 2) {
        return 1;
    }
    const char *pivot = keys[n / 2];
    if (verbose == 1) {
        KwPrintf("KwQuickSortString (const char *) %d\n", n);
    }
    for (;;) {
        bool allEqual;
        const char *alt = nullptr;
        int m = KwPartitionStrings(n, keys, companion, pivot, allEqual, alt);
        if (allEqual) {
            return 1;
        }
        if (m > 0) {
            KwQuickSortString(m, keys, companion, verbose);
            KwQuickSortString(n - m, keys + m, companion ? companion + m : nullptr, verbose);
            return 1;
        }
        // The pivot was the smallest key: the larger key met last is a
        // pivot that splits.
        if (verbose == 1) {
            KwPrintf("KwQuickSortString: Trying again %08x %08x\n",
                     (unsigned)(uintptr_t)pivot, (unsigned)(uintptr_t)alt);
        }
        pivot = alt;
    }
}

inline int KwQuickSortString(int n, const char **keys, std::nullptr_t, int verbose)
{
    return KwQuickSortString(n, keys, (int *)nullptr, verbose);
}

// Midpoint of the key range, formed without overflow: toward zero for signed
// keys, down for unsigned ones. For floating-point keys a midpoint that is
// not below hi (rounding, or an infinite bound) becomes lo, so the range
// still splits.
template <class K>
K KwSortMidpoint(K lo, K hi)
{
    if constexpr (std::is_floating_point<K>::value) {
        K mid = lo * (K)0.5 + hi * (K)0.5;
        return mid < hi ? mid : lo;
    } else {
        static_assert(sizeof(K) <= 4, "integer keys of up to 32 bits");
        if constexpr (std::is_signed<K>::value) {
            return (K)(((int64_t)lo + (int64_t)hi) / 2);
        } else {
            return (K)(((uint64_t)lo + (uint64_t)hi) / 2);
        }
    }
}

// The range did not split, so at most two key values remain: gathers the
// keys equal to the smallest one in front of the others.
template <class K, class C>
void KwGatherSmallest(int n, K *keys, C *companion)
{
    K s = keys[0];
    for (int j = 1; j < n; ++j) {
        if (keys[j] < s) {
            s = keys[j];
        }
    }
    int j = 0;
    while (j < n && keys[j] == s) {
        ++j;
    }
    for (int p = n - 1; p > j; --p) {
        if (keys[p] == s) {
            KwSwapWithCompanion(keys, companion, p, j);
            // Keep j on the first key that is not s.
            while (++j < p && keys[j] == s) {
            }
        }
    }
}

template <class K, class C>
int KwQuickSortRange(int n, K *keys, C *companion, K lo, K hi)
{
    if (n < 2) {
        return 1;
    }
    K mid = KwSortMidpoint(lo, hi);
    int i = 0;
    K lowMax = lo;
    K highMin = hi;
    for (int j = 0; j < n; ++j) {
        K k = keys[j];
        if (k <= mid) {
            KwSwapWithCompanion(keys, companion, j, i);
            ++i;
            if (k > lowMax) {
                lowMax = k;
            }
        } else if (k < highMin) {
            highMin = k;
        }
    }
    if (i != 0 && i != n) {
        KwQuickSortRange(i, keys, companion, lo, lowMax);
        KwQuickSortRange(n - i, keys + i, companion ? companion + i : nullptr, highMin, hi);
        return 1;
    }
    KwGatherSmallest(n, keys, companion);
    return 1;
}

template <class K, class C>
int KwQuickSort(int n, K *keys, C *companion)
{
    if (n < 2) {
        return 1;
    }
    K lo = keys[0];
    K hi = keys[0];
    for (int i = 1; i < n; ++i) {
        if (keys[i] < lo) {
            lo = keys[i];
        }
        if (keys[i] > hi) {
            hi = keys[i];
        }
    }
    return KwQuickSortRange(n, keys, companion, lo, hi);
}

template <class K>
int KwQuickSort(int n, K *keys, std::nullptr_t)
{
    return KwQuickSort(n, keys, (char *)nullptr);
}

template <class K>
int KwQuickSortRange(int n, K *keys, std::nullptr_t, K lo, K hi)
{
    return KwQuickSortRange(n, keys, (char *)nullptr, lo, hi);
}

// Index of an element equal to the sought value among n sorted elements, or
// -1. compare(i) is negative, zero or positive as the sought value lies
// below, at or above element i. Among equal elements the search settles on
// the last one it can tell from the greater ones.
template <class Compare>
int KwBinarySearch(int n, Compare compare)
{
    if (n <= 0) {
        return -1;
    }
    int lo = 0;
    int hi = n - 1;
    while (hi - lo > 1) {
        int mid = lo + (hi - lo) / 2;
        if (compare(mid) < 0) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    if (compare(lo) == 0) {
        return lo;
    }
    return compare(hi) == 0 ? hi : -1;
}

#endif
