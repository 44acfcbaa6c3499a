/*
 * Answers questions of position for triangles and polygons: where a point lies, whether a diagonal
 * splits a polygon, whether it is convex, which point is inside it, and how two polygons in space
 * meet. The 2-D and 3-D versions share templates, which reach the matching library call through
 * small overloads. A 3-D polygon test tries corners and box first, then turns everything into a
 * plane for the 2-D test. Convexity and inside points rest on the diagonal test. The polygon
 * relation fits a plane to each polygon and passes it down to its edge and side tests.
 */
#include "geometry/kwinside.h"

#include <math.h>

#include "core/kwarray.h"
#include "core/kwprintf.h"
#include "geometry/kwbox.h"
#include "geometry/kwline.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwpolyline.h"
#include "geometry/kwturn.h"

namespace {

void ReportNoNormal(const char *what, int n, const KwVec3 v[])
{
    KwVerbosePrintf("KwCheckInsidePolygon3()\n");
    KwVerbosePrintf("  Cannot compute a normal of a %s.\n", what);
    for (int i = 0; i < n; ++i) {
        KwVerbosePrintf("    %s\n", v[i].Text("%10.6lf %10.6lf %10.6lf"));
    }
}

// Vertex test and box test; true when they decide.
bool DecidedByBox(KWSIDE &side, const KwVec3 &p, int n, const KwVec3 v[])
{
    KwBoundingBoxMaker3 box;
    box.Make(n, v);
    KwVec3 mn(0, 0, 0), mx(0, 0, 0);
    box.Get(mn, mx);
    // Corners are compared before the box, so a point equal to a corner is reported as boundary
    // whatever the box test makes of its own faces.
    for (int i = 0; i < n; ++i) {
        if (p == v[i]) {
            side = KWSIDE_BOUNDARY;
            return true;
        }
    }
    // An empty polygon has no inside; deciding it here also means that callers go on with at least
    // one corner.
    if (n <= 0 || KwIsInsideBox3(p, mn, mx) != KWTRUE) {
        side = KWSIDE_OUTSIDE;
        return true;
    }
    return false;
}

// Turns the polygon and the point into the plane across u (unit) and runs
// the 2-D test.
KWSIDE InsideAcross(const KwVec3 &p, int n, const KwVec3 v[], const KwVec3 &u)
{
    KwMatrix3x3 r;  // carries u onto (0, 0, 1)
    r.RotateByPitch(-KwClampedAsin(u.y()));
    r.RotateByHeading(-atan2(-u.x(), u.z()));
    const double *e = r.GetArray();
    KwArray<KwVec2, 16> flat;
    // Running out of memory gives the same answer as a polygon without a normal, so callers cannot
    // tell the two apart.
    if (flat.Alloc(n, 0) != KWOK) {
        return KWSIDE_UNKNOWN;
    }
    for (int i = 0; i < n; ++i) {
        // The first two rows of r give the plane coordinates. The depth along u is the same for
        // all corners of a flat polygon and is dropped, so a point off the plane is judged by its
        // projection along u.
        flat[i].Set(e[0] * v[i].x() + e[1] * v[i].y() + e[2] * v[i].z(),
                    e[3] * v[i].x() + e[4] * v[i].y() + e[5] * v[i].z());
    }
    KwVec2 q(e[0] * p.x() + e[1] * p.y() + e[2] * p.z(), e[3] * p.x() + e[4] * p.y() + e[5] * p.z());
    return KwCheckInsidePolyg2(q, n, flat.GetArray());
}

}  // namespace

