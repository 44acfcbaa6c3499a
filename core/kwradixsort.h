#ifndef KWRADIXSORT_H
#define KWRADIXSORT_H

// KwRadixSortStable: sorts n items in ascending order of their member
// `unsigned key`, stably: items of equal key keep the order they had.
//
// Contract:
// - One pass a digit of the key, lowest first. The digits split the bits up
//   to the largest key's highest into as few passes of at most 11 bits as
//   will hold them (keys below 2^22 take two), and a pass whose digit is the
//   same in every key is skipped. Each pass reads the items in order and
//   writes them into one run a digit value, so the memory it touches stays
//   in order too.
// - Needs scratch of n items: without memory it tells the error hook and
//   gives KWERR with the items as they were. n below 2 gives KWOK at once.
//   The form with a scratch given uses that instead and always succeeds.
// - Item needs a default constructor and copying.

#include <new>

#include "core/kwerror.h"
#include "core/kwresult.h"

enum { KWRADIX_MOST_BITS = 11, KWRADIX_MOST_PASSES = 3 };

// Passes and bits a digit for keys up to largest.
inline void KwRadixDigits(int &passes, int &bits, unsigned largest)
{
    int used = 0;
    while (used < 32 && (largest >> used) != 0) {
        ++used;
    }
    passes = (used + KWRADIX_MOST_BITS - 1) / KWRADIX_MOST_BITS;
    bits = passes > 0 ? (used + passes - 1) / passes : 0;
}

template <class Item>
KWRESULT KwRadixSortStable(int n, Item *items, Item *scratch)
{
    if (n < 2) {
        return KWOK;
    }
    unsigned largest = 0;
    for (int i = 0; i < n; ++i) {
        largest = items[i].key > largest ? items[i].key : largest;
    }
    int passes, bits;
    KwRadixDigits(passes, bits, largest);
    const int values = 1 << KWRADIX_MOST_BITS;
    unsigned mask = (1u << bits) - 1;
    int count[KWRADIX_MOST_PASSES][values] = {};
    for (int i = 0; i < n; ++i) {
        for (int d = 0; d < passes; ++d) {
            count[d][(items[i].key >> (bits * d)) & mask]++;
        }
    }
    Item *from = items;
    Item *to = scratch;
    for (int d = 0; d < passes; ++d) {
        int shift = bits * d;
        if (count[d][(from[0].key >> shift) & mask] == n) {
            continue;  // every key has this digit
        }
        int *start = count[d];  // turned into where each digit's run begins
        for (int v = 0, sum = 0; v <= (int)mask; ++v) {
            int c = start[v];
            start[v] = sum;
            sum += c;
        }
        for (int i = 0; i < n; ++i) {
            to[start[(from[i].key >> shift) & mask]++] = from[i];
        }
        Item *t = from;
        from = to;
        to = t;
    }
    if (from != items) {
        for (int i = 0; i < n; ++i) {
            items[i] = from[i];
        }
    }
    return KWOK;
}

template <class Item>
KWRESULT KwRadixSortStable(int n, Item *items)
{
    if (n < 2) {
        return KWOK;
    }
    Item *scratch = new (std::nothrow) Item[n];
    if (scratch == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwRadixSortStable()");
        return KWERR;
    }
    KwRadixSortStable(n, items, scratch);
    delete[] scratch;
    return KWOK;
}

#endif
