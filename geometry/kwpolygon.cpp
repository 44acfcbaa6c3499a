/*
 * Measures polygons, picks their largest triangle, derives normals and planes from it or from
 * least-squares fits, and tests convexity and orientation. The largest-triangle search feeds the
 * triangle centers, the triangle normal and the local frame. The 3D orientation test turns the
 * polygon so that the given normal lies along the z axis, drops z and leaves the decision to the
 * 2D test, which counts ray crossings. Small templates serve the 2D and 3D entry points alike.
 */
#include "geometry/kwpolygon.h"

#include <math.h>

#include "core/kwmemblock.h"
#include "core/kwprintf.h"
#include "geometry/kwattitude.h"
#include "geometry/kwline.h"
#include "geometry/kwpolygonlocal.h"
#include "geometry/kwturn.h"

double KwGetTriangleArea3(const KwVec3 &a, const KwVec3 &b, const KwVec3 &c)
{
    KwVec3 n;
    KwCrossProduct(n, b - a, c - a);
    return n.Length() / 2.0;
}

double KwGetSignedTriangleArea2(const KwVec2 &a, const KwVec2 &b, const KwVec2 &c)
{
    return KwCross2(b - a, c - a) / 2.0;
}

// Adds up the signed triangles of a fan from v[0]; on a concave outline the parts outside cancel.
// For (0,0), (0,1), (1,1), (1,0), which runs clockwise, both triangles add 1 to the sum, so the
// area is +1.
double KwGetSignedPolygonArea2(int n, const KwVec2 v[])
{
    if (n < 3) {
        return 0.0;
    }
    double sum = 0.0;
    for (int i = 1; i <= n - 2; ++i) {
        KwVec2 p = v[i] - v[0];
        KwVec2 q = v[i + 1] - v[0];
        sum += p.y() * q.x() - p.x() * q.y();
    }
    return sum / 2.0;
}

// Four times the squared area, which avoids a square root. The 2D overload gives twice the area
// instead; the two scales never meet, since a search compares values of one vertex type.
static double TriangleMeasure(const KwVec3 &a, const KwVec3 &b, const KwVec3 &c)
{
    KwVec3 n;
    KwCrossProduct(n, b - a, c - a);
    return n.GetSquareLength();
}

static double TriangleMeasure(const KwVec2 &a, const KwVec2 &b, const KwVec2 &c)
{
    return fabs(KwCross2(b - a, c - a));
}

// Up to this many points every triple is visited; beyond, the hull search
// finds the same largest triangle (among equal ones perhaps another).
static const int kAllTriplesLimit = 16;

// Visits every triple i < j < k; only a strictly larger one replaces the best.
template <class V>
static KWRESULT FindLargest(const V *&a, const V *&b, const V *&c, int n, const V v[])
{
    if (n < 3) {
        return KWERR;
    }
    // At the limit of 16 points the loops below visit 560 triples; the count grows with the cube
    // of n.
    if (n > kAllTriplesLimit) {
        return KwFindLargestTriangleOnHull(a, b, c, n, v);
    }
    // These stay the answer when no triple measures above zero, and also for n == 3, where the
    // loop condition skips the search.
    a = &v[0];
    b = &v[1];
    c = &v[2];
    double best = 0.0;
    for (int i = 0; i < n && n > 3; ++i) {
        for (int j = i + 1; j < n; ++j) {
            for (int k = j + 1; k < n; ++k) {
                double m = TriangleMeasure(v[i], v[j], v[k]);
                if (m > best) {
                    best = m;
                    a = &v[i];
                    b = &v[j];
                    c = &v[k];
                }
            }
        }
    }
    return KWOK;
}

KWRESULT KwFindLargestTriangle3(const KwVec3 *&a, const KwVec3 *&b, const KwVec3 *&c, int n, const KwVec3 v[])
{
    return FindLargest(a, b, c, n, v);
}