// The box test comes first because it needs no normal: even a degenerate polygon gets a definite
// answer for its corners and for points outside its box.
KWSIDE KwCheckInsidePolygon3(const KwVec3 &p, int n, const KwVec3 v[])
{
    KWSIDE side;
    if (DecidedByBox(side, p, n, v)) {
        return side;
    }
    KwVec3 u;
    if (n == 3) {
        // Two sides of a triangle span its plane, so no fit is needed. Larger polygons take the
        // least-squares normal and fall back on that of the largest triangle when the fit fails.
        KwCrossProduct(u, v[1] - v[0], v[2] - v[0]);
        if (u.Normalize() != KWOK) {
            ReportNoNormal("triangle", n, v);
            return KWSIDE_UNKNOWN;
        }
    } else if (KwGetLeastSquareNormal(u, n, v) != KWOK && KwGetLargestTriangleNormal(u, n, v) != KWOK) {
        ReportNoNormal("polygon", n, v);
        return KWSIDE_UNKNOWN;
    }
    return InsideAcross(p, n, v, u);
}

// Saves computing a normal the caller already has. It must be of unit length, since it is handed
// on as it is; one too short to give a direction is replaced by a computed one.
KWSIDE KwCheckInsidePolygon3(const KwVec3 &p, int n, const KwVec3 v[], const KwVec3 &normal)
{
    if (normal.GetSquareLength() < KwToleranceSquare) {
        return KwCheckInsidePolygon3(p, n, v);
    }
    KWSIDE side;
    if (DecidedByBox(side, p, n, v)) {
        return side;
    }
    return InsideAcross(p, n, v, normal);
}

