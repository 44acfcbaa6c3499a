// Region queries of the shell lattice: the polygons, vertices and cells that
// a block range, a point set, a polygon or a segment reaches.

#include <math.h>

#include "core/kwkeyset.h"
#include "core/kwsort.h"
#include "geometry/kwbox.h"
#include "geometry/kwclip.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"
#include "geometry/mesh/kwshelllatticelocal.h"

// Turns a place in space into lists of what the lattice's cells hold there. Points and boxes
// become a range of block indices, whose cells are visited and their polygons or vertices
// appended; a polygon found in several cells is kept once, by its search key. The
// colliding-polygon query starts instead from the table of cells kept for a polygon. A segment
// becomes a list of cells, which AddEdgePiece uses to store an edge in each of them. The polygons
// and vertices are found by cell, so they are candidates for an exact test.
KWRESULT KwShellLattice::MakeListOfPolygonsThatGoThroughTheBlockRegion(KwShellLatticePolygonList &list, int x1,
                                                                       int y1, int z1, int x2, int y2,
                                                                       int z2) const
{
    list.Set(0, nullptr);
    KwKeySet seen(255);
    KWRESULT res = KWOK;
    // The corners may come in any order on each axis: x1 = 5 and x2 = 2 visit 2 to 5, both
    // included.
    for (int x = x1 < x2 ? x1 : x2; x <= (x1 < x2 ? x2 : x1); ++x) {
        for (int y = y1 < y2 ? y1 : y2; y <= (y1 < y2 ? y2 : y1); ++y) {
            for (int z = z1 < z2 ? z1 : z2; z <= (z1 < z2 ? z2 : z1); ++z) {
                const KwShellLatticeElem *elem = GetBlock(x, y, z);
                // An index outside the lattice is reported and skipped; it does not change the
                // result, and the other cells are still listed.
                if (elem == nullptr) {
                    KwVerbosePrintf("KwShellLattice::MakeListOfPolygonsThatGoThroughTheBlockRegion()\n");
                    KwVerbosePrintf("  Block Index Out Of Range %d %d %d\n", x, y, z);
                    continue;
                }
                for (int i = 0; i < elem->plgList.GetN(); ++i) {
                    KwShellPlgHandle plHd = elem->plgList[i];
                    KwKeySetKey key = shell->GetPolygonSearchKey(plHd);
                    if (seen.IsIncluded(key) != KWTRUE) {
                        seen.AddKey(key);
                        // A failed append is remembered while the walk goes on, so a later success
                        // cannot hide it.
                        res = list.Append(plHd) == KWOK ? res : KWERR;
                    }
                }
            }
        }
    }
    return res;
}

KWRESULT KwShellLattice::MakeListOfPolygonsInRegionOfPoints(KwShellLatticePolygonList &list, int n,
                                                            const KwVec3 p[]) const
{
    list.Set(0, nullptr);
    KwVec3 min, max;
    if (!KwShellLatticePointBox(min, max, n, p)) {
        return KWERR;
    }
    // With both corners of the points' box inside the sub-lattice, every point is inside too, and
    // the sub-lattice can answer alone. If only one corner is, this lattice answers from its own
    // cells.
    if (subLattice != nullptr && KwIsInsideBox3(min, subLattice->min, subLattice->max) == KWTRUE &&
        KwIsInsideBox3(max, subLattice->min, subLattice->max) == KWTRUE) {
        return subLattice->MakeListOfPolygonsInRegionOfPoints(list, n, p);
    }
    return MakeListOfPolygonsInBox(list, min, max);
}

