/*
 * Projects points onto lines and builds the distance, nearness and segment tests on the result.
 * Lines count as infinite: the solvers first find where two of them cross or come nearest, then
 * the segment functions ask KwIsProjectionInSegment2/3 whether those points fall between the ends.
 * The relation functions and the segment distance test for shared ends first and return at the
 * first test that decides, so their order is part of the result. A failed projection still writes
 * its foot, and two callers here rely on that.
 */
#include "geometry/kwline.h"

#include <math.h>

#include "geometry/kwgenmatrix.h"

// The signs of two dot products, one seen from each end, decide. For a = (0, 0), b = (10, 0), the
// point (4, 7) gives 40 and 60 and is accepted; (12, 0) gives 120 and -20 and is refused.
KWBOOL KwIsProjectionInSegment2(const KwVec2 &p, const KwVec2 &a, const KwVec2 &b)
{
    // Equality is tolerant, so a point a hair beyond an end passes here although one of its dot
    // products is slightly negative.
    if (p == a || p == b) {
        return KWTRUE;
    }
    return (KwDot2(p - a, b - a) >= 0.0 && KwDot2(p - b, a - b) >= 0.0) ? KWTRUE : KWFALSE;
}

KWBOOL KwIsProjectionInSegment3(const KwVec3 &p, const KwVec3 &a, const KwVec3 &b)
{
    if (p == a || p == b) {
        return KWTRUE;
    }
    return (KwDot3(p - a, b - a) >= 0.0 && KwDot3(p - b, a - b) >= 0.0) ? KWTRUE : KWFALSE;
}

KWBOOL KwIsOnLineSegment3(const KwVec3 &p, const KwVec3 &a, const KwVec3 &b)
{
    // Must come before the projection, which fails for a segment of no length: there only points
    // equal to an end are accepted.
    if (a == p || b == p) {
        return KWTRUE;
    }
    KwVec3 foot;
    if (KwIsProjectionInSegment3(p, a, b) == KWTRUE && KwProjectPointOntoLine3(foot, a, b, p) == KWOK &&
        foot == p) {
        return KWTRUE;
    }
    return KWFALSE;
}

KWRESULT KwProjectPointOntoLine3(KwVec3 &foot, const KwVec3 &a, const KwVec3 &b, const KwVec3 &p)
{
    KwVec3 u = b - a;
    if (u.GetSquareLength() <= KwToleranceSquare) {
        foot = a;
        return KWERR;
    }
    u.Normalize();
    // With u of unit length the dot product is the signed distance from a, so the foot may lie
    // outside a-b. For a = (0, 0, 0), b = (10, 0, 0), p = (3, 4, 0) it is 3 and the foot is (3, 0,
    // 0).
    foot = a + KwDot3(p - a, u) * u;
    return KWOK;
}

KWRESULT KwProjectPointOntoLine2(KwVec2 &foot, const KwVec2 &a, const KwVec2 &b, const KwVec2 &p)
{
    KwVec2 u = b - a;
    if (u.GetSquareLength() <= KwToleranceSquare) {
        foot = a;
        return KWERR;
    }
    u.Normalize();
    foot = a + KwDot2(p - a, u) * u;
    return KWOK;
}

double KwGetPointLineDistance2(const KwVec2 &a, const KwVec2 &b, const KwVec2 &p)
{
    KwVec2 foot;
    // The caller cannot tell this 0.0 from that of a point on the line, so it has to know that a
    // and b are apart.
    if (KwProjectPointOntoLine2(foot, a, b, p) != KWOK) {
        return 0.0;
    }
    return (p - foot).Length();
}

double KwGetPointLineDistance3(const KwVec3 &a, const KwVec3 &b, const KwVec3 &p)
{
    KwVec3 foot;
    if (KwProjectPointOntoLine3(foot, a, b, p) != KWOK) {
        return 0.0;
    }
    return (p - foot).Length();
}