namespace {

// The overload pairs from here on give the templates one name for the 2-D and the 3-D call.
bool InSegment(const KwVec2 &p, const KwVec2 &a, const KwVec2 &b)
{
    return KwIsProjectionInSegment2(p, a, b) == KWTRUE;
}
bool InSegment(const KwVec3 &p, const KwVec3 &a, const KwVec3 &b)
{
    return KwIsProjectionInSegment3(p, a, b) == KWTRUE;
}
double LineDistance(const KwVec2 &a, const KwVec2 &b, const KwVec2 &p)
{
    return KwGetPointLineDistance2(a, b, p);
}
double LineDistance(const KwVec3 &a, const KwVec3 &b, const KwVec3 &p)
{
    return KwGetPointLineDistance3(a, b, p);
}

template <class V>
KWSIDE InsideTriangle(const V &p, const V t[3])
{
    if (p == t[0] || p == t[1] || p == t[2]) {
        return KWSIDE_BOUNDARY;
    }
    for (int i = 0; i < 3; ++i) {
        const V &a = t[i];
        const V &b = t[(i + 1) % 3];
        // The distance is to the endless line, so the projection test is needed to keep out points
        // beyond the ends of the side.
        if (InSegment(p, a, b) && LineDistance(a, b, p) <= KwTolerance) {
            return KWSIDE_BOUNDARY;
        }
    }
    // Seen from an inside point, all three sides turn the same way. For (0,0), (4,0), (0,4) and p
    // = (1,1) the cross products are 4, 8 and 4; for p = (4,4) the first two are 16 and -16, so p
    // is outside. The sides were tested before, because a point on one makes a product zero.
    auto c1 = KwTurn(t[0] - p, t[1] - p);
    auto c2 = KwTurn(t[1] - p, t[2] - p);
    auto c3 = KwTurn(t[2] - p, t[0] - p);
    return (KwSameTurn(c1, c2) && KwSameTurn(c2, c3) && KwSameTurn(c1, c3)) ? KWSIDE_INSIDE : KWSIDE_OUTSIDE;
}

KWSIDE InsidePolygon(const KwVec2 &p, int n, const KwVec2 v[])
{
    return KwCheckInsidePolyg2(p, n, v);
}
KWSIDE InsidePolygon(const KwVec3 &p, int n, const KwVec3 v[])
{
    return KwCheckInsidePolygon3(p, n, v);
}
int SegmentRelation(const KwVec2 &p1, const KwVec2 &p2, const KwVec2 &q1, const KwVec2 &q2)
{
    return KwGetLineSegmentRelation2(p1, p2, q1, q2);
}
int SegmentRelation(const KwVec3 &p1, const KwVec3 &p2, const KwVec3 &q1, const KwVec3 &q2)
{
    return KwGetLineSegmentRelation3(p1, p2, q1, q2);
}

template <class V>
KWBOOL CanSplit(int n, const V v[], int i, int j)
{
    // Rejects indices out of range and pairs that are equal or neighbours, the closing side
    // included: with n = 5, corners 4 and 0 are joined by a side.
    if (n <= 3 || i < 0 || j < 0 || i >= n || j >= n || i == j || i == (j + 1) % n || j == (i + 1) % n) {
        return KWFALSE;
    }
    // The side tests below cannot catch a diagonal that runs wholly outside. In (0,0), (2,1),
    // (4,0), (2,4) the line from corner 0 to corner 2 crosses no side, but its midpoint (2,0) lies
    // outside.
    if (InsidePolygon((v[i] + v[j]) * 0.5, n, v) != KWSIDE_INSIDE) {
        return KWFALSE;
    }
    // The midpoint alone would pass a diagonal that leaves the polygon and comes back. Sharing an
    // end is allowed, since the sides that meet at corners i and j do so.
    for (int k = 0; k < n; ++k) {
        int r = SegmentRelation(v[k], v[(k + 1) % n], v[i], v[j]);
        if (r != KWSEG_APART && r != KWSEG_SHAREEND) {
            return KWFALSE;
        }
    }
    return KWTRUE;
}

KWBOOL ConvexByTurn(int n, const KwVec2 v[])
{
    return KwCheckConvexByTurn2(n, v);
}
KWBOOL ConvexByTurn(int n, const KwVec3 v[])
{
    return KwCheckConvexByTurn3(n, v);
}
bool SignificantTurn(double t)
{
    return fabs(t) >= KwTolerance;
}
// Compares squares, which spares a root and matches the 2-D test of the turn's size.
bool SignificantTurn(const KwVec3 &t)
{
    return t.GetSquareLength() >= KwToleranceSquare;
}

template <class V>
auto TurnAt(int k, int n, const V v[])
{
    // Adding n - 1 instead of subtracting 1 keeps the index from going negative: for k = 0 and n =
    // 4 it is 3.
    const V &prev = v[(k + n - 1) % n];
    const V &next = v[(k + 1) % n];
    return KwTurn(v[k] - prev, next - v[k]);
}

// Strict convexity: beyond turning one way, every diagonal between two
// real corners must split the polygon.
template <class V>
KWBOOL Convex(int n, const V v[], int strict)
{
    // Just the value 1 asks for the diagonal test; other values settle for the turns.
    if (strict != 1) {
        return ConvexByTurn(n, v);
    }
    if (n <= 3) {
        return KWTRUE;
    }
    if (ConvexByTurn(n, v) != KWTRUE) {
        return KWFALSE;
    }
    // The turns alone do not settle it: a pentagram turns the same way at each corner, but the
    // lines joining its non-adjacent corners have their midpoints outside, so CanSplit refuses
    // them. Each pair costs a pass over all sides, so the work grows at least with the cube of n.
    for (int i = 0; i < n; ++i) {
        if (!SignificantTurn(TurnAt(i, n, v))) {
            continue;
        }
        for (int j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n || j == (i + n - 1) % n || !SignificantTurn(TurnAt(j, n, v))) {
                continue;
            }
            if (CanSplit(n, v, i, j) != KWTRUE) {
                return KWFALSE;
            }
        }
    }
    return KWTRUE;
}

KWRESULT LargestCenter(KwVec2 &out, int n, const KwVec2 v[])
{
    return KwGetLargestTriangleCenter2(out, n, v);
}
KWRESULT LargestCenter(KwVec3 &out, int n, const KwVec3 v[])
{
    return KwGetLargestTriangleCenter3(out, n, v);
}

