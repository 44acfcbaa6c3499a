/*
 * Searches plain int arrays from the front, stopping at the first match; an n of zero or less
 * finds nothing.
 */
#include "core/kwarray.h"

KWBOOL KwIsIncluded(int n, const int *values, int value)
{
    for (int i = 0; i < n; ++i) {
        if (values[i] == value) {
            return KWTRUE;
        }
    }
    return KWFALSE;
}

KWBOOL KwFindIndex(int &index, int n, const int *values, int value)
{
    for (int i = 0; i < n; ++i) {
        if (values[i] == value) {
            // Written only on a match, so the caller's value survives a failed search.
            index = i;
            return KWTRUE;
        }
    }
    return KWFALSE;
}