KWRESULT KwShellLattice::MakeListOfPolygonsInBox(KwShellLatticePolygonList &list, const KwVec3 &a,
                                                 const KwVec3 &b) const
{
    list.Set(0, nullptr);
    const KwVec3 corner[2] = {a, b};
    KwShellLatticeIndex lo, hi;
    if (ClampedRange(lo, hi, 2, corner) != KWOK) {
        return KWERR;
    }
    return MakeListOfPolygonsThatGoThroughTheBlockRegion(list, lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
}

// Vertices are appended cell by cell, without a check against the points' box, so the caller gets
// those of whole cells. On an error the list keeps what was appended before it.
KWRESULT KwShellLattice::MakePossibllyIncludedVertexList(KwShellLatticeVertexList &list, int n,
                                                         const KwVec3 p[]) const
{
    list.Set(0, nullptr);
    KwShellLatticeIndex lo, hi;
    if (ClampedRange(lo, hi, n, p) != KWOK) {
        return KWERR;
    }
    for (int x = lo.x; x <= hi.x; ++x) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int z = lo.z; z <= hi.z; ++z) {
                const KwShellLatticeElem *elem = GetBlock(x, y, z);
                if (elem == nullptr) {
                    KwVerbosePrintf("KwShellLattice::MakePossibllyIncludedVertexList()\n");
                    KwVerbosePrintf("  Internal Error(1)\n");
                    return KWERR;
                }
                if (list.Append(elem->vtxList.GetN(), elem->vtxList.GetArray()) != KWOK) {
                    return KWERR;
                }
            }
        }
    }
    return KWOK;
}

// Sorted by search key, so that copies stand together; walking down from the
// end, a copy (or the polygon itself) is overwritten by the last element,
// which is already unique, and the list shrinks.
KWRESULT KwShellLattice::MakePossibllyCollidingPolygonList(KwShellLatticePolygonList &list,
                                                           KwShellPlgHandle plHd) const
{
    if (usePlgToCellTable != 1) {
        KwPrintf("KwShellLattice::MakePossibllyCollidingPolygonList(plHdList,plHd)\n");
        KwPrintf("  This function is unavailable because plgToCellTable is disabled.\n");
        return KWERR;
    }
    list.Set(0, nullptr);
    unsigned key = shell == nullptr ? 0 : shell->GetPolygonSearchKey(plHd);
    // A polygon that the table does not know gives no cells: the list stays empty and the result
    // is KWOK.
    const KwArray<KwShellLatticeCellOfPolygon> *cellsOf = plgToCellTable.FindElement(1, &key);
    for (int i = 0; cellsOf != nullptr && i < cellsOf->GetN(); ++i) {
        const KwShellLatticeElem *elem = GetBlock((*cellsOf)[i].x, (*cellsOf)[i].y, (*cellsOf)[i].z);
        if (elem != nullptr && list.Append(elem->plgList.GetN(), elem->plgList.GetArray()) != KWOK) {
            return KWERR;
        }
    }
    KwArray<unsigned> keys;
    if (keys.Set(list.GetN(), nullptr) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < list.GetN(); ++i) {
        keys[i] = shell->GetPolygonSearchKey(list[i]);
    }
    // The handles are moved along with their keys, which brings equal handles side by side for the
    // pass below.
    KwQuickSort(list.GetN(), keys.GetArray(), list.GetArray());
    // Sorted as A A B C with plHd = B: at i = 2, C replaces B; at i = 1, C replaces the second A;
    // A C is left. Walking down keeps list[i - 1] in its sorted place until its turn.
    for (int i = list.GetN() - 1; i >= 1; --i) {
        if (list[i] == list[i - 1] || list[i] == plHd) {
            list[i] = list[list.GetN() - 1];
            list.Resize(list.GetN() - 1);
        }
    }
    // The loop stops at 1, so the first element is compared with plHd here.
    if (list.GetN() > 0 && list[0] == plHd) {
        list[0] = list[list.GetN() - 1];
        list.Resize(list.GetN() - 1);
    }
    return KWOK;
}

