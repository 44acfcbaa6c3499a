// Rays and segments against the polygons of a mesh.
//
// Each query reads a polygon's positions into an array with 256 places on
// the stack; a longer polygon moves it to the heap, so every polygon is
// tested whole. A polygon's plane passes through its first vertex; its
// normal is the stored one while the shell's normals are valid and it is not
// shorter than KwTolerance, else it is computed from the positions.

#include <math.h>

#include "core/kwconstants.h"
#include "core/kwprefetch.h"
#include "core/kwprintf.h"
#include "geometry/kwbox.h"
#include "geometry/kwinside.h"
#include "geometry/kwplane.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellraylocal.h"

namespace {

typedef KwShellRayPositions Positions;

// The stored normal when the shell trusts it and it has a length.
bool TrustedNormal(KwVec3 &n, const KwShell &shell, KwShellPlgHandle plHd)
{
    return shell.GetPolygonNormalsValid() == 1 && shell.PolygonNormal(n, plHd) == KWOK &&
           n.Length() >= KwTolerance;
}

// The plane of a polygon for the segment queries: the trusted normal, else
// that of the largest triangle. 0 when neither can be had.
KWRESULT SegmentPlane(KwPlane &plane, const KwShell &shell, KwShellPlgHandle plHd, const Positions &p)
{
    KwVec3 n;
    if (!TrustedNormal(n, shell, plHd) && KwGetLargestTriangleNormal(n, p.GetN(), p.GetArray()) != KWOK) {
        return KWERR;
    }
    plane.Set(p[0], n);
    return KWOK;
}

bool InsideOrOn(KWSIDE side)
{
    return side == KWSIDE_INSIDE || side == KWSIDE_BOUNDARY;
}

const char *const pointFormat = "%10.6lf %10.6lf %10.6lf";

// The ray test reads every polygon's positions, in a large mesh whose faces
// name their vertices in no order each a wait for memory; the vertices of
// the polygon this many ahead are asked for while the test goes on.
const int kRayLookAhead = 8;

// Prefetches the vertices of ahead (null: nothing) and gives the polygon
// after it.
KwShellPlgHandle PrefetchPolygonVertices(const KwShell &shell, KwShellPlgHandle ahead)
{
    int n;
    const KwShellVtxHandle *loop;
    if (ahead == nullptr || shell.PolygonVertexList(n, loop, ahead) != KWOK) {
        return nullptr;
    }
    for (int i = 0; i < n; ++i) {
        KwPrefetch(loop[i]);
    }
    return shell.GetNextPolygon(ahead);
}

void PrintCrossing(const KwShell &shell, KwShellPlgHandle plHd, const KwVec3 &x, const Positions &p)
{
    KwPrintf("Intersect Key=%d,Id=%d,(%s)\n", (int)shell.GetPolygonSearchKey(plHd), shell.GetPolygonId(plHd),
             x.Text(pointFormat));
    KwPrintf("nVtx=%d\n", p.GetN());
    for (int i = 0; i < p.GetN(); ++i) {
        KwPrintf("(%s)\n", p[i].Text(pointFormat));
    }
}

// The plane the ray count tests a polygon against; 0, reported, for a
// polygon that has none.
KWRESULT CountingPlane(KwPlane &plane, const KwShell &shell, KwShellPlgHandle plHd, const Positions &p)
{
    KwVec3 n;
    if (TrustedNormal(n, shell, plHd)) {
        plane.Set(p[0], n);
    } else if (plane.MakeBestFitPlane(p.GetN(), p.GetArray()) != KWOK) {
        KwVerbosePrintf("KwShell::CountRayIntersection\n  Skipping Bad polygon\n");
        for (int i = 0; i < p.GetN(); ++i) {
            KwVerbosePrintf("(%lf %lf %lf)\n", p[i].x(), p[i].y(), p[i].z());
        }
        return KWERR;
    }
    return KWOK;
}

}  // namespace

void KwShellRayBox(KwVec3 &mn, KwVec3 &mx, const KwShellRayPositions &p)
{
    mn = p[0];
    mx = p[0];
    for (int i = 1; i < p.GetN(); ++i) {
        KwBoxExtend(mn, mx, p[i]);
    }
}

