/*
 * Intersects spheres and finds the circles and spheres through or inside triangles and tetrahedra,
 * as well as the point nearest to a set of lines. Most of these are written as a small linear
 * system, one row per point, plane or side, and handed to Solve3 or Solve4. The insphere first
 * needs the outward face normals, whose direction fixes the signs of its system. Apart from the
 * face normals, which are zeroed on failure, outputs are written only once a result is certain.
 */
#include "geometry/kwsphere.h"

#include <math.h>

#include "geometry/kwline.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwplane.h"
#include "geometry/kwpolygon.h"

KWRESULT KwIntersectTwoSpheres(KwVec3 &center, KwVec3 &axis, double *radius, const KwVec3 &c1, const double *r1,
                               const KwVec3 &c2, const double *r2)
{
    double d = (c2 - c1).Length();
    if (d + *r1 < *r2 || d + *r2 < *r1) {
        return KWERR;  // one inside the other
    }
    // The signed distance from c1 along the axis to the plane of the circle. Radii 5 and 5 at
    // distance 8 give (25 + 64 - 25) / 16 = 4 and a circle of radius 3.
    double a = (*r1 * *r1 + d * d - *r2 * *r2) / (2.0 * d);
    // Written as a negation so that NaN fails too: equal spheres with one centre give 0 / 0 here.
    // Spheres that touch from outside have a equal to r1 and are refused as well.
    if (!(*r1 > a)) {
        return KWERR;  // also too far apart
    }
    KwVec3 ax = c2 - c1;
    if (ax.Normalize() != KWOK) {
        return KWERR;
    }
    axis = ax;
    *radius = sqrt(*r1 * *r1 - a * a);
    center = c1 + a * ax;
    return KWOK;
}

KWRESULT KwIntersectThreeSpheres(KwVec3 &out1, KwVec3 &out2, const KwVec3 &c1, const double *r1, const KwVec3 &c2,
                                 const double *r2, const KwVec3 &c3, const double *r3)
{
    KwVec3 o[3], ax[3];
    double rad[3];
    if (KwIntersectTwoSpheres(o[0], ax[0], &rad[0], c1, r1, c2, r2) != KWOK ||
        KwIntersectTwoSpheres(o[1], ax[1], &rad[1], c1, r1, c3, r3) != KWOK ||
        KwIntersectTwoSpheres(o[2], ax[2], &rad[2], c2, r2, c3, r3) != KWOK) {
        return KWERR;
    }
    // A point on all three spheres lies in the planes of all three circles. The line shared by the
    // first two planes is therefore cut with the first sphere.
    KwPlane p1(o[0], ax[0]), p2(o[1], ax[1]), p3(o[2], ax[2]);
    KwVec3 P, u;
    if (KwIntersectTwoPlanes(P, u, p1, p2) != KWOK) {
        return KWERR;
    }
    KwVec3 unit = u;
    // The third plane must contain that line: P has to lie on it and u has to run along it. The
    // normalised copy only proves that u has a length; the equation below uses u as it is.
    if (unit.Normalize() != KWOK || p3.CheckOnPlane(P) != 1 || !(fabs(KwDot3(ax[2], u)) < KwTolerance)) {
        return KWERR;
    }
    KwVec3 v = P - c1;
    double w = u.GetSquareLength();
    double b = KwDot3(v, u);
    // Solves |v + t u|^2 = r1^2 for t, with the factor 2 of the middle term cancelled throughout.
    // A negative value means that the line misses the sphere; zero makes out1 and out2 the same
    // point.
    double disc = b * b - w * (v.GetSquareLength() - *r1 * *r1);
    if (disc < 0.0) {
        return KWERR;
    }
    out1 = P + u * ((-b + sqrt(disc)) / w);
    out2 = P + u * ((-b - sqrt(disc)) / w);
    return KWOK;
}

