#ifndef KWSHELLRAYINDEX_H
#define KWSHELLRAYINDEX_H

// KwShellRayIndex: the boxes of a mesh's polygons in a tree, for the inside
// tests of many points of a mesh that does not change meanwhile (the
// octree's classification).
//
// Contract:
// - Make reads the shell's polygons as they stand, through its matrix. The
//   index refers to the shell and holds while no position, loop, polygon or
//   the matrix changes; the normals and their valid flag are read at each
//   test.
// - IsInsideSolid gives what KwShell::IsInsideSolid(pos, 0) gives, with the
//   same messages: each ray takes, in the mesh's order, only the polygons
//   whose boxes it may come near, and tests each as the count over every
//   polygon does; the polygons it leaves out are ones that count passes over
//   by their boxes before testing them.
// - The tree: the polygons' boxes ordered along a space-filling curve of
//   their centres, then boxes of eight boxes up to one. A ray enters a box
//   of boxes unless it misses it grown by twice the margin of the widest of
//   its polygons, which holds every polygon's box grown by its own margin
//   (kwshellraylocal.h); at a polygon's box it makes the count's own test.
// - Without memory Make gives 0 and IsInsideSolid counts over every polygon.

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/kwvec.h"
#include "geometry/mesh/kwshellitem.h"

class KwShell;

class KwShellRayIndex
{
public:
    KwShellRayIndex();
    KWRESULT Make(const KwShell &shell);
    KWSIDE IsInsideSolid(const KwVec3 &pos) const;
    // The count of KwShell::CountRayIntersection with no polygon skipped.
    KWSIDE CountRayIntersection(int &count, const KwVec3 &org, const KwVec3 &dir) const;

private:
    struct Box {
        KwVec3 mn, mx;
        double width;  // the most |mn| + |mx| (1-norms) of its polygons; HUGE_VAL beyond doubles
    };
    enum { kFan = 8, kMostLevels = 12 };

    const KwShell *shell;
    KwArray<KwShellPlgHandle> polygon;  // in the shell's order; only those with vertices
    KwArray<int> leafPolygon;           // of each box of the lowest level
    KwArray<Box> level[kMostLevels];    // level 0: a box a polygon; above: a box for eight below
    int nLevel;

    KWRESULT Order();
    KWRESULT Stack();
    // The polygons (numbers into polygon) whose boxes the ray may come
    // near, in the shell's order; 0 without memory.
    KWRESULT Near(KwArray<int, 256> &near, const KwVec3 &org, const KwVec3 &dir) const;
};

#endif