KWRESULT KwIntersectTwoLines2(KwVec2 &out, const KwVec2 &p1, const KwVec2 &p2, const KwVec2 &q1,
                              const KwVec2 &q2)
{
    KwVec2 d = p2 - p1;
    KwVec2 e = q2 - q1;
    KwVec2 r = q1 - p1;
    // p1 + s d = q1 + t e: the columns d and -e times (s, t) give q1 - p1.
    double m[4] = {d.x(), -e.x(), d.y(), -e.y()};
    double inv[4];
    if (KwInvertMatrix2x2(inv, m) != KWOK) {
        return KWERR;
    }
    double s = inv[0] * r.x() + inv[1] * r.y();
    double t = inv[2] * r.x() + inv[3] * r.y();
    // Both forms give the same point but for rounding. Lines (0, 0)-(2, 0) and (1, -1)-(1, 3) give
    // s = 0.5, t = 0.25, so out = p1 + 0.5 d = (1, 0).
    out = fabs(s) > fabs(t) ? p1 + s * d : q1 + t * e;
    return KWOK;
}

KWBOOL KwIsSameLine2(const KwVec2 &p, const KwVec2 &u, const KwVec2 &q, const KwVec2 &v)
{
    KwVec2 uu = u, vv = v;
    if (uu.Normalize() != KWOK || vv.Normalize() != KWOK) {
        return KWFALSE;
    }
    if (p == q) {
        return KWTRUE;
    }
    KwVec2 w = q - p;
    if (w.Normalize() != KWOK) {
        return KWFALSE;
    }
    // On unit vectors the cross product is the sine of the angle, whatever the lengths passed in.
    // The second test is what refuses parallel lines lying side by side, since w then points
    // across them.
    return (fabs(KwCross2(uu, vv)) < KwTolerance && fabs(KwCross2(w, vv)) < KwTolerance) ? KWTRUE : KWFALSE;
}

KWBOOL KwIsSameLine3(const KwVec3 &p, const KwVec3 &u, const KwVec3 &q, const KwVec3 &v)
{
    KwVec3 uu = u, vv = v;
    if (uu.Normalize() != KWOK || vv.Normalize() != KWOK) {
        return KWFALSE;
    }
    if (p == q) {
        return KWTRUE;
    }
    KwVec3 w = q - p;
    if (w.Normalize() != KWOK) {
        return KWFALSE;
    }
    KwVec3 c1, c2;
    KwCrossProduct(c1, uu, vv);
    KwCrossProduct(c2, w, vv);
    // These are squared sines, hence the squared tolerance; the limit is the same as in the 2-D
    // form.
    return (c1.GetSquareLength() < KwToleranceSquare && c2.GetSquareLength() < KwToleranceSquare) ? KWTRUE : KWFALSE;
}

// Both q ends beyond one side of p's extent (widened by tol) on one axis.
static bool BeyondExtent(double p1, double p2, double q1, double q2)
{
    double lo = fmin(p1, p2) - KwTolerance;
    double hi = fmax(p1, p2) + KwTolerance;
    return (q1 < lo && q2 < lo) || (q1 > hi && q2 > hi);
}

int KwGetLineSegmentRelation2(const KwVec2 &p1, const KwVec2 &p2, const KwVec2 &q1, const KwVec2 &q2)
{
    if (p1 == q1 || p1 == q2 || p2 == q1 || p2 == q2) {
        return KWSEG_SHAREEND;
    }
    // This also sorts out collinear segments with a gap: (0, 0)-(1, 0) and (3, 0)-(4, 0) are
    // apart, while (0, 0)-(3, 0) and (1, 0)-(5, 0) go on and end as KWSEG_SAMELINE.
    if (BeyondExtent(p1.x(), p2.x(), q1.x(), q2.x()) || BeyondExtent(p1.y(), p2.y(), q1.y(), q2.y())) {
        return KWSEG_APART;
    }
    KwVec2 X;
    if (KwIntersectTwoLines2(X, p1, p2, q1, q2) == KWOK) {
        bool inP = KwIsProjectionInSegment2(X, p1, p2) == KWTRUE;
        bool inQ = KwIsProjectionInSegment2(X, q1, q2) == KWTRUE;
        // Has to precede the crossing test, because a touching end also makes inP and inQ true.
        // Segments (0, 0)-(4, 0) and (2, 0)-(2, 3) meet at X = (2, 0), which is q1, so the answer
        // is KWSEG_ENDONOTHER.
        if ((inP && (q1 == X || q2 == X)) || (inQ && (p1 == X || p2 == X))) {
            return KWSEG_ENDONOTHER;
        }
        return (inP && inQ) ? KWSEG_CROSS : KWSEG_APART;
    }
    return KwIsSameLine2(p1, p2 - p1, q1, q2 - q1) == KWTRUE ? KWSEG_SAMELINE : KWSEG_APART;
}