// Solves the 3x3 row-major system m x = r by the in-place inverse.
static bool Solve3(KwVec3 &x, const double m[9], const KwVec3 &r)
{
    KwMatrix3x3 mat(0);
    for (int i = 0; i < 9; ++i) {
        mat.GetArray()[i] = m[i];
    }
    if (mat.Invert() != KWOK) {
        return false;
    }
    x = mat * r;
    return true;
}

// The same for four unknowns; x is written only when the inversion succeeds.
static bool Solve4(double x[4], const double m[16], const double r[4])
{
    KwMatrixTemplate<4, 4> mat;
    KwMatrixTemplate<4, 1> rhs;
    for (int i = 0; i < 16; ++i) {
        mat.GetArray()[i] = m[i];
    }
    for (int i = 0; i < 4; ++i) {
        rhs.GetArray()[i] = r[i];
    }
    if (mat.Invert() != KWOK) {
        return false;
    }
    KwMatrixTemplate<4, 1> sol = mat * rhs;
    for (int i = 0; i < 4; ++i) {
        x[i] = sol.GetArray()[i];
    }
    return true;
}

KWRESULT KwGetCircumcircle2(KwVec2 &center, double *radius, const KwVec2 &a, const KwVec2 &b, const KwVec2 &c)
{
    // Each row is |p - center|^2 = r^2 multiplied out, with r^2 - |center|^2 as the third unknown
    // to keep it linear. Corners (0,0), (2,0), (0,2) give center (1,1) and third unknown 0, so r^2
    // = 2.
    double m[9] = {2 * a.x(), 2 * a.y(), 1, 2 * b.x(), 2 * b.y(), 1, 2 * c.x(), 2 * c.y(), 1};
    KwVec3 s;
    if (!Solve3(s, m, KwVec3(a.GetSquareLength(), b.GetSquareLength(), c.GetSquareLength()))) {
        return KWERR;
    }
    double r2 = s.x() * s.x() + s.y() * s.y() + s.z();
    if (r2 < 0.0) {
        return KWERR;
    }
    center.Set(s.x(), s.y());
    *radius = sqrt(r2);
    return KWOK;
}

KWRESULT KwGetCircumcircle3(KwVec3 &center, double *radius, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c)
{
    KwVec3 n;
    if (KwGetTriangleNormal3(n, a, b, c) != KWOK) {
        return KWERR;
    }
    KwVec3 ab = b - a, ac = c - a;
    // The centre is where three planes meet: the plane of the triangle and the planes that halve
    // ab and ac at right angles. Without the first row the centre could slide along the circle's
    // axis.
    double m[9] = {n.x(), n.y(), n.z(), ab.x(), ab.y(), ab.z(), ac.x(), ac.y(), ac.z()};
    KwVec3 r(KwDot3(n, a), KwDot3(ab, a + b) / 2.0, KwDot3(ac, a + c) / 2.0);
    KwVec3 s;
    if (!Solve3(s, m, r)) {
        return KWERR;
    }
    center = s;
    *radius = (a - s).Length();
    return KWOK;
}

// The side direction turned by +90 degrees, normalised.
static KwVec2 SideNormal(const KwVec2 &d)
{
    KwVec2 n(-d.y(), d.x());
    n.Normalize();
    return n;
}

KWRESULT KwGetIncircle2(KwVec2 &center, double *radius, const KwVec2 &a, const KwVec2 &b, const KwVec2 &c)
{
    // The sides are taken in one direction round the triangle, a to b to c to a, so that all three
    // normals point inward or all outward.
    KwVec2 nab = SideNormal(b - a), nca = SideNormal(a - c), nbc = SideNormal(c - b);
    double m[9] = {nab.x(), nab.y(), -1, nca.x(), nca.y(), -1, nbc.x(), nbc.y(), -1};
    KwVec3 s;
    if (!Solve3(s, m, KwVec3(KwDot2(nab, a), KwDot2(nca, a), KwDot2(nbc, b)))) {
        return KWERR;
    }
    center.Set(s.x(), s.y());
    *radius = fabs(s.z());
    return KWOK;
}

