// The inside test of the shell lattice: the side of a point from its cell,
// or, in a boundary cell, from the parity of the crossings of a ray to a
// nearby cell of known side.

#include "geometry/kwbox.h"
#include "geometry/kwinside.h"
#include "geometry/kwline.h"
#include "geometry/kwplane.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"
#include "geometry/mesh/kwshelllatticelocal.h"

namespace {

// Answers on which side of the mesh a point lies. A sub-lattice that holds the point is asked
// first and may pass the question back. A cell of known side answers at once; a boundary cell
// starts a search, ring by ring, for a cell of known side, and a finite ray to that cell's centre
// counts the polygons between. A ray that meets an edge is dropped for another target, and the
// mesh's own test is the main lattice's last resort. The self test compares these answers with the
// mesh's.
const char *const kCheckInside = "KwShellLattice::CheckInsideSolid()\n";

// Takes a known side only: BOUNDARY and UNKNOWN would come back as INSIDE. ShootFiniteRay passes
// the side of a target cell that its caller has checked to be INSIDE or OUTSIDE.
KWSIDE Opposite(KWSIDE side)
{
    return side == KWSIDE_INSIDE ? KWSIDE_OUTSIDE : KWSIDE_INSIDE;
}

// The search order of the rays' target cells: -z, +z, -y, +y, -x, +x.
const KwShellLatticeRingFace kInsideRing[6] = {{2, -1}, {2, 1}, {1, -1}, {1, 1}, {0, -1}, {0, 1}};

}  // namespace

KWSIDE KwShellLattice::CheckInsideSolid(const KwVec3 &p, int verbose)
{
    if (useInsideOutside != 1) {
        KwVerbosePrintf("%s", kCheckInside);
        KwVerbosePrintf("  Inside/Outside information is disabled.\n");
        return KWSIDE_UNKNOWN;
    }
    // The sub-lattice's answer stands unless it is UNKNOWN; the query then goes on with this
    // lattice's own cells.
    if (subLattice != nullptr && KwIsInsideBox3(p, subLattice->min, subLattice->max) == KWTRUE) {
        KWSIDE side = subLattice->CheckInsideSolid(p, verbose);
        if (side != KWSIDE_UNKNOWN) {
            return side;
        }
    }
    if (recordRay == 1) {
        recordedHitPoint.Set(0, nullptr);
        recordedHitPolygon.Set(0, nullptr);
    }
    int x, y, z;
    if (GetBlockIndex(x, y, z, p) != KWOK) {
        if (verbose == 1) {
            KwPrintf("%s", kCheckInside);
            KwPrintf("  Report : Outside of the grids.  Assuming outside of the solid.\n");
        }
        // Having no cell means OUTSIDE for the main lattice only; a sub-lattice's UNKNOWN sends
        // its owner on to the larger grid.
        return isSubLattice == 1 ? KWSIDE_UNKNOWN : KWSIDE_OUTSIDE;
    }
    KWSIDE side = GetBlock(x, y, z)->side;
    if (side == KWSIDE_INSIDE || side == KWSIDE_OUTSIDE) {
        if (verbose == 1) {
            KwPrintf("%s  Check 1\n", kCheckInside);
        }
        return side;
    }
    if (side == KWSIDE_BOUNDARY) {
        if (verbose == 1) {
            KwPrintf("%s  Check 2\n", kCheckInside);
        }
        side = SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary(p);
        if (side != KWSIDE_UNKNOWN) {
            return side;
        }
        // Every ray tried was unusable (a symmetric mesh can line all of
        // them up with its edges): the mesh's own test still knows.
        return MeshInsideTest(p);
    }
    KwVerbosePrintf("%s", kCheckInside);
    KwVerbosePrintf("  Error : Undetermined Cell Remains!\n");
    return MeshInsideTest(p);
}

// The last resort of the main lattice; a sub-lattice answers 3 instead, so
// that the main lattice decides.
KWSIDE KwShellLattice::MeshInsideTest(const KwVec3 &p) const
{
    if (isSubLattice == 1 || shell == nullptr) {
        return KWSIDE_UNKNOWN;
    }
    return shell->IsInsideSolid(p, 0);
}

