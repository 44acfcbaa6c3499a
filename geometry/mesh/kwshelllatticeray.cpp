// Rays through the shell lattice, and the mesh's ray shooting that may use
// one: only the polygons of the cells along the ray are tested.

#include "core/kwkeyset.h"
#include "geometry/kwbox.h"
#include "geometry/kwclip.h"
#include "geometry/kwinside.h"
#include "geometry/kwplane.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"
#include "geometry/mesh/kwshelllatticelocal.h"

namespace {

// Finds where rays cross the mesh while testing only the polygons listed by cells near the ray.
// The lattice's queries turn the ray into a list of cells, test each polygon once, and either keep
// the nearest hit ahead of the origin or gather the hits and their parity. The mesh's queries
// gather crossings of a segment, from a lattice's candidates or, without a lattice, from every
// polygon. Their infinite ray is first cut to the mesh's grown box and then handed to the finite
// one.
bool IsExcluded(KwShellPlgHandle plHd, int n, const KwShellPlgHandle exclude[])
{
    for (int i = 0; i < n; ++i) {
        if (exclude[i] == plHd) {
            return true;
        }
    }
    return false;
}

// Where the line meets the polygon ahead of its origin (or within the
// tolerance behind it); 0 when it does not.
KWRESULT LineHitsPolygon(KwVec3 &at, const KwShellLatticePositions &pos, const KwVec3 &origin, const KwVec3 &dir)
{
    int n = pos.GetN();
    bool ahead = false;
    for (int i = 0; i < n && !ahead; ++i) {
        ahead = KwDot3(pos[i] - origin, dir) > -KwTolerance;
    }
    KwPlane plane;
    // A vertex ahead is not enough: a polygon that straddles the origin can still meet the line
    // behind it, so the meeting point is tested as well. That test must come last, since
    // GetIntersection sets the point it reads.
    if (!ahead || plane.MakeBestFitPlane(n, pos.GetArray()) != KWOK || plane.GetIntersection(at, origin, dir) != KWOK ||
        KwDot3(at - origin, dir) <= -KwTolerance) {
        return KWERR;
    }
    KwVec3 normal;
    plane.GetNormal(normal);
    KWSIDE side = n == 3 ? KwCheckInsideTriangle3(at, pos.GetArray()) : KwCheckInsidePolygon3(at, n, pos.GetArray(), normal);
    // A point on the boundary counts as a hit, so a ray through an edge shared by two polygons is
    // not lost between them.
    return side == KWSIDE_INSIDE || side == KWSIDE_BOUNDARY ? KWOK : KWERR;
}

}  // namespace

KWRESULT KwShellLattice::FindFirstIntersection(KwShellPlgHandle &plHd, KwVec3 &point, const KwVec3 &origin,
                                               const KwVec3 &dir, KwShellPlgHandle exclude) const
{
    // The single handle is passed as an array of one; null means that nothing is excluded and
    // gives a count of 0.
    return FindFirstIntersection(plHd, point, origin, dir, exclude == nullptr ? 0 : 1, &exclude);
}

