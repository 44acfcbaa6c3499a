#ifndef KWSHELLVISUALLOCAL_H
#define KWSHELLVISUALLOCAL_H

// Shared by the shell visual's source files: what a read collects for its
// end.

#include "core/kwarray.h"
#include "geometry/models/kwshellvisual.h"

// The polygons with a "B" line, the R-marked vertices, the "ZA" numbers in
// pairs and the "ZZ" numbers.
class KwShellVisual::ReadLists
{
public:
    KwArray<KwShellPlgHandle> bright;
    KwArray<KwShellVtxHandle> smooth;
    KwArray<int> transparency;
    KwArray<int> transparentOnly;
};

#endif
