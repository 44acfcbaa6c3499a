/*
 * Keeps a plane as a point and a normal, tells how lines, segments and points lie against it, and
 * builds it from points. The queries lean on one another: the segment test goes through the line
 * intersection, and the on-plane test through the nearest point. Signed distances are plain dot
 * products with the normal, which is why its length has to be 1.
 */
#include "geometry/kwplane.h"

#include <math.h>

#include "core/kwprintf.h"
#include "geometry/kwpolygon.h"

void KwPlane::Set(const KwVec3 &o, const KwVec3 &n)
{
    origin = o;
    SetNormal(n);
}

int KwPlane::SetNormal(const KwVec3 &n)
{
    normal = n;
    if (normal.IsNormalized()) {
        return 1;
    }
    return normal.Normalize();
}

// Solves normal . (q + s d - origin) = 0 for s = u / t. For the plane z = 0, q = (0, 0, 4) and d =
// (0, 0, -2), t is -2 and u is -4, so s is 2 and out is (0, 0, 0). As t grows with the length of
// d, a very short d counts as parallel.
KWRESULT KwPlane::GetIntersection(KwVec3 &out, const KwVec3 &q, const KwVec3 &d) const
{
    double t = KwDot3(normal, d);
    if (fabs(t) < KwTolerance) {
        return KWERR;
    }
    double u = -KwDot3(normal, q - origin);
    out = q + d * (u / t);
    return KWOK;
}

KWRESULT KwPlane::GetPenetration(KwVec3 &out, const KwVec3 &p1, const KwVec3 &p2) const
{
    // Both ends clearly on one side; the product is compared with the plain
    // tolerance, not its square.
    if (KwDot3(normal, p2 - origin) * KwDot3(normal, p1 - origin) >= KwTolerance) {
        return KWERR;
    }
    if (GetIntersection(out, p1, p2 - p1) != KWOK) {
        return KWERR;
    }
    // The vectors from the crossing to the two ends point opposite ways only when it lies between
    // them. By now out has been written, even if the answer is KWERR.
    return KwDot3(p2 - out, p1 - out) < 0.0 ? KWOK : KWERR;
}

KWRESULT KwPlane::GetNearestPoint(KwVec3 &out, const KwVec3 &q) const
{
    if (!normal.IsNormalized()) {
        KwVerbosePrintf("KwPlane::GetNearestPoint()\n  Normal is not set (or zero vector is given)!\n");
        return KWERR;
    }
    out = q - KwDot3(normal, q - origin) * normal;
    return KWOK;
}

int KwPlane::CheckOnPlane(const KwVec3 &q) const
{
    KwVec3 m;
    if (GetNearestPoint(m, q) != KWOK) {
        return 0;
    }
    return (m - q).GetSquareLength() < KwTolerance * KwTolerance ? 1 : 0;
}

int KwPlane::GetSideOfPlane(const KwVec3 &q) const
{
    KwVec3 d = q - origin;
    d.Normalize();  // a point at the origin stays zero: on the plane
    double c = KwDot3(normal, d);
    if (fabs(c) < KwTolerance) {
        return 0;
    }
    return c > 0.0 ? 1 : -1;
}

KWRESULT KwPlane::MakeBestFitPlane(int n, const KwVec3 points[])
{
    if (n < 3) {
        return KWERR;
    }
    // The triangle normal follows the order of the points; the least-squares normal takes its sign
    // from the fit, whatever their order.
    if (n < 10) {
        if (KwGetLargestTriangleNormal(normal, n, points) != KWOK) {
            return KWERR;
        }
        if (normal.GetSquareLength() < KwTolerance * KwTolerance) {
            KwVerbosePrintf("KwPlane::MakeBestFitPlane\nDetected Bad Polygon (largest tri)\n");
            return KWERR;
        }
    } else if (KwGetLeastSquareNormal(normal, n, points) != KWOK) {
        KwVerbosePrintf("KwPlane::MakeBestFitPlane\nDetected Bad Polygon (least square)\n");
        return KWERR;
    }
    origin = points[0];
    return KWOK;
}

KWRESULT KwPlane::MakePlaneFromTriangle(const KwVec3 &p1, const KwVec3 &p2, const KwVec3 &p3)
{
    const double tol2 = KwTolerance * KwTolerance;
    origin = p1;
    // The first and third tries give the orientation of (p2 - p1) x (p3 - p1),
    // the second the opposite one.
    const KwVec3 tries[3][2] = {{p2 - p1, p3 - p1}, {p1 - p2, p3 - p2}, {p1 - p3, p2 - p3}};
    for (const auto &t : tries) {
        KwVec3 a = t[0], b = t[1], c;
        if (!(a.GetSquareLength() > tol2 && b.GetSquareLength() > tol2)) {
            continue;
        }
        // With unit edges the length of c is the sine of the corner's angle, so the test below
        // does not depend on the triangle's size.
        a.Normalize();
        b.Normalize();
        KwCrossProduct(c, a, b);
        if (c.GetSquareLength() > tol2) {
            normal = c / c.Length();
            if (!normal.IsNormalized()) {
                normal.Normalize();
            }
            return KWOK;
        }
    }
    return KWERR;
}

const KwPlane &KwPlaneXY()
{
    static const KwPlane plane(KwVec3(0, 0, 0), KwVec3(0, 0, 1));
    return plane;
}

const KwPlane &KwPlaneXZ()
{
    // The cross product of the x and z axes, in that order, is -y.
    static const KwPlane plane(KwVec3(0, 0, 0), KwVec3(0, -1, 0));
    return plane;
}

const KwPlane &KwPlaneYZ()
{
    static const KwPlane plane(KwVec3(0, 0, 0), KwVec3(1, 0, 0));
    return plane;
}