int KwGetLineSegmentRelation3(const KwVec3 &p1, const KwVec3 &p2, const KwVec3 &q1, const KwVec3 &q2)
{
    if (p1 == q1 || p1 == q2 || p2 == q1 || p2 == q2) {
        return KWSEG_SHAREEND;
    }
    for (int k = 0; k < 3; ++k) {
        if (BeyondExtent(p1[k], p2[k], q1[k], q2[k])) {
            return KWSEG_APART;
        }
    }
    KwVec3 P, Q;
    if (KwGetNearestPointsOfTwoLines3(P, Q, p1, p2, q1, q2) == KWOK) {
        // P belongs to the first line and Q to the second, so each is checked against its own
        // segment; they coincide only where the lines really meet.
        bool inP = KwIsProjectionInSegment3(P, p1, p2) == KWTRUE;
        bool inQ = KwIsProjectionInSegment3(Q, q1, q2) == KWTRUE;
        if ((inP && (q1 == P || q2 == P)) || (inQ && (p1 == Q || p2 == Q))) {
            return KWSEG_ENDONOTHER;
        }
        return (inP && inQ) ? KWSEG_CROSS : KWSEG_APART;
    }
    return KwIsSameLine3(p1, p2 - p1, q1, q2 - q1) == KWTRUE ? KWSEG_SAMELINE : KWSEG_APART;
}

// An end's foot on the other line lies within a hundredth of that segment's
// length of the end.
static bool EndNearLine(const KwVec2 &end, const KwVec2 &l1, const KwVec2 &l2)
{
    // Both sides stay squared to spare a root: a segment of length 50 has L = 2500 and a limit of
    // 0.25, that is a distance of 0.5.
    double L = (l1 - l2).GetSquareLength();
    KwVec2 foot;
    return KwProjectPointOntoLine2(foot, l1, l2, end) == KWOK && L / 10000.0 > (foot - end).GetSquareLength();
}

KWBOOL KwAreSegmentLinesDistinct2(const KwVec2 &a1, const KwVec2 &a2, const KwVec2 &b1, const KwVec2 &b2)
{
    KwVec2 da = a2 - a1, db = b2 - b1;
    if (da.Normalize() != KWOK || db.Normalize() != KWOK) {
        return KWFALSE;
    }
    if (fabs(KwDot2(da, db)) <= 0.999848) {  // more than about a degree apart
        return KWTRUE;
    }
    // One near end out of the four is enough to treat the lines as the same.
    if (EndNearLine(b1, a1, a2) || EndNearLine(b2, a1, a2) || EndNearLine(a1, b1, b2) ||
        EndNearLine(a2, b1, b2)) {
        return KWFALSE;
    }
    return KWTRUE;
}

KWBOOL KwIsNearPolygonEdgeLine3(const KwVec3 &p, int n, const KwVec3 v[], double ratio)
{
    for (int i = 0; i < n; ++i) {
        const KwVec3 &a = v[i];
        const KwVec3 &b = v[(i + 1) % n];
        KwVec3 foot;
        KwProjectPointOntoLine3(foot, a, b, p);  // a failed foot is a itself
        // The limit grows with each edge: ratio 0.01 on an edge of length 200 allows a distance of
        // 2. Points on an edge's extension count too, as the foot is not confined to the edge.
        if (ratio * ratio * (b - a).GetSquareLength() >= (foot - p).GetSquareLength()) {
            return KWTRUE;
        }
    }
    return KWFALSE;
}