KWSIDE KwShellLattice::SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary(const KwVec3 &p)
{
    int b[3];
    if (shell == nullptr || GetBlockIndex(b[0], b[1], b[2], p) != KWOK) {
        return KWSIDE_UNKNOWN;  // callers give a point with a cell
    }
    // Parity says nothing about a point on the surface itself, so the polygons of p's own cell
    // come first. p lies on one when it equals its own foot on the best-fit plane and that foot is
    // in the polygon or on its edge.
    const KwArray<KwShellPlgHandle> &plg = GetBlock(b[0], b[1], b[2])->plgList;
    for (int i = 0; i < plg.GetN(); ++i) {
        KwShellLatticePositions pos;
        KwPlane plane;
        KwVec3 foot;
        if (shell->PolygonVertexPositions(pos, plg[i]) == KWOK &&
            plane.MakeBestFitPlane(pos.GetN(), pos.GetArray()) == KWOK && plane.GetNearestPoint(foot, p) == KWOK &&
            foot == p) {
            KWSIDE side = KwCheckInsidePolygon3(p, pos.GetN(), pos.GetArray());
            if (side == KWSIDE_INSIDE || side == KWSIDE_BOUNDARY) {
                return KWSIDE_BOUNDARY;
            }
        }
    }
    const int last[3] = {nx - 1, ny - 1, nz - 1};
    // The farthest cell is at most the largest dimension less one away: in an 8 x 4 x 4 lattice,
    // rings 1 to 7 reach every cell. Ring 0 is left out, being the boundary cell itself.
    int limit = nx > ny ? nx : ny;
    limit = nz > limit ? nz : limit;
    KWSIDE found = KWSIDE_UNKNOWN;
    int failed = 0;
    for (int r = 1; r < limit && found == KWSIDE_UNKNOWN && failed < 10; ++r) {
        KwShellLatticeVisitRing(r, b, last, kInsideRing, [&](int x, int y, int z) {
            // A ring can reach past the lattice on one axis while still inside on another, so the
            // cell is checked before its side is read.
            if (!IsRegularCell(x, y, z)) {
                return true;
            }
            KWSIDE target = GetBlock(x, y, z)->side;
            if (target != KWSIDE_INSIDE && target != KWSIDE_OUTSIDE) {
                return true;
            }
            found = ShootFiniteRay(p, b[0], b[1], b[2], x, y, z, target);
            // Failures are counted over all rings. The tenth ends both the ring walk, through the
            // false returned below, and the loop over r.
            if (found == KWSIDE_UNKNOWN && ++failed == 10) {
                KwPrintf("Failed 10 times.  Giving Up.\n");
            }
            return found == KWSIDE_UNKNOWN && failed < 10;
        });
    }
    if (found == KWSIDE_UNKNOWN) {
        KwVerbosePrintf("KwShellLattice::SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary()\n");
        KwVerbosePrintf("  Reached dead end!\n");
    }
    return found;
}

KWSIDE KwShellLattice::ShootFiniteRay(const KwVec3 &p, int bx, int by, int bz, int tx, int ty, int tz,
                                      KWSIDE targetSide)
{
    // The segment stays within the box of cells between its two end cells, so their lists supply
    // the candidates. Each polygon must come once: a copy would count one crossing twice and flip
    // the parity.
    KwShellLatticePolygonList plg;
    if (shell == nullptr || MakeListOfPolygonsThatGoThroughTheBlockRegion(plg, bx, by, bz, tx, ty, tz) != KWOK) {
        return KWSIDE_UNKNOWN;
    }
    KwVec3 end;
    BlockCenter(end, tx, ty, tz);
    if (recordRay == 1) {
        recordedStart = p;
        recordedEnd = end;
    }
    int crossings = 0;
    for (int i = 0; i < plg.GetN(); ++i) {
        KwShellLatticePositions pos;
        // A polygon left out could change the parity, so the whole ray is given up.
        if (shell->PolygonVertexPositions(pos, plg[i]) != KWOK) {
            KwVerbosePrintf("KwShellLattice::ShootFiniteRay()\n");
            KwVerbosePrintf("  Cannot get polygon vertices\n");
            return KWSIDE_UNKNOWN;
        }
        int hit;
        KwVec3 at;
        // This also fails when the ray meets a polygon's edge, where the neighbour across that
        // edge may be hit too and the count means nothing.
        if (CalculatePolygonRayIntersection(hit, at, pos.GetN(), pos.GetArray(), p, end, 0) != KWOK) {
            return KWSIDE_UNKNOWN;
        }
        if (hit == 1) {
            ++crossings;
            if (recordRay == 1) {
                recordedHitPoint.Append(at);
                recordedHitPolygon.Append(plg[i]);
            }
        }
    }
    // Each crossing changes sides. With an OUTSIDE target, 2 crossings leave p OUTSIDE and 3 put
    // it INSIDE.
    return crossings % 2 == 0 ? targetSide : Opposite(targetSide);
}