KWRESULT KwShellLattice::FindFirstIntersection(KwShellPlgHandle &plHd, KwVec3 &point, const KwVec3 &origin,
                                               const KwVec3 &dir, int nExclude,
                                               const KwShellPlgHandle exclude[]) const
{
    // A hit found by the sub-lattice ends the search. A miss there does not, since the ray may go
    // on to polygons beyond its box.
    if (subLattice != nullptr && KwIsInsideBox3(origin, subLattice->min, subLattice->max) == KWTRUE &&
        subLattice->FindFirstIntersection(plHd, point, origin, dir, nExclude, exclude) == KWOK && plHd != nullptr) {
        return KWOK;
    }
    // Clears what the sub-lattice may have left. A ray without a hit returns KWOK with plHd null,
    // so callers must look at plHd and not only at the result.
    plHd = nullptr;
    point.Set(0.0, 0.0, 0.0);
    if (shell == nullptr) {
        return KWOK;
    }
    KwVec3 start = origin;
    // From an origin outside, the line is clipped so that the walk over the cells begins in the
    // box. Hits are still tested and measured from the origin itself.
    if (KwIsInsideBox3(origin, min, max) != KWTRUE) {
        KwVec3 c2;
        if (KwClipInfiniteLine(start, c2, origin, dir, min, max) != KWOK) {
            return KWOK;
        }
        if (KwIsInsideBox3(start, min, max) != KWTRUE) {
            KwVerbosePrintf("KwShellLattice::FindFirstIntersection()\n");
            KwVerbosePrintf("  KwClipInfiniteLine returned KWOK, but the point doesn't give voxel index.\n");
            return KWERR;
        }
    }
    KwShellLatticeBlockList cellList;
    // With dir of unit length the segment is one box diagonal long, enough to leave the box from
    // any start inside it.
    MakeListOfBlocksOnSegment(cellList, start, start + dir * (max - min).Length());
    KwKeySet seen(255);
    double best = 0.0;
    for (int c = 0; c < cellList.GetN(); ++c) {
        const KwArray<KwShellPlgHandle> &plg = GetBlock(cellList[c].x, cellList[c].y, cellList[c].z)->plgList;
        for (int i = 0; i < plg.GetN(); ++i) {
            KwKeySetKey key = shell->GetPolygonSearchKey(plg[i]);
            if (seen.IsIncluded(key) == KWTRUE || IsExcluded(plg[i], nExclude, exclude)) {
                continue;
            }
            seen.AddKey(key);
            KwShellLatticePositions pos;
            KwVec3 at;
            if (shell->PolygonVertexPositions(pos, plg[i]) != KWOK || LineHitsPolygon(at, pos, origin, dir) != KWOK) {
                continue;
            }
            // The cells come in order of rising index along the main axis, not of distance from
            // the origin, so the first hit found need not be the nearest and every candidate is
            // tested.
            double d = (at - origin).GetSquareLength();
            if (plHd == nullptr || d < best) {
                plHd = plg[i];
                point = at;
                best = d;
            }
        }
    }
    return KWOK;
}

// Returns the parity of the hits, 1 for odd and 0 for even, or 3 when it cannot be used: dir
// cannot be normalized, there is no shell, or a polygon's test failed, as on an edge. Hits found
// are kept in the lists even then.
int KwShellLattice::ShootInfiniteRay(KwArray<KwVec3> &hitPoint, KwShellLatticePolygonList &hitPolygon,
                                     const KwVec3 &origin, const KwVec3 &dir, int debug) const
{
    hitPoint.Set(0, nullptr);
    hitPolygon.Set(0, nullptr);
    KwVec3 unit = dir;
    if (unit.Normalize() != KWOK || shell == nullptr) {
        return 3;
    }
    // Two diagonals carry the end past the far side for any origin in the box, so the count is not
    // cut short there.
    KwVec3 end = origin + unit * (2.0 * (max - min).Length());
    KwShellLatticeBlockList cellList;
    MakeListOfBlocksOnSegment(cellList, origin, end);
    KwKeySet seen(255);
    bool edgeMet = false;
    for (int c = 0; c < cellList.GetN(); ++c) {
        const KwArray<KwShellPlgHandle> &plg = GetBlock(cellList[c].x, cellList[c].y, cellList[c].z)->plgList;
        for (int i = 0; i < plg.GetN(); ++i) {
            KwKeySetKey key = shell->GetPolygonSearchKey(plg[i]);
            // A polygon listed by several cells must be tested once, or its crossing would be
            // counted again and change the parity.
            if (seen.IsIncluded(key) == KWTRUE) {
                continue;
            }
            seen.AddKey(key);
            if (debug == 1) {
                KwPrintf("PlId %d\n", shell->GetPolygonId(plg[i]));
            }
            KwShellLatticePositions pos;
            int hit = 0;
            KwVec3 at;
            if (shell->PolygonVertexPositions(pos, plg[i]) != KWOK) {
                continue;
            }
            // An error does not end the walk: a boundary hit comes with hit set to 1 and is still
            // listed below, while edgeMet makes the final answer 3.
            if (CalculatePolygonRayIntersection(hit, at, pos.GetN(), pos.GetArray(), origin, end, debug) != KWOK) {
                edgeMet = true;
                if (debug == 1) {
                    KwPrintf("Hit Edge.\n");
                }
            }
            if (debug == 1) {
                KwPrintf("Hit=%d\n", hit);
            }
            if (hit == 1) {
                hitPoint.Append(at);
                hitPolygon.Append(plg[i]);
            }
        }
    }
    return edgeMet ? 3 : hitPoint.GetN() % 2;
}