KWRESULT KwGetNearestPointsOfTwoLines3(KwVec3 &P, KwVec3 &Q, const KwVec3 &a1, const KwVec3 &a2,
                                       const KwVec3 &b1, const KwVec3 &b2)
{
    KwVec3 d = a2 - a1, e = b2 - b1, w = a1 - b1;
    double de = KwDot3(d, e);
    double s, t;
    // P - Q = w + s d - t e must be perpendicular to both lines, which gives s d.d - t d.e + d.w =
    // 0 and s d.e - t e.e + e.w = 0.
    if (KwSolveLinearEquation2(s, t, d.GetSquareLength(), -de, KwDot3(d, w), de, -e.GetSquareLength(),
                               KwDot3(e, w)) == KWOK) {
        P = a1 + s * d;
        Q = b1 + t * e;
        return KWOK;
    }
    P = a1;
    KwProjectPointOntoLine3(Q, b1, b2, a1);
    return KWERR;
}

// The end's distance from its foot on the other line, when that foot lies in
// the other segment.
static void FootDistance(double &d, const KwVec3 &end, const KwVec3 &l1, const KwVec3 &l2)
{
    // Only ever lowers d, so the caller must set it first. A foot outside the segment is skipped
    // because the end-to-end distances cover that case.
    KwVec3 foot;
    if (KwProjectPointOntoLine3(foot, l1, l2, end) == KWOK && KwIsProjectionInSegment3(foot, l1, l2) == KWTRUE) {
        d = fmin(d, (foot - end).Length());
    }
}

double KwGetSegmentDistance3(const KwVec3 &a1, const KwVec3 &a2, const KwVec3 &b1, const KwVec3 &b2)
{
    if (a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2) {
        return 0.0;
    }
    KwVec3 P, Q;
    if (KwGetNearestPointsOfTwoLines3(P, Q, a1, a2, b1, b2) == KWOK &&
        KwIsProjectionInSegment3(P, a1, a2) == KWTRUE && KwIsProjectionInSegment3(Q, b1, b2) == KWTRUE) {
        return (P - Q).Length();
    }
    // Otherwise the minimum involves an end of one segment. For the parallel (0, 0, 0)-(10, 0, 0)
    // and (4, 3, 0)-(6, 3, 0) the ends are at best 5 apart, and the feet of b1 and b2 bring d down
    // to 3.
    double d = fmin(fmin((a1 - b1).Length(), (a1 - b2).Length()), fmin((a2 - b1).Length(), (a2 - b2).Length()));
    FootDistance(d, b1, a1, a2);
    FootDistance(d, b2, a1, a2);
    FootDistance(d, a1, b1, b2);
    FootDistance(d, a2, b1, b2);
    return d;
}

KWRESULT KwIntersectTwoPlanes(KwVec3 &point, KwVec3 &direction, const KwPlane &p1, const KwPlane &p2)
{
    KwVec3 n1, n2, o1, w;
    p1.GetNormal(n1);
    p2.GetNormal(n2);
    p1.GetOrigin(o1);
    KwCrossProduct(direction, n1, n2);
    // Written negated so that a NaN length also fails. By now direction is already overwritten,
    // even when KWERR is returned.
    if (!(direction.GetSquareLength() > KwToleranceSquare)) {
        return KWERR;
    }
    direction.Normalize();
    KwCrossProduct(w, n1, direction);  // in plane 1, across the line
    if (!(w.GetSquareLength() > KwToleranceSquare)) {
        return KWERR;
    }
    w.Normalize();
    // Starting at o1 and moving along w stays in plane 1, so the point met in plane 2 lies in
    // both.
    return p2.GetIntersection(point, o1, w);
}

KWRESULT KwGetBisectorPlaneEquation(const KwVec3 &a, const KwVec3 &b, double &A, double &B, double &C,
                                    double &D)
{
    A = a.x() - b.x();
    B = a.y() - b.y();
    C = a.z() - b.z();
    KwVec3 m = (a + b) / 2.0;
    // Puts the midpoint on the plane; the side of a is positive. For a = (4, 0, 0) and b = (0, 0,
    // 0), A = 4 and D = -8, so x = 2. Equal points give four zeros.
    D = -(A * m.x() + B * m.y() + C * m.z());
    return KWOK;
}