template <class V>
KWRESULT InsidePoint(V &out, int n, const V v[], int strict)
{
    // The mean of the corners lies inside a convex polygon; for (0,0), (3,0), (0,3) it is (1,1).
    // In a concave one it may fall outside, hence the search below.
    if (n > 0 && Convex(n, v, strict) == KWTRUE) {
        V sum = v[0];
        for (int i = 1; i < n; ++i) {
            sum = sum + v[i];
        }
        out = sum * (1.0 / n);
        return KWOK;
    }
    // CanSplit has already found the midpoint of an accepted diagonal to be inside. In (0,0),
    // (2,1), (4,0), (2,4) corners 0 and 2 fail, and corners 1 and 3 give (2, 2.5).
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (CanSplit(n, v, i, j) == KWTRUE) {
                out = (v[i] + v[j]) * 0.5;
                return KWOK;
            }
        }
    }
    // A substitute point is still asked for, but KWERR tells the caller that it has not been shown
    // to lie inside.
    LargestCenter(out, n, v);
    return KWERR;
}

}  // namespace

KWSIDE KwCheckInsideTriangle2(const KwVec2 &p, const KwVec2 tri[3])
{
    return InsideTriangle(p, tri);
}

KWSIDE KwCheckInsideTriangle3(const KwVec3 &p, const KwVec3 tri[3])
{
    return InsideTriangle(p, tri);
}

KWBOOL KwCanSplitPolygon2(int n, const KwVec2 v[], int i, int j)
{
    return CanSplit(n, v, i, j);
}

KWBOOL KwCanSplitPolygon3(int n, const KwVec3 v[], int i, int j)
{
    return CanSplit(n, v, i, j);
}

KWBOOL KwCheckConvex2(int n, const KwVec2 v[], int strict)
{
    return Convex(n, v, strict);
}

KWBOOL KwCheckConvex3(int n, const KwVec3 v[], int strict)
{
    return Convex(n, v, strict);
}

KWRESULT KwGetInsidePoint2(KwVec2 &out, int n, const KwVec2 v[], int strict)
{
    return InsidePoint(out, n, v, strict);
}

KWRESULT KwGetInsidePoint3(KwVec3 &out, int n, const KwVec3 v[], int strict)
{
    return InsidePoint(out, n, v, strict);
}

// KWSIDE_UNKNOWN counts as no here, so callers that care must test for it separately.
static bool IsInsideOrOn(KWSIDE s)
{
    return s == KWSIDE_INSIDE || s == KWSIDE_BOUNDARY;
}

// plane must be the plane of v. It is passed in so that a run over many edges does not fit it
// again each time.
int KwGetPolygonEdgeRelation(const KwVec3 &a, const KwVec3 &b, int n, const KwVec3 v[], const KwPlane &plane)
{
    bool aOn = plane.CheckOnPlane(a) == 1;
    bool bOn = plane.CheckOnPlane(b) == 1;
    // An edge lying in the plane cannot pierce the polygon, so its two ends decide.
    if (a != b && aOn && bOn) {
        KWSIDE ca = KwCheckInsidePolygon3(a, n, v);
        KWSIDE cb = KwCheckInsidePolygon3(b, n, v);
        if (IsInsideOrOn(ca) || IsInsideOrOn(cb)) {
            return KWPLGREL_TOUCH;
        }
        if (ca != KWSIDE_UNKNOWN && cb != KWSIDE_UNKNOWN) {
            return KWPLGREL_APART;  // even where the edge passes over the polygon
        }
        KwVerbosePrintf("KwGetPolygonEdgeRelation\n  Seems bad polygon(1)\n");
        return KWPLGREL_APART;
    }
    const KwVec3 *ends[2] = {&a, &b};
    const bool on[2] = {aOn, bOn};
    // Reached with at most one end in the plane, or with a equal to b. An end that misses the
    // polygon does not settle the matter, and the search for a piercing point follows.
    for (int k = 0; k < 2; ++k) {
        if (!on[k]) {
            continue;
        }
        KWSIDE c = KwCheckInsidePolygon3(*ends[k], n, v);
        if (IsInsideOrOn(c)) {
            return KWPLGREL_TOUCH;
        }
        if (c == KWSIDE_UNKNOWN) {
            KwVerbosePrintf("KwGetPolygonEdgeRelation\n  Seems bad polygon(%d)\n", k + 2);
        }
    }
    KwVec3 x;
    // Two equal ends span no line to meet the plane with, so they are sorted out before
    // GetPenetration.
    if (a == b || plane.GetPenetration(x, a, b) != KWOK) {
        return KWPLGREL_APART;
    }
    // Piercing the interior is a crossing; meeting the outline is a touch.
    switch (KwCheckInsidePolygon3(x, n, v)) {
    case KWSIDE_INSIDE:
        return KWPLGREL_CROSS;
    case KWSIDE_BOUNDARY:
        return KWPLGREL_TOUCH;
    case KWSIDE_UNKNOWN:
        KwVerbosePrintf("KwGetPolygonEdgeRelation\n  Seems bad polygon(4)\n");
        return KWPLGREL_APART;
    default:
        return KWPLGREL_APART;
    }
}