bool KwShellRayMissesGrownBox(const KwVec3 &org, const KwVec3 &dir, const KwVec3 &mn, const KwVec3 &mx,
                              double margin)
{
    double enter = 0.0, leave = HUGE_VAL;
    for (int axis = 0; axis < 3; ++axis) {
        double lo = mn[axis] - margin, hi = mx[axis] + margin;
        if (dir[axis] == 0.0) {
            if (org[axis] < lo || org[axis] > hi) {
                return true;
            }
            continue;
        }
        double t1 = (lo - org[axis]) / dir[axis], t2 = (hi - org[axis]) / dir[axis];
        double near = t1 < t2 ? t1 : t2, far = t1 < t2 ? t2 : t1;
        enter = near > enter ? near : enter;  // a NaN leaves both as they are
        leave = far < leave ? far : leave;
    }
    return enter > leave;
}

// Every outcome of a polygon in the ray count but "go on" asks the inside
// test about org or about the crossing with the polygon's plane, which lies
// on the ray ahead of org or within KwTolerance of it, and the inside test
// says outside for any point beyond KwTolerance of the positions' box. So a
// ray that misses that box grown by three tolerances, plus a margin for the
// rounding of the crossing far beyond what doubles lose, from an org outside
// it, is passed over before the polygon's plane is made (which is most of
// the cost).
bool KwShellRayMissesBox(const KwVec3 &org, const KwVec3 &dir, const KwVec3 &mn, const KwVec3 &mx)
{
    double margin =
        3.0 * KwTolerance + 1e-12 * (KwShellRayLargest(org) + KwShellRayLargest(mn) + KwShellRayLargest(mx));
    if (!(margin < HUGE_VAL)) {
        return false;  // a coordinate beyond doubles: no bound to trust
    }
    return KwShellRayMissesGrownBox(org, dir, mn, mx, margin);
}

bool KwShellRayPolygonStep(KWSIDE &side, int &count, const KwShell &shell, KwShellPlgHandle plHd,
                           const KwVec3 &org, const KwVec3 &dir, int debug, KwShellRayPositions &p)
{
    KwVec3 mn, mx;
    if (shell.PolygonVertexPositions(p, plHd) != KWOK || p.GetN() == 0) {
        return false;
    }
    KwShellRayBox(mn, mx, p);
    KwPlane plane;
    if (KwShellRayMissesBox(org, dir, mn, mx) || CountingPlane(plane, shell, plHd, p) != KWOK) {
        return false;
    }
    KwVec3 n, x;
    plane.GetNormal(n);
    if (plane.GetIntersection(x, org, dir) != KWOK) {
        // Parallel: only a ray that starts on the polygon says anything.
        side = KWSIDE_BOUNDARY;
        return plane.CheckOnPlane(org) == 1 && InsideOrOn(KwCheckInsidePolygon3(org, p.GetN(), p.GetArray(), n));
    }
    if ((x - org).GetSquareLength() < KwTolerance * KwTolerance) {
        side = KWSIDE_BOUNDARY;
        return InsideOrOn(KwCheckInsidePolygon3(x, p.GetN(), p.GetArray(), n));
    }
    if (KwDot3(x - org, dir) < 0.0) {
        return false;
    }
    side = KwCheckInsidePolygon3(x, p.GetN(), p.GetArray(), n);
    if (side == KWSIDE_BOUNDARY || side == KWSIDE_UNKNOWN) {
        side = KWSIDE_UNKNOWN;  // this ray cannot tell
        return true;
    }
    if (side == KWSIDE_INSIDE) {
        ++count;
        if (debug == 1) {
            PrintCrossing(shell, plHd, x, p);
        }
    }
    return false;
}