// The bisector at corner p between the directions to q and r; false when a
// normalisation fails.
static bool Bisector(KwVec3 &out, const KwVec3 &p, const KwVec3 &q, const KwVec3 &r)
{
    KwVec3 u = q - p, v = r - p;
    if (u.Normalize() != KWOK || v.Normalize() != KWOK) {
        return false;
    }
    // Only the sum of unit vectors halves the angle; with unequal lengths it would lean toward the
    // longer side.
    out = u + v;
    return out.Normalize() == KWOK;
}

KWRESULT KwGetIncircle3(KwVec3 &center, double *radius, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c)
{
    KwVec3 ba, bb;
    if (!Bisector(ba, a, b, c) || !Bisector(bb, b, a, c)) {
        return KWERR;
    }
    KwVec3 P, Q, foot;
    // Two lines in space may pass without meeting, so the nearest points on the two bisectors have
    // to agree before P counts as the centre.
    if (KwGetNearestPointsOfTwoLines3(P, Q, a, a + ba, b, b + bb) != KWOK || P != Q) {
        return KWERR;
    }
    if (KwProjectPointOntoLine3(foot, a, b, P) != KWOK) {
        return KWERR;
    }
    center = P;
    *radius = (foot - P).Length();
    return KWOK;
}

KWRESULT KwGetCircumsphere(KwVec3 &center, double *radius, const KwVec3 *t0, const KwVec3 *t1, const KwVec3 *t2,
                           const KwVec3 *t3)
{
    const KwVec3 *t[4] = {t0, t1, t2, t3};
    double m[16], r[4], s[4];
    for (int i = 0; i < 4; ++i) {
        // The circumcircle equation with one more coordinate: s[3] is r^2 - |center|^2, hence the
        // sum that recovers r^2 below.
        m[i * 4] = 2 * t[i]->x();
        m[i * 4 + 1] = 2 * t[i]->y();
        m[i * 4 + 2] = 2 * t[i]->z();
        m[i * 4 + 3] = 1;
        r[i] = t[i]->GetSquareLength();
    }
    if (!Solve4(s, m, r)) {
        return KWERR;
    }
    double r2 = s[0] * s[0] + s[1] * s[1] + s[2] * s[2] + s[3];
    if (r2 < 0.0) {
        return KWERR;
    }
    center.Set(s[0], s[1], s[2]);
    *radius = sqrt(r2);
    return KWOK;
}

KWRESULT KwGetCircumsphere(KwVec3 &center, double *radius, const KwVec3 t[4])
{
    return KwGetCircumsphere(center, radius, &t[0], &t[1], &t[2], &t[3]);
}

KWRESULT KwGetOutwardFaceNormal(const KwVec3 &a, const KwVec3 &b, const KwVec3 &c, const KwVec3 &q,
                                KwVec3 &normal)
{
    KwVec3 g = (a + b + c) / 3.0;
    KwVec3 n;
    // The order of the corners does not matter for the result, since the sign of t below decides
    // whether the normal is turned round.
    if (KwGetTriangleNormal3(n, c, b, a) != KWOK) {
        return KWERR;
    }
    KwVec3 d = g - q;
    if (d.Normalize() != KWOK) {
        return KWERR;
    }
    // When q lies in the plane of the face, d is perpendicular to n and t is near 0. Neither side
    // is then outward, and the function ends in KWERR.
    double t = KwDot3(n, d);
    if (t > KwTolerance) {
        normal = n;
        return KWOK;
    }
    if (t < -KwTolerance) {
        normal = -n;
        return KWOK;
    }
    return KWERR;
}