// Touches are reported through the count alone: the return value is KWPLGREL_APART even when touch
// is above 0, so callers must read both. On a crossing the count covers just the edges before it.
int KwCheckEdgesAgainstPolygon(int &touch, int n1, const KwVec3 p1[], const KwPlane &plane1, int n2,
                               const KwVec3 p2[])
{
    touch = 0;
    for (int i = 0; i < n2; ++i) {
        int r = KwGetPolygonEdgeRelation(p2[i], p2[(i + 1) % n2], n1, p1, plane1);
        if (r == KWPLGREL_CROSS) {
            return KWPLGREL_CROSS;
        }
        if (r == KWPLGREL_TOUCH) {
            ++touch;
        }
    }
    return KWPLGREL_APART;
}

// front and back are flags, not counts. Corners in the plane set neither, so heights 0, 0 and 2
// give front 1, back 0 and KWTRUE. KWFALSE has two meanings, told apart by the flags: both 0 when
// all corners lie in the plane, both 1 when the polygon straddles it.
KWBOOL KwCheckPolygonOneSide(int &front, int &back, int n, const KwVec3 v[], const KwPlane &plane)
{
    front = 0;
    back = 0;
    KwVec3 o, nrm;
    plane.GetOrigin(o);
    plane.GetNormal(nrm);
    for (int i = 0; i < n; ++i) {
        if (plane.CheckOnPlane(v[i]) == 1) {
            continue;
        }
        if (KwDot3(v[i] - o, nrm) > 0.0) {
            front = 1;
        } else {
            back = 1;
        }
    }
    return (front + back == 1) ? KWTRUE : KWFALSE;
}

// Collects the points where the outline of p1 meets plane2, then looks for a stretch between two
// of them that runs inside both polygons.
KWBOOL KwCheckCutOverlap(int n1, const KwVec3 p1[], int n2, const KwVec3 p2[], const KwPlane &plane2)
{
    KwArray<KwVec3, 1> cut;
    for (int i = 0; i < n1; ++i) {
        const KwVec3 &a = p1[i];
        const KwVec3 &b = p1[(i + 1) % n1];
        KwVec3 x;
        // A corner in the plane is taken as the start of its edge. An edge that ends in the plane
        // adds nothing, because the next edge adds that corner; otherwise it would be listed
        // twice.
        if (plane2.CheckOnPlane(a) == 1) {
            cut.Append(a);
        } else if (plane2.CheckOnPlane(b) != 1 && plane2.GetPenetration(x, a, b) == KWOK) {
            cut.Append(x);
        }
    }
    if (cut.GetN() == 0) {
        return KWFALSE;
    }
    // A copy, since the sort moves the elements of cut.
    KwVec3 first = cut[0];
    KwSortPointsByDistance(cut.GetN(), cut.GetArray(), nullptr, first);
    for (int i = 0; i + 1 < cut.GetN(); ++i) {
        // The cut points themselves lie on the outline of p1 and cannot be inside it, so the
        // middle of each stretch is tested. Cuts at 0 and 4 along a line are tested at 2.
        KwVec3 mid = (cut[i] + cut[i + 1]) / 2.0;
        if (KwCheckInsidePolygon3(mid, n1, p1) == KWSIDE_INSIDE && KwCheckInsidePolygon3(mid, n2, p2) == KWSIDE_INSIDE) {
            return KWTRUE;
        }
    }
    return KWFALSE;
}