KWSIDE KwShell::CountRayIntersection(int &count, const KwVec3 &org, const KwVec3 &dir, KwShellPlgHandle skip,
                                     int debug) const
{
    count = 0;
    Positions p;
    KwShellPlgHandle ahead = GetNextPolygon(nullptr);
    for (int i = 0; i < kRayLookAhead && ahead != nullptr; ++i) {
        ahead = GetNextPolygon(ahead);
    }
    for (KwShellPlgHandle plHd = GetNextPolygon(nullptr); plHd != nullptr; plHd = GetNextPolygon(plHd)) {
        ahead = PrefetchPolygonVertices(*this, ahead);
        KWSIDE side;
        if (plHd != skip && KwShellRayPolygonStep(side, count, *this, plHd, org, dir, debug, p)) {
            return side;
        }
    }
    if (debug == 1) {
        KwPrintf("Counter=%d\n", count);
    }
    return count % 2 == 1 ? KWSIDE_INSIDE : KWSIDE_OUTSIDE;
}

KWSIDE KwShell::CountRayIntersection(int &count, const KwVec3 &org, const KwVec3 &dir, int skipId,
                                     int debug) const
{
    if (debug == 1) {
        KwPrintf("KwShell::CountRayIntersection <- plIdSkip\n");
    }
    KwShellPlgHandle skip = skipId >= 0 ? GetPolygonHandleFromId(skipId) : nullptr;
    return CountRayIntersection(count, org, dir, skip, debug);
}

KWSIDE KwShell::IsInsideSolid(const KwVec3 &pos, int debug) const
{
    return KwShellInsideAlongDirections(pos, debug, [&](const KwVec3 &dir) {
        int count;
        return CountRayIntersection(count, pos, dir, nullptr, debug);
    });
}

KwShellPlgHandle KwShell::CastRay(KwVec3 &hit, const KwVec3 &start, const KwVec3 &vec) const
{
    KwVec3 end = start + vec;
    double best = vec.GetSquareLength();
    KwShellPlgHandle found = nullptr;
    KwVec3 foundAt;
    Positions p;
    for (KwShellPlgHandle plHd = GetNextPolygon(nullptr); plHd != nullptr; plHd = GetNextPolygon(plHd)) {
        KwPlane plane;
        KwVec3 x, n;
        if (PolygonVertexCount(plHd) < 3 || PolygonVertexPositions(p, plHd) != KWOK ||
            SegmentPlane(plane, *this, plHd, p) != KWOK || plane.GetPenetration(x, start, end) != KWOK) {
            continue;
        }
        double d = (start - x).GetSquareLength();
        if (d < best && InsideOrOn(KwCheckInsidePolygon3(x, p.GetN(), p.GetArray(), plane.GetNormal(n)))) {
            best = d;
            found = plHd;
            foundAt = x;
        }
    }
    if (found != nullptr) {
        hit = foundAt;
    }
    return found;
}

int KwShell::CastRayToPolygonId(KwVec3 &hit, const KwVec3 &start, const KwVec3 &vec) const
{
    KwShellPlgHandle plHd = CastRay(hit, start, vec);
    return plHd != nullptr ? GetPolygonId(plHd) : -1;
}

// Here the stored normal is used whenever the normals are valid, whatever
// its length.
KWRESULT KwShell::CollectSegmentCrossings(KwArray<KwVec3> &points, const KwVec3 &start, const KwVec3 &vec) const
{
    points.Set(0, nullptr);
    KwVec3 end = start + vec;
    Positions p;
    for (KwShellPlgHandle plHd = GetNextPolygon(nullptr); plHd != nullptr; plHd = GetNextPolygon(plHd)) {
        KwVec3 n, x;
        if (PolygonVertexCount(plHd) < 3 || PolygonVertexPositions(p, plHd) != KWOK) {
            continue;
        }
        bool stored = polygonNormalsValid == 1 && PolygonNormal(n, plHd) == KWOK;
        if (!stored && KwGetLargestTriangleNormal(n, p.GetN(), p.GetArray()) != KWOK) {
            continue;
        }
        KwPlane plane(p[0], n);
        if (plane.GetPenetration(x, start, end) == KWOK &&
            InsideOrOn(KwCheckInsidePolygon3(x, p.GetN(), p.GetArray(), plane.GetNormal(n)))) {
            points.Append(x);
        }
    }
    return KWOK;
}
