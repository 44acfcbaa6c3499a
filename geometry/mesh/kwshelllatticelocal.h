#ifndef KWSHELLLATTICELOCAL_H
#define KWSHELLLATTICELOCAL_H

// What the shell lattice's topic files share: the ring walk of the nearest
// searches and the inside test, and small readers of the shell.

#include "core/kwarray.h"
#include "geometry/kwbox.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"
#include "geometry/kwvec.h"

// A face of a ring: the axis across it and its side (-1 or +1).
struct KwShellLatticeRingFace {
    int axis;
    int sign;
};

// The ring of radius r around cell b: the cells at Chebyshev distance r, for
// each in-face offset k from -r to r, for each l from -r to r, one cell on
// each face in the given order (k runs along the lower of the face's two
// axes, l along the higher). Cells on the cube's edges come once per face
// that holds them; radius 0 is b itself, once. Offsets that put a cell
// outside 0..last on every axis are left out, so a ring far from the
// lattice costs little. f(x, y, z) returns false to stop the walk; the walk
// then returns false.
template <class F>
bool KwShellLatticeVisitRing(int r, const int b[3], const int last[3], const KwShellLatticeRingFace faces[6], F f)
{
    if (r == 0) {
        return f(b[0], b[1], b[2]);
    }
    int lo = r, hi = -r;
    for (int a = 0; a < 3; ++a) {
        lo = -b[a] < lo ? -b[a] : lo;
        hi = last[a] - b[a] > hi ? last[a] - b[a] : hi;
    }
    lo = lo < -r ? -r : lo;
    hi = hi > r ? r : hi;
    for (int k = lo; k <= hi; ++k) {
        for (int l = lo; l <= hi; ++l) {
            for (int i = 0; i < 6; ++i) {
                int c[3];
                int axis = faces[i].axis;
                int u = axis == 0 ? 1 : 0;
                int w = axis == 2 ? 1 : 2;
                c[axis] = b[axis] + faces[i].sign * r;
                c[u] = b[u] + k;
                c[w] = b[w] + l;
                if (!f(c[0], c[1], c[2])) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The box of n points; false for none.
inline bool KwShellLatticePointBox(KwVec3 &min, KwVec3 &max, int n, const KwVec3 p[])
{
    if (n <= 0) {
        return false;
    }
    KwBoundingBoxMaker3 maker;
    maker.Make(n, p);
    maker.Get(min, max);
    return true;
}

// The positions of a polygon's loop, through the shell's matrix.
typedef KwArray<KwVec3, 16> KwShellLatticePositions;

#endif
