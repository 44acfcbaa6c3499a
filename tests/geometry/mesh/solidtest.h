#ifndef SOLIDTEST_H
#define SOLIDTEST_H

// Closed test solids built through the mesh's own operations (prisms over a
// plane outline: a cube, an L-shaped solid, a thin wedge), with exact answers
// worked out from the outline alone, and slow references for the indexes'
// ray and nearest-polygon queries that share no code with the library.

#include <math.h>

#include <string>
#include <vector>

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"
#include "geometry/kwvec.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace solidtest {

struct P2 {
    double x, y;
};

// A prism: the outline (counterclockwise) in the xy plane, from z0 to z1.
struct Prism {
    std::string name;
    std::vector<P2> outline;
    double z0, z1;
};

inline std::vector<Prism> Solids()
{
    return {
        {"cube", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0.0, 2.0},
        {"L-shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.0, 1.5},
        {"thin wedge", {{0, 0}, {8, 0}, {8, 1}}, 0.0, 3.0},
    };
}

// Side quadrilaterals, then the two caps (the outline as one polygon each,
// non-convex for the L). The first solid also gets stored outward normals,
// the others none, so both ways of finding a polygon's plane are used.
inline void Build(KwShell &shell, const Prism &prism, bool storeNormals)
{
    int n = (int)prism.outline.size();
    std::vector<KwShellVtxHandle> lo, hi;
    for (const P2 &p : prism.outline) {
        lo.push_back(shell.AddVertex(KwVec3(p.x, p.y, prism.z0)));
        hi.push_back(shell.AddVertex(KwVec3(p.x, p.y, prism.z1)));
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        KwShellVtxHandle quad[4] = {lo[i], lo[j], hi[j], hi[i]};
        KwShellPlgHandle plHd = shell.AddPolygon(4, quad);
        if (storeNormals) {
            KwVec3 e(prism.outline[j].x - prism.outline[i].x, prism.outline[j].y - prism.outline[i].y, 0.0);
            KwVec3 out(e.y(), -e.x(), 0.0);
            out.Normalize();
            shell.SetPolygonNormal(plHd, out);
        }
    }
    std::vector<KwShellVtxHandle> bottom(lo.rbegin(), lo.rend());
    KwShellPlgHandle b = shell.AddPolygon(n, bottom.data());
    KwShellPlgHandle t = shell.AddPolygon(n, hi.data());
    if (storeNormals) {
        shell.SetPolygonNormal(b, KwVec3(0, 0, -1));
        shell.SetPolygonNormal(t, KwVec3(0, 0, 1));
    }
}

// A closed cube from o with edge size whose every face is k x k quads (the
// vertices along the cube's edges are not shared): many small polygons.
inline void BuildTessellatedCube(KwShell &shell, const KwVec3 &o, double size, int k)
{
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, w = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < k; ++i) {
                for (int j = 0; j < k; ++j) {
                    KwVec3 q[4];
                    const int corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    for (int c = 0; c < 4; ++c) {
                        q[c] = o;
                        q[c][axis] += size * side;
                        q[c][u] += size * (i + corner[c][0]) / k;
                        q[c][w] += size * (j + corner[c][1]) / k;
                    }
                    shell.AddPolygonVertex(4, q);
                }
            }
        }
    }
}

// A solid and a lattice of n x n x n cells over it, the build's progress
// output swallowed.
struct LatticeOver {
    Prism prism;
    KwShell shell;
    KwShellLattice lattice;
    explicit LatticeOver(const Prism &p, int n = 6, bool table = true) : prism(p), lattice(64)
    {
        Build(shell, prism, prism.name == "cube");
        if (!table) {
            lattice.DisablePolygonToCellTable();
        }
        KWRESULT res = KWERR;
        shelltest::Output([&] { res = lattice.SetDomain(shell, n, n, n); });
        EXPECT_EQ(KWOK, res);
    }
};

// A point of the box lo-hi grown by reach on every side.
inline KwVec3 RandomPoint(geotest::Random &random, const KwVec3 &lo, const KwVec3 &hi, double reach)
{
    double x = random.Uniform(lo.x() - reach, hi.x() + reach);
    double y = random.Uniform(lo.y() - reach, hi.y() + reach);
    double z = random.Uniform(lo.z() - reach, hi.z() + reach);
    return KwVec3(x, y, z);
}

// ---- plane geometry of the outline --------------------------------------

inline bool InsideOutline(const std::vector<P2> &o, double x, double y)
{
    bool in = false;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
        if ((o[i].y > y) != (o[j].y > y) && x < o[j].x + (y - o[j].y) * (o[i].x - o[j].x) / (o[i].y - o[j].y)) {
            in = !in;
        }
    }
    return in;
}