KWRESULT KwFindLargestTriangle2(const KwVec2 *&a, const KwVec2 *&b, const KwVec2 *&c, int n, const KwVec2 v[])
{
    return FindLargest(a, b, c, n, v);
}

// Copies the corners out of v, so the caller's triangle does not depend on v's lifetime. Below
// three vertices a, b and c are left unchanged.
template <class V>
static KWRESULT GetLargest(V &a, V &b, V &c, int n, const V v[])
{
    const V *pa, *pb, *pc;
    if (FindLargest(pa, pb, pc, n, v) != KWOK) {
        return KWERR;
    }
    a = *pa;
    b = *pb;
    c = *pc;
    return KWOK;
}

KWRESULT KwGetLargestTriangle3(KwVec3 &a, KwVec3 &b, KwVec3 &c, int n, const KwVec3 v[])
{
    return GetLargest(a, b, c, n, v);
}

KWRESULT KwGetLargestTriangle2(KwVec2 &a, KwVec2 &b, KwVec2 &c, int n, const KwVec2 v[])
{
    return GetLargest(a, b, c, n, v);
}

// The center is that of the largest triangle, not of the polygon. For the square (0,0,0), (1,0,0),
// (1,1,0), (0,1,0) all triples tie, the first one wins, and the center is (2/3, 1/3, 0) rather
// than the middle.
KWRESULT KwGetLargestTriangleCenter3(KwVec3 &center, int n, const KwVec3 v[])
{
    KwVec3 a, b, c;
    if (GetLargest(a, b, c, n, v) != KWOK) {
        return KWERR;
    }
    center = (a + b + c) / 3.0;
    return KWOK;
}

KWRESULT KwGetLargestTriangleCenter2(KwVec2 &center, int n, const KwVec2 v[])
{
    KwVec2 a, b, c;
    if (GetLargest(a, b, c, n, v) != KWOK) {
        return KWERR;
    }
    center = (a + b + c) * (1.0 / 3.0);
    return KWOK;
}

KWRESULT KwGetTriangleNormal3(KwVec3 &normal, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c)
{
    // Each pair holds the edges into and out of one corner, taken in the order a, b, c, so all
    // three cross products point the same way and it does not matter which corner succeeds.
    const KwVec3 edges[3][2] = {{b - a, c - b}, {c - b, a - c}, {a - c, b - a}};
    for (const auto &e : edges) {
        KwVec3 e1 = e[0], e2 = e[1], n;
        if (e1.Normalize() != KWOK || e2.Normalize() != KWOK) {
            continue;
        }
        KwCrossProduct(n, e1, e2);
        if (n.Normalize() == KWOK) {
            normal = n;
            return KWOK;
        }
    }
    return KWERR;
}

KWRESULT KwGetLargestTriangleNormal(KwVec3 &normal, int n, const KwVec3 v[])
{
    const KwVec3 *A, *B, *C;
    if (KwFindLargestTriangle3(A, B, C, n, v) != KWOK) {
        return KWERR;
    }
    const KwVec3 *corners[3][3] = {{A, B, C}, {B, C, A}, {C, A, B}};
    // The corners are tried in cyclic order, which keeps the orientation. The first one with two
    // usable edges settles the result, even if its cross product cannot be normalised; normal has
    // then been overwritten all the same.
    for (const auto &t : corners) {
        KwVec3 e1 = *t[1] - *t[0];
        KwVec3 e2 = *t[2] - *t[1];
        if (e1.Normalize() == KWOK && e2.Normalize() == KWOK) {
            KwCrossProduct(normal, e1, e2);
            return normal.Normalize();
        }
    }
    return KWERR;
}

