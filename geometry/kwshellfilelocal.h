#ifndef KWSHELLFILELOCAL_H
#define KWSHELLFILELOCAL_H

// What the mesh file readers share.

#include <limits.h>
#include <stdlib.h>

// A whole number as atoi reads it (text that is no number gives 0), held to
// the int range, so that an index check sees a huge number as out of range.
inline long KwShellReadInteger(const char *text)
{
    long v = strtol(text, nullptr, 10);
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v);
}

#endif