// Goes from cheap proof to costly: an edge piercing the other polygon settles a crossing, no
// contact at all settles apart, and what remains are polygons that touch somewhere and need their
// sides compared.
int KwGetPolygonRelation(int n1, const KwVec3 p1[], int n2, const KwVec3 p2[])
{
    KwPlane P1, P2;
    if (P1.MakeBestFitPlane(n1, p1) != KWOK || P2.MakeBestFitPlane(n2, p2) != KWOK) {
        return KWPLGREL_APART;  // a polygon without a plane meets nothing
    }
    int c1 = 0, c2 = 0;
    if (KwCheckEdgesAgainstPolygon(c1, n1, p1, P1, n2, p2) == KWPLGREL_CROSS ||
        KwCheckEdgesAgainstPolygon(c2, n2, p2, P2, n1, p1) == KWPLGREL_CROSS) {
        return KWPLGREL_CROSS;
    }
    if (c1 == 0 && c2 == 0) {
        return KWPLGREL_APART;
    }
    int front, back;
    if (KwCheckPolygonOneSide(front, back, n1, p1, P2) == KWTRUE) {
        return KWPLGREL_TOUCH;
    }
    // Kept now, because the next call overwrites front and back.
    bool coplanar = (front == 0 && back == 0);
    if (KwCheckPolygonOneSide(front, back, n2, p2, P1) == KWTRUE) {
        return KWPLGREL_TOUCH;
    }
    coplanar = coplanar || (front == 0 && back == 0);
    if (coplanar) {
        return KwCheckPolygonEdgesCross3(n1, p1, n2, p2) == KWTRUE ? KWPLGREL_TOUCH : KWPLGREL_APART;
    }
    // Both polygons straddle the other's plane here and their edges merely touch, so a shared
    // stretch of the cut line decides. Each call takes its midpoints from the cuts of its first
    // polygon, hence both orders.
    if (KwCheckCutOverlap(n1, p1, n2, p2, P2) == KWTRUE || KwCheckCutOverlap(n2, p2, n1, p1, P1) == KWTRUE) {
        return KWPLGREL_CROSS;
    }
    return KWPLGREL_TOUCH;
}

// Meant for polygons in one plane, where lines that are not parallel meet and P equals Q. The gap
// between P and Q is not measured, so edges passing each other at a distance in space would count
// as crossing.
KWBOOL KwCheckPolygonEdgesCross3(int n1, const KwVec3 p1[], int n2, const KwVec3 p2[])
{
    for (int i = 0; i < n1; ++i) {
        const KwVec3 &a1 = p1[i];
        const KwVec3 &a2 = p1[(i + 1) % n1];
        for (int j = 0; j < n2; ++j) {
            const KwVec3 &b1 = p2[j];
            const KwVec3 &b2 = p2[(j + 1) % n2];
            KwVec3 P, Q;
            if (KwGetNearestPointsOfTwoLines3(P, Q, a1, a2, b1, b2) == KWOK &&
                KwIsProjectionInSegment3(P, a1, a2) == KWTRUE && KwIsProjectionInSegment3(Q, b1, b2) == KWTRUE) {
                return KWTRUE;
            }
        }
    }
    return KWFALSE;
}