namespace {

// One least-squares fit with the coefficient of w fixed at 1: minimises the
// sum of (a u + b v + w + d)^2 over the points, giving (a, b, d).
bool FitPlane(double &a, double &b, double &d, int n, const KwVec3 v[], int iu, int iv, int iw)
{
    // The normal equations, from setting the derivatives by a, b and d to zero: m is symmetric, so
    // the loop fills one half and the other is mirrored afterwards. The last entry is the sum of n
    // ones.
    double m[9] = {0, 0, 0, 0, 0, 0, 0, 0, (double)n};
    double r[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        double u = v[i][iu], vv = v[i][iv], w = v[i][iw];
        m[0] += u * u;
        m[1] += u * vv;
        m[2] += u;
        m[4] += vv * vv;
        m[5] += vv;
        r[0] -= u * w;
        r[1] -= vv * w;
        r[2] -= w;
    }
    m[3] = m[1];
    m[6] = m[2];
    m[7] = m[5];
    KwBalanceLinearSystem3(m, r);
    KwMatrix3x3 mat(0);
    for (int i = 0; i < 9; ++i) {
        mat.GetArray()[i] = m[i];
    }
    // A plane parallel to the w axis cannot be written with a w coefficient of 1. With all points
    // at x = 2 and u = x, the first row of the equations is twice the third, so there is no unique
    // solution and a fit with another axis fixed has to serve.
    if (mat.Invert() != KWOK) {
        return false;
    }
    KwVec3 x = mat * KwVec3(r[0], r[1], r[2]);
    a = x.x();
    b = x.y();
    d = x.z();
    return true;
}

// The largest squared residual of the unit plane over the points.
double PlaneError(const double p[4], int n, const KwVec3 v[])
{
    // With (p[0], p[1], p[2]) of unit length, e is the signed distance of a point from the plane.
    // The fits minimise a sum of squares, but they are ranked by their worst point.
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
        double e = p[0] * v[i].x() + p[1] * v[i].y() + p[2] * v[i].z() + p[3];
        worst = fmax(worst, e * e);
    }
    return worst;
}

}  // namespace