namespace {

// A polygon without a plane is harmless unless the ray comes near one of
// its edges: then the ray cannot be trusted.
bool RayNearDegenerateEdge(int n, const KwVec3 v[], const KwVec3 &start, const KwVec3 &end)
{
    // Edge i runs from vertex i - 1 to vertex i; the modulus makes edge 0 the closing one, from
    // v[3] to v[0] when n is 4.
    for (int i = 0; i < n; ++i) {
        const KwVec3 &a = v[(i + n - 1) % n];
        const KwVec3 &b = v[i];
        KwVec3 P, Q;
        KwGetNearestPointsOfTwoLines3(P, Q, a, b, start, end);
        if (a == start || a == end || b == start || b == end || P == Q) {
            return true;
        }
    }
    return false;
}

}  // namespace

// A miss gives KWOK with hit 0. A hit on the polygon's boundary gives KWERR but still sets hit and
// hitPoint: ShootFiniteRay drops such a ray, while ShootInfiniteRay keeps the point and reports
// the parity as unusable. hitPoint is written only on a hit.
KWRESULT KwShellLattice::CalculatePolygonRayIntersection(int &hit, KwVec3 &hitPoint, int n, const KwVec3 v[],
                                                         const KwVec3 &start, const KwVec3 &end, int debug)
{
    hit = 0;
    if (n <= 0) {
        return KWERR;
    }
    int forward = 0;
    // Rejects a polygon wholly behind the start before any plane is fitted. For a ray from the
    // origin to (10, 0, 0), vertices at x = -1 all give -10, so it is a miss.
    for (int i = 0; i < n && forward == 0; ++i) {
        forward = KwDot3(end - start, v[i] - start) > -KwTolerance ? 1 : 0;
    }
    if (debug == 1) {
        KwPrintf::PrintTo(nullptr, "nForward=%d\n", forward);
    }
    if (forward == 0) {
        return KWOK;
    }
    KwPlane plane;
    if (plane.MakeBestFitPlane(n, v) != KWOK) {
        if (RayNearDegenerateEdge(n, v, start, end)) {
            KwVerbosePrintf("KwShellLattice::CalculatePolygonRayIntersection()\n");
            KwVerbosePrintf("  The ray hits a bad polygon\n");
            return KWERR;
        }
        return KWOK;
    }
    KwVec3 at;
    // No penetration between start and end is an ordinary miss, not an error.
    if (plane.GetPenetration(at, start, end) != KWOK) {
        return KWOK;
    }
    KWSIDE side = KwCheckInsidePolygon3(at, n, v);
    if (debug == 1) {
        KwPrintf::PrintTo(nullptr, "itsc %s side %d\n", at.Text("%10.6lf %10.6lf %10.6lf"), (int)side);
    }
    if (side == KWSIDE_INSIDE || side == KWSIDE_BOUNDARY) {
        hit = 1;
        hitPoint = at;
    }
    return side == KWSIDE_BOUNDARY ? KWERR : KWOK;
}

KWRESULT KwShellLattice::SelfTest(KwArray<KwVec3> &badPoints)
{
    badPoints.Set(0, nullptr);
    if (shell == nullptr) {
        return KWERR;
    }
    int total = nx * ny * nz, done = 0;
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x, ++done) {
                if (done % 20 == 0) {
                    KwPrintf("%d/%d (# of Bad Result %d)\r", done, total, badPoints.GetN());
                }
                TestCell(badPoints, x, y, z);
            }
        }
    }
    KwPrintf("%d/%d (# of Bad Result %d)\n", total, total, badPoints.GetN());
    return badPoints.GetN() == 0 ? KWOK : KWERR;
}

// A cell of known side is sampled at its centre, any other at 8 x 8 x 8
// points at ninths of its edges.
void KwShellLattice::TestCell(KwArray<KwVec3> &badPoints, int x, int y, int z)
{
    KwVec3 bmin, bmax;
    GetBlockRange(bmin, bmax, x, y, z);
    KWSIDE side = GetBlock(x, y, z)->side;
    int m = side == KWSIDE_INSIDE || side == KWSIDE_OUTSIDE ? 1 : 8;
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) {
            for (int i = 0; i < m; ++i) {
                // With m = 1 the only fraction is 1/2, the centre; with m = 8 they run from 1/9 to
                // 8/9, so no sample falls on a face shared with the next cell.
                double f[3] = {(i + 1) / (m + 1.0), (j + 1) / (m + 1.0), (k + 1) / (m + 1.0)};
                KwVec3 s(bmin.x() + (bmax.x() - bmin.x()) * f[0], bmin.y() + (bmax.y() - bmin.y()) * f[1],
                         bmin.z() + (bmax.z() - bmin.z()) * f[2]);
                if (CheckInsideSolid(s, 0) != shell->IsInsideSolid(s, 0)) {
                    badPoints.Append(s);
                }
            }
        }
    }
}
