#ifndef KWRADIXSORT_H
#define KWRADIXSORT_H

// KwRadixSortStable: sorts n items in ascending order of their member
// `unsigned key`, stably: items of equal key keep the order they had.
//
// Contract:
// - One pass a byte of the key, lowest first; a pass whose byte is the same
//   in every key is skipped, so keys below 2^16 take at most two passes.
//   Each pass reads the items in order and writes them into 256 runs, which
//   keeps the memory it touches in order too.
// - Needs scratch of n items: without memory it tells the error hook and
//   gives KWERR with the items as they were. n below 2 gives KWOK at once.
// - Item needs a default constructor and copying.

#include <new>

#include "core/kwerror.h"
#include "core/kwresult.h"

template <class Item>
KWRESULT KwRadixSortStable(int n, Item *items)
{
    if (n < 2) {
        return KWOK;
    }
    int count[4][256] = {};
    for (int i = 0; i < n; ++i) {
        for (int d = 0; d < 4; ++d) {
            count[d][(items[i].key >> (8 * d)) & 255]++;
        }
    }
    Item *scratch = new (std::nothrow) Item[n];
    if (scratch == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwRadixSortStable()");
        return KWERR;
    }
    Item *from = items;
    Item *to = scratch;
    for (int d = 0; d < 4; ++d) {
        int shift = 8 * d;
        if (count[d][(from[0].key >> shift) & 255] == n) {
            continue;  // every key has this byte
        }
        int start[256];
        for (int b = 0, sum = 0; b < 256; ++b) {
            start[b] = sum;
            sum += count[d][b];
        }
        for (int i = 0; i < n; ++i) {
            to[start[(from[i].key >> shift) & 255]++] = from[i];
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
    delete[] scratch;
    return KWOK;
}

#endif