KWRESULT KwGetLeastSquarePlaneEquation(double &A, double &B, double &C, double &D, int n, const KwVec3 v[])
{
    // Fits Z, Y and X: the axes (u, v) that carry a coefficient, and w fixed.
    const int axes[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
    double best[4] = {0, 0, 0, 0};
    double bestError = 1.0e32;
    bool found = false;
    for (const auto &ax : axes) {
        double a, b, d;
        if (!FitPlane(a, b, d, n, v, ax[0], ax[1], ax[2])) {
            continue;
        }
        double p[4];
        p[ax[0]] = a;
        p[ax[1]] = b;
        p[ax[2]] = 1.0;
        p[3] = d;
        // The fixed coefficient is 1, so l is at least 1 and the division is well defined. Without
        // it the errors of the three fits would be on different scales. The fixed coefficient also
        // stays positive, so the sign of the normal does not depend on the vertex order.
        double l = sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (double &x : p) {
            x /= l;
        }
        double err = PlaneError(p, n, v);
        // On a tie the earlier fit stays: z fixed, then y, then x.
        if (err < bestError) {
            bestError = err;
            for (int i = 0; i < 4; ++i) {
                best[i] = p[i];
            }
            found = true;
        }
    }
    if (!found) {
        return KWERR;
    }
    A = best[0];
    B = best[1];
    C = best[2];
    D = best[3];
    return KWOK;
}

KWRESULT KwGetLeastSquareNormal(KwVec3 &normal, int n, const KwVec3 v[])
{
    double A, B, C, D;
    if (KwGetLeastSquarePlaneEquation(A, B, C, D, n, v) != KWOK) {
        normal = KwVecOrigin();
        return KWERR;
    }
    normal.Set(A, B, C);
    return normal.Normalize();
}

KWRESULT KwGetLeastSquarePlane(KwVec3 &point, KwVec3 &normal, int n, const KwVec3 v[])
{
    double A, B, C, D;
    if (KwGetLeastSquarePlaneEquation(A, B, C, D, n, v) != KWOK) {
        return KWERR;
    }
    normal.Set(A, B, C);
    KwVec3 c(0, 0, 0);
    for (int i = 0; i < n; ++i) {
        c += v[i];
    }
    c /= (double)n;
    double l2 = normal.GetSquareLength();
    if (!(l2 > KwTolerance)) {
        return KWERR;
    }
    // Signed step along the normal from the mean to the plane. In exact arithmetic the fit's third
    // equation already puts the mean on the plane, so this corrects for rounding.
    double w = (-(A * c.x() + B * c.y() + C * c.z()) - D) / l2;
    point = c + w * normal;
    return normal.Normalize();
}

namespace {

bool Significant(double c)
{
    return fabs(c) > KwTolerance;
}
bool Significant(const KwVec3 &c)
{
    return c.GetSquareLength() > KwToleranceSquare;
}

template <class V>
KWBOOL ConvexByTurn(int n, const V v[])
{
    // s and n narrow the window v[s] to v[s + n - 1] instead of copying the vertices. Keeping n
    // above 3 also keeps the look-ahead inside the array.
    int s = 0;
    while (n > 3 && v[s] == v[s + 1]) {  // leading repeats
        ++s;
        --n;
    }
    while (n > 3 && v[s + n - 1] == v[s + n - 2]) {  // trailing repeats
        --n;
    }
    if (n <= 3) {
        return KWTRUE;
    }
    if (v[s + n - 1] == v[s]) {  // a closing copy of the first vertex
        --n;
        if (n <= 3) {
            return KWTRUE;
        }
    }
    const V *p = v + s;
    // Starting from the edge into the last vertex makes the first pass judge the turn at that
    // vertex, so n passes cover every corner, the closing ones included.
    V e = p[n - 1] - p[n - 2];
    decltype(KwTurn(e, e)) ref{};
    bool haveRef = false;
    for (int i = 0; i < n; ++i) {
        V f = p[i] - p[i == 0 ? n - 1 : i - 1];
        if (f.GetSquareLength() < KwToleranceSquare) {
            continue;  // no turn; the previous edge stays
        }
        auto c = KwTurn(e, f);
        e = f;
        if (!Significant(c)) {
            continue;
        }
        if (!haveRef) {
            ref = c;
            // Only the direction of the turns is judged, not crossings: a five-pointed star drawn
            // in one stroke turns the same way at every vertex and gives KWTRUE.
            haveRef = true;
        } else if (!KwSameTurn(c, ref)) {
            return KWFALSE;
        }
    }
    return KWTRUE;
}

}  // namespace

KWBOOL KwCheckConvexByTurn2(int n, const KwVec2 v[])
{
    return ConvexByTurn(n, v);
}

KWBOOL KwCheckConvexByTurn3(int n, const KwVec3 v[])
{
    return ConvexByTurn(n, v);
}

// Crossings of the ray from s along d with the edges other than edge skip;
// -1 when the ray is inconclusive (it meets a vertex or runs along an edge).
static int CountProbeCrossings(const KwVec2 &s, const KwVec2 &d, int skip, int n, const KwVec2 v[])
{
    const KwVec2 &a = v[skip];
    const KwVec2 &b = v[(skip + 1) % n];
    int count = 0;
    for (int k = 0; k < n; ++k) {
        const KwVec2 &q = v[k];
        const KwVec2 &r = v[(k + 1) % n];
        if (k == skip || (r - q).GetSquareLength() < KwToleranceSquare) {
            continue;
        }
        if (KwDot2(q - s, d) < 0.0 && KwDot2(r - s, d) < 0.0) {
            continue;  // behind the probe
        }
        KwVec2 X;
        if (KwIntersectTwoLines2(X, s, s + d, q, r) == KWOK) {
            // A hit on a vertex belongs to two edges and could be counted twice or not at all,
            // which would spoil the parity, so the caller has to try another probe.
            if (X == s || X == q || X == r) {
                return -1;
            }
            if (KwIsProjectionInSegment2(X, q, r) == KWTRUE && KwDot2(X - s, d) >= 0.0) {
                ++count;
            }
        } else if (KwIsSameLine2(a, b - a, q, r - q) == KWTRUE) {
            return -1;
        }
    }
    return count;
}

// The first conclusive probe decides. For (0,0), (0,1), (1,1), (1,0) the first edge points up, so
// d is (1, 0) and s is (0, 0.25); the ray crosses only the edge at x = 1. One crossing is odd, so
// the inside lies to the right and the answer is 1.
int KwCheckClockwise2(int n, const KwVec2 v[])
{
    for (int i = 0; i < n; ++i) {
        const KwVec2 &a = v[i];
        KwVec2 e = v[(i + 1) % n] - a;
        if (e.GetSquareLength() < KwToleranceSquare) {
            continue;
        }
        KwVec2 d(e.y(), -e.x());  // to the right of the edge
        for (int j = 1; j <= 3; ++j) {
            KwVec2 s = a + (j / 4.0) * e;
            int count = CountProbeCrossings(s, d, i, n, v);
            if (count >= 0) {
                return (count % 2 == 1) ? 1 : 0;  // inside to the right: clockwise
            }
        }
    }
    return 2;
}

int KwCheckFlipDirection3(int n, const KwVec3 v[], const KwVec3 &normal)
{
    if (n < 3 || normal.GetSquareLength() <= KwToleranceSquare) {
        return 2;
    }
    KwVec3 u = normal;
    u.Normalize();
    KwMatrix4x4 m;  // carries u onto (0, 0, -1)
    // Rounding can leave u.y() slightly above 1 in size, where a plain asin gives NaN.
    m.RotateByPitch(KwClampedAsin(u.y()));
    m.RotateByHeading(-atan2(u.x(), -u.z()));

    KwOneMemoryBlock<KwVec2, 64> block;
    KwVec2 *flat = block.GetMemoryBlock(n);
    if (flat == nullptr) {
        KwVerbosePrintf("KwCheckFlipDirection3()\nLowMemoryWarning!!\n");
        return 2;
    }
    for (int i = 0; i < n; ++i) {
        KwVec3 p;
        m.Transform(p, v[i], 1.0);
        // With the normal along -z, the x-y view looks at the polygon from behind, so vertices
        // that run counterclockwise seen from the normal's tip appear clockwise here.
        flat[i].Set(p.x(), p.y());
    }
    int r = KwCheckClockwise2(n, flat);
    // Model 0 swaps the two definite answers and leaves 2 alone. For the normal (0, 0, -1) and the
    // vertices (0,0,0), (0,1,0), (1,1,0), (1,0,0), r is 1, which model 1 returns as it is and
    // model 0 turns into 0.
    if (KwCoordinateSystemModel == 0) {
        if (r == 0 || r == 1) {
            r = 1 - r;
        }
    } else if (KwCoordinateSystemModel != 1) {
        KwVerbosePrintf("KwCheckFlipDirection3()\nUnknown Coordinate System Model\nAssuming Right hand\n");
    }
    return r;
}

KWRESULT KwMakePolygonLocalMatrix(KwMatrix4x4 &m, int n, const KwVec3 v[])
{
    KwVec3 A, B, C, u;
    if (KwGetLargestTriangle3(A, B, C, n, v) != KWOK) {
        return KWERR;
    }
    m.SetIdentity();
    KwCrossProduct(u, B - A, C - B);
    u.Normalize();
    KwVec3 c = (A + B + C) / 3.0;
    // The same two turns as in KwCheckFlipDirection3. The translation is called last but has to
    // act on a point first, or the centre would not land at the origin, so the order of these
    // calls matters.
    m.RotateByPitch(KwClampedAsin(u.y()));
    m.RotateByHeading(-atan2(u.x(), -u.z()));
    m.Translate(-c.x(), -c.y(), -c.z());
    return KWOK;
}