inline double SegmentDistance2(double px, double py, P2 a, P2 b)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double t = ((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

inline double OutlineEdgeDistance(const std::vector<P2> &o, double x, double y)
{
    double d = 1e300;
    for (size_t i = 0; i < o.size(); ++i) {
        d = fmin(d, SegmentDistance2(x, y, o[i], o[(i + 1) % o.size()]));
    }
    return d;
}

inline bool Inside(const Prism &s, const KwVec3 &p)
{
    return s.z0 < p.z() && p.z() < s.z1 && InsideOutline(s.outline, p.x(), p.y());
}

// The distance from p to the prism's surface.
inline double SurfaceDistance(const Prism &s, const KwVec3 &p)
{
    bool in2 = InsideOutline(s.outline, p.x(), p.y());
    double d2 = OutlineEdgeDistance(s.outline, p.x(), p.y());
    if (Inside(s, p)) {
        return fmin(d2, fmin(p.z() - s.z0, s.z1 - p.z()));
    }
    double dz = fmax(0.0, fmax(s.z0 - p.z(), p.z() - s.z1));
    double dxy = in2 ? 0.0 : d2;
    if (dz == 0.0 && dxy == 0.0) {
        return 0.0;
    }
    if (dz == 0.0) {
        return dxy;
    }
    return in2 ? dz : hypot(dz, dxy);
}

// ---- slow references over every polygon of the shell --------------------

struct Vec {
    double x, y, z;
};
inline Vec V(const KwVec3 &a)
{
    return {a.x(), a.y(), a.z()};
}
inline Vec Sub(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline double Dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec Cross(Vec a, Vec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Newell's normal of a planar polygon (not normalised).
inline Vec PlaneNormal(const std::vector<Vec> &v)
{
    Vec n = {0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
        const Vec &a = v[i], &b = v[(i + 1) % v.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Whether q (in the polygon's plane) lies in the polygon: drop the normal's
// largest axis and count crossings.
inline bool InPolygon(const std::vector<Vec> &v, Vec n, Vec q)
{
    int drop = fabs(n.x) > fabs(n.y) ? (fabs(n.x) > fabs(n.z) ? 0 : 2) : (fabs(n.y) > fabs(n.z) ? 1 : 2);
    auto u = [drop](Vec a) { return drop == 0 ? a.y : a.x; };
    auto w = [drop](Vec a) { return drop == 2 ? a.y : a.z; };
    bool in = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        if ((w(v[i]) > w(q)) != (w(v[j]) > w(q)) &&
            u(q) < u(v[j]) + (w(q) - w(v[j])) * (u(v[i]) - u(v[j])) / (w(v[i]) - w(v[j]))) {
            in = !in;
        }
    }
    return in;
}

inline std::vector<Vec> Positions(const KwShell &shell, KwShellPlgHandle plHd)
{
    std::vector<Vec> v;
    for (int i = 0; i < shell.PolygonVertexCount(plHd); ++i) {
        KwVec3 p;
        shell.VertexPosition(p, shell.PolygonVertices(plHd)[i]);
        v.push_back(V(p));
    }
    return v;
}

// The distance along the unit direction to the nearest polygon ahead of the
// origin, or -1 when the ray meets none.
inline double FirstHitDistance(const KwShell &shell, const KwVec3 &origin, const KwVec3 &dir)
{
    double best = -1;
    Vec o = V(origin), d = V(dir);
    for (KwShellPlgHandle plHd = shell.GetNextPolygon(nullptr); plHd; plHd = shell.GetNextPolygon(plHd)) {
        std::vector<Vec> v = Positions(shell, plHd);
        Vec n = PlaneNormal(v);
        double den = Dot(n, d);
        if (fabs(den) < 1e-12) {
            continue;
        }
        double t = Dot(n, Sub(v[0], o)) / den;
        Vec q = {o.x + t * d.x, o.y + t * d.y, o.z + t * d.z};
        if (t >= 0 && InPolygon(v, n, q) && (best < 0 || t < best)) {
            best = t;
        }
    }
    return best;
}

// The number of polygons the ray crosses ahead of its origin.
inline int CountCrossings(const KwShell &shell, const KwVec3 &origin, const KwVec3 &dir)
{
    int count = 0;
    Vec o = V(origin), d = V(dir);
    for (KwShellPlgHandle plHd = shell.GetNextPolygon(nullptr); plHd; plHd = shell.GetNextPolygon(plHd)) {
        std::vector<Vec> v = Positions(shell, plHd);
        Vec n = PlaneNormal(v);
        double den = Dot(n, d);
        double t = fabs(den) < 1e-12 ? -1 : Dot(n, Sub(v[0], o)) / den;
        Vec q = {o.x + t * d.x, o.y + t * d.y, o.z + t * d.z};
        count += t > 0 && InPolygon(v, n, q) ? 1 : 0;
    }
    return count;
}

inline double SegmentDistance3(const KwVec3 &point, const KwVec3 &from, const KwVec3 &to)
{
    Vec p = V(point), a = V(from), e = Sub(V(to), a);
    double t = Dot(Sub(p, a), e) / Dot(e, e);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    Vec r = Sub(p, {a.x + t * e.x, a.y + t * e.y, a.z + t * e.z});
    return sqrt(Dot(r, r));
}

// The squared distance from p to the nearest polygon.
inline double NearestPolygonSquareDistance(const KwShell &shell, const KwVec3 &point)
{
    double best = 1e300;
    Vec p = V(point);
    for (KwShellPlgHandle plHd = shell.GetNextPolygon(nullptr); plHd; plHd = shell.GetNextPolygon(plHd)) {
        std::vector<Vec> v = Positions(shell, plHd);
        Vec n = PlaneNormal(v);
        double len2 = Dot(n, n);
        double h = Dot(n, Sub(p, v[0])) / len2;
        Vec foot = {p.x - h * n.x, p.y - h * n.y, p.z - h * n.z};
        if (InPolygon(v, n, foot)) {
            best = fmin(best, h * h * len2);
            continue;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            Vec a = v[i], e = Sub(v[(i + 1) % v.size()], a);
            double t = Dot(Sub(p, a), e) / Dot(e, e);
            t = t < 0 ? 0 : t > 1 ? 1 : t;
            Vec c = {a.x + t * e.x, a.y + t * e.y, a.z + t * e.z};
            Vec r = Sub(p, c);
            best = fmin(best, Dot(r, r));
        }
    }
    return best;
}

}  // namespace solidtest

#endif