namespace {

// The polygon's plane normal as the mesh's ray cast takes it: the stored one
// while the normals are valid and it is not too short, else the largest
// triangle's.
KWRESULT CastRayNormal(KwVec3 &normal, const KwShell &shell, KwShellPlgHandle plHd, int n, const KwVec3 v[])
{
    if (shell.GetPolygonNormalsValid() == 1 && shell.PolygonNormal(normal, plHd) == KWOK &&
        normal.GetSquareLength() >= KwTolerance * KwTolerance) {
        return KWOK;
    }
    return KwGetLargestTriangleNormal(normal, n, v);
}

void AppendCrossing(KwArray<KwVec3> &points, KwArray<KwShellPlgHandle, 16> &polygons, const KwShell &shell,
                    KwShellPlgHandle plHd, const KwVec3 &start, const KwVec3 &end)
{
    KwVec3 pos[256];
    int n = shell.PolygonVertexCount(plHd);
    KwVec3 normal, at;
    if (n < 3 || shell.PolygonVertexPositionsToBuffer(pos, 256, plHd) != KWOK ||
        CastRayNormal(normal, shell, plHd, n, pos) != KWOK) {
        return;
    }
    // The plane passes through the first vertex, not a best fit, so on a polygon that is not flat
    // the crossing depends on which vertex comes first.
    KwPlane plane(pos[0], normal);
    if (plane.GetPenetration(at, start, end) != KWOK) {
        return;
    }
    KWSIDE side = KwCheckInsidePolygon3(at, n, pos);
    // Boundary points are kept, so a crossing on a shared edge can be listed once for each polygon
    // there. The number of points is then not the number of passes through the surface.
    if (side == KWSIDE_INSIDE || side == KWSIDE_BOUNDARY) {
        points.Append(at);
        polygons.Append(plHd);
    }
}

}  // namespace

// points[i] lies on polygons[i]. The pairs stand in the order in which the polygons were tested,
// not by distance from start.
KWRESULT KwShell::ShootFiniteRay(KwArray<KwVec3> &points, KwArray<KwShellPlgHandle, 16> &polygons,
                                 const KwVec3 &start, const KwVec3 &end, const KwShellLattice *lattice) const
{
    points.Set(0, nullptr);
    polygons.Set(0, nullptr);
    if (lattice == nullptr) {
        for (KwShellPlgHandle plHd = GetNextPolygon(nullptr); plHd != nullptr; plHd = GetNextPolygon(plHd)) {
            AppendCrossing(points, polygons, *this, plHd, start, end);
        }
        return KWOK;
    }
    KwShellLatticePolygonList candidates;
    const KwVec3 ends[2] = {start, end};
    // The candidates come from the cells of the box around both ends, so a slanted segment brings
    // in polygons far from it; the crossing test below drops those.
    lattice->MakeListOfPolygonsInRegionOfPoints(candidates, 2, ends);
    for (int i = 0; i < candidates.GetN(); ++i) {
        AppendCrossing(points, polygons, *this, candidates[i], start, end);
    }
    return KWOK;
}

// The part of the line inside the mesh's box grown by 2% about its centre
// that lies ahead of the origin.
KWRESULT KwShell::ShootInfiniteRay(KwArray<KwVec3> &points, KwArray<KwShellPlgHandle, 16> &polygons,
                                   const KwVec3 &origin, const KwVec3 &dir, const KwShellLattice *lattice) const
{
    points.Set(0, nullptr);
    polygons.Set(0, nullptr);
    KwVec3 bmin, bmax, c1, c2;
    BoundingBox(bmin, bmax);
    KwVec3 c = (bmin + bmax) * 0.5;
    // A box from 10 to 20 has its centre at 15 and grows to 9.9 and 20.1, which keeps polygons
    // lying on its faces away from the ends of the clipped line. An axis without extent does not
    // grow.
    bmin = c + (bmin - c) * 1.02;
    bmax = c + (bmax - c) * 1.02;
    if (KwClipInfiniteLine(c1, c2, origin, dir, bmin, bmax) != KWOK) {
        return KWOK;
    }
    // A clip point at the origin itself gives 0 and counts as ahead.
    bool c1Ahead = KwDot3(c1 - origin, dir) >= 0.0;
    bool c2Ahead = KwDot3(c2 - origin, dir) >= 0.0;
    if (c2Ahead && !c1Ahead) {
        return ShootFiniteRay(points, polygons, origin, c2, lattice);
    }
    // With both points ahead the origin lies before the box, and the whole chord is used. Its
    // direction does not matter, as the hits are listed by polygon.
    if (c2Ahead && c1Ahead) {
        return ShootFiniteRay(points, polygons, c2, c1, lattice);
    }
    if (c1Ahead) {
        return ShootFiniteRay(points, polygons, origin, c1, lattice);
    }
    // Both points lie behind the origin: the lists stay empty, and this is no error.
    return KWOK;
}