KWRESULT KwGetTetrahedronFaceNormals(KwVec3 normals[4], const KwVec3 *t0, const KwVec3 *t1, const KwVec3 *t2,
                                     const KwVec3 *t3)
{
    // The mean of the corners lies inside any tetrahedron that has volume, so pointing away from
    // it is pointing outward.
    KwVec3 m = (*t0 + *t1 + *t2 + *t3) / 4.0;
    // normals[i] belongs to the face opposite corner i, the one that leaves out t[i].
    // KwGetInsphere relies on this numbering.
    if (KwGetOutwardFaceNormal(*t3, *t2, *t1, m, normals[0]) != KWOK ||
        KwGetOutwardFaceNormal(*t0, *t3, *t2, m, normals[1]) != KWOK ||
        KwGetOutwardFaceNormal(*t1, *t0, *t3, m, normals[2]) != KWOK ||
        KwGetOutwardFaceNormal(*t2, *t1, *t0, m, normals[3]) != KWOK) {
        for (int i = 0; i < 4; ++i) {
            normals[i].Set(0, 0, 0);
        }
        return KWERR;
    }
    return KWOK;
}

KWRESULT KwGetTetrahedronFaceNormals(KwVec3 normals[4], const KwVec3 t[4])
{
    return KwGetTetrahedronFaceNormals(normals, &t[0], &t[1], &t[2], &t[3]);
}

KWRESULT KwGetInsphere(KwVec3 &center, double *radius, const KwVec3 *t0, const KwVec3 *t1, const KwVec3 *t2,
                       const KwVec3 *t3)
{
    KwVec3 n[4];
    if (KwGetTetrahedronFaceNormals(n, t0, t1, t2, t3) != KWOK) {
        return KWERR;
    }
    // Each face through a vertex it contains; s is the distance to all four.
    const KwVec3 *rows[4] = {&n[0], &n[2], &n[3], &n[1]};
    // Faces 0, 2 and 3 all contain t1; face 1 is the one without it and uses t0. A change in the
    // order of rows needs the same change here.
    const KwVec3 *on[4] = {t1, t1, t1, t0};
    double m[16], r[4], s[4];
    for (int i = 0; i < 4; ++i) {
        // Each row says n . center + s = n . p, which puts the centre s behind the face. As the
        // normals point outward, s comes out positive and needs no fabs.
        m[i * 4] = rows[i]->x();
        m[i * 4 + 1] = rows[i]->y();
        m[i * 4 + 2] = rows[i]->z();
        m[i * 4 + 3] = 1;
        r[i] = KwDot3(*rows[i], *on[i]);
    }
    if (!Solve4(s, m, r)) {
        return KWERR;
    }
    center.Set(s[0], s[1], s[2]);
    *radius = s[3];
    return KWOK;
}

KWRESULT KwGetInsphere(KwVec3 &center, double *radius, const KwVec3 t[4])
{
    return KwGetInsphere(center, radius, &t[0], &t[1], &t[2], &t[3]);
}

KWRESULT KwGetNearestPointToLines(KwVec3 &out, int n, const KwVec3 points[], const KwVec3 directions[])
{
    double m[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    double r[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        KwVec3 d = directions[i];
        // A line without a direction adds nothing to the sums.
        if (d.Normalize() != KWOK) {
            continue;
        }
        const KwVec3 &p = points[i];
        double t = KwDot3(d, d);
        double dp = KwDot3(d, p);
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                double ddt = d[a] * d[b];
                // Builds the least-squares equations for the sum of squared distances. As d has
                // unit length, t is 1 and the term is 2 (I - d d^T), which drops the part along
                // the line. The x axis and a line along y through (2,0,0) sum to the diagonal 2,
                // 2, 4 with right side (4,0,0), so the point is (2,0,0).
                m[a * 3 + b] += 2.0 * ((a == b ? 1.0 : 0.0) - 2.0 * ddt + t * ddt);
            }
            r[a] += 2.0 * (p[a] - 2.0 * dp * d[a] + t * dp * d[a]);
        }
    }
    KwBalanceLinearSystem3(m, r);
    KwVec3 s;
    // With a single line, or with parallel lines only, the matrix is singular, because every point
    // along their direction is equally near.
    if (!Solve3(s, m, KwVec3(r[0], r[1], r[2]))) {
        return KWERR;
    }
    out = s;
    return KWOK;
}