// Walks the segment along its main axis u in slabs one cell long: each slab's
// piece of the segment gives a block range, of which the cells not in the
// previous slab's range are listed.
KWRESULT KwShellLattice::MakeListOfBlocksOnSegment(KwShellLatticeBlockList &list, const KwVec3 &a,
                                                   const KwVec3 &b) const
{
    list.Set(0, nullptr);
    KwVec3 p = a, q = b;
    // Clipping is needed only when an end lies outside. A segment that misses the lattice is no
    // error: the list is empty and the result is KWOK.
    if (KwIsInsideBox3(a, min, max) != KWTRUE || KwIsInsideBox3(b, min, max) != KWTRUE) {
        if (KwClipLineSegment(p, q, a, b, min, max) != KWOK) {
            return KWOK;
        }
    }
    KwVec3 d = q - p;
    double ad[3] = {fabs(d.x()), fabs(d.y()), fabs(d.z())};
    // ad[u] is the largest of the three, also on a tie, so it is zero only when p and q coincide.
    // That case must return before the division by d[u].
    int u = ad[0] > ad[1] && ad[0] > ad[2] ? 0 : ad[1] > ad[2] ? 1 : 2;
    const double size[3] = {lx, ly, lz};
    KwShellLatticeIndex lo, hi;
    const KwVec3 ends[2] = {p, q};
    if (ClampedRange(lo, hi, 2, ends) != KWOK) {
        return KWERR;
    }
    if (ad[u] == 0.0) {
        return list.Append(lo);  // a point
    }
    // The sign of d[u] cancels out: with d = (-4, 2, 0) and cells of size 1 the step is (1, -0.5,
    // 0). The walk therefore starts at the end with the smaller u, and cells come in that order,
    // not from a to b.
    KwVec3 step = d * (size[u] / d[u]);  // one cell along +u
    KwVec3 start = p[u] < q[u] ? p : q;
    // One slab for each index on u. A segment from 0.5 to 2.2 cells has indices 0 to 2, so 3
    // slabs, which end at 3.5: cells just past the segment may be listed too.
    int slabs = (u == 0 ? hi.x - lo.x : u == 1 ? hi.y - lo.y : hi.z - lo.z) + 1;
    KwShellLatticeIndex plo = {0, 0, 0}, phi = {-1, -1, -1};  // no previous slab
    for (int i = 0; i < slabs; ++i) {
        const KwVec3 piece[2] = {start + step * i, start + step * (i + 1)};
        KwShellLatticeIndex slo, shi;
        if (ClampedRange(slo, shi, 2, piece) != KWOK) {
            return KWERR;
        }
        for (int x = slo.x; x <= shi.x; ++x) {
            for (int y = slo.y; y <= shi.y; ++y) {
                for (int z = slo.z; z <= shi.z; ++z) {
                    // Neighbouring slabs share an end point and so share cells. Looking back one
                    // slab is enough, because on each axis the ranges move in one direction only
                    // and a cell once left does not return.
                    bool before = plo.x <= x && x <= phi.x && plo.y <= y && y <= phi.y && plo.z <= z && z <= phi.z;
                    if (!before && list.Append(KwShellLatticeIndex{x, y, z}) != KWOK) {
                        return KWERR;
                    }
                }
            }
        }
        plo = slo;
        phi = shi;
    }
    return KWOK;
}

KWRESULT KwShellLattice::AddEdgePiece(const KwShellVtxHandle edge[2], int value)
{
    KwVec3 a, b;
    KwShellLatticeBlockList cellList;
    if (shell == nullptr || shell->VertexPosition(a, edge[0]) != KWOK || shell->VertexPosition(b, edge[1]) != KWOK ||
        MakeListOfBlocksOnSegment(cellList, a, b) != KWOK) {
        return KWERR;
    }
    KwShellLatticeEdgePiece piece = {{edge[0], edge[1]}, value};
    // An edge wholly outside the lattice has no cells and is stored nowhere, with KWOK. If an
    // append fails, the cells before it keep their piece.
    for (int i = 0; i < cellList.GetN(); ++i) {
        const KwShellLatticeIndex &c = cellList[i];
        if (GetBlock(c.x, c.y, c.z)->edgList.Append(piece) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}
