#ifndef MESHOPSTEST_H
#define MESHOPSTEST_H

// Helpers of the tests of the whole-mesh operations (repair, merging,
// slicing, blending): closed boxes and tetrahedra, the checks that a mesh is
// closed and consistently outward, and its volume by the divergence theorem,
// each computed here without the library's mesh queries.

#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/mesh/kwshell.h"

namespace meshops {

// An axis-aligned box from lo to hi with every face cut into k x k
// quadrilaterals (or, with triangles, each of them into two triangles)
// sharing their vertices; loops counterclockwise from outside, outward
// normals stored.
inline void MakeGridBox(KwShell &shell, const KwVec3 &lo, const KwVec3 &hi, int k, bool triangles = false)
{
    std::map<std::tuple<int, int, int>, KwShellVtxHandle> made;
    auto vertex = [&](int i, int j, int l) {
        auto key = std::make_tuple(i, j, l);
        auto at = made.find(key);
        if (at != made.end()) {
            return at->second;
        }
        KwVec3 p(lo.x() + (hi.x() - lo.x()) * i / k, lo.y() + (hi.y() - lo.y()) * j / k,
                 lo.z() + (hi.z() - lo.z()) * l / k);
        KwShellVtxHandle v = shell.AddVertex(p);
        made[key] = v;
        return v;
    };
    // Per axis and side: the face's two in-plane axes in the order that makes
    // the loop counterclockwise seen from outside.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            int u = (axis + 1) % 3;
            int w = (axis + 2) % 3;
            if (side == 0) {
                std::swap(u, w);
            }
            for (int a = 0; a < k; ++a) {
                for (int b = 0; b < k; ++b) {
                    KwShellVtxHandle loop[4];
                    static const int corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    for (int c = 0; c < 4; ++c) {
                        int g[3];
                        g[axis] = side * k;
                        g[u] = a + corner[c][0];
                        g[w] = b + corner[c][1];
                        loop[c] = vertex(g[0], g[1], g[2]);
                    }
                    KwVec3 nom(0, 0, 0);
                    nom[axis] = side == 0 ? -1.0 : 1.0;
                    if (triangles) {
                        KwShellVtxHandle second[3] = {loop[0], loop[2], loop[3]};
                        shell.SetPolygonNormal(shell.AddPolygon(3, loop), nom);
                        shell.SetPolygonNormal(shell.AddPolygon(3, second), nom);
                    } else {
                        shell.SetPolygonNormal(shell.AddPolygon(4, loop), nom);
                    }
                }
            }
        }
    }
}

// A tetrahedron with outward loops and normals.
inline void MakeTetrahedron(KwShell &shell, const KwVec3 p[4])
{
    KwShellVtxHandle v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = shell.AddVertex(p[i]);
    }
    KwVec3 n;
    KwCrossProduct(n, p[1] - p[0], p[2] - p[0]);
    bool positive = KwDot3(n, p[3] - p[0]) < 0.0;  // 0-1-2 counterclockwise from outside
    static const int faces[4][3] = {{0, 1, 2}, {0, 3, 1}, {1, 3, 2}, {0, 2, 3}};
    for (int f = 0; f < 4; ++f) {
        KwShellVtxHandle loop[3] = {v[faces[f][0]], v[faces[f][1]], v[faces[f][2]]};
        if (!positive) {
            std::swap(loop[1], loop[2]);
        }
        KwShellPlgHandle plHd = shell.AddPolygon(3, loop);
        shell.RecomputePolygonNormal(plHd, 1, 1);
    }
}

inline std::vector<KwVec3> Positions(const KwShell &shell, KwShellPlgHandle plHd)
{
    std::vector<KwVec3> pos(shell.PolygonVertexCount(plHd));
    for (size_t i = 0; i < pos.size(); ++i) {
        shell.VertexPosition(pos[i], shell.PolygonVertices(plHd)[i]);
    }
    return pos;
}

// Signed volume by the divergence theorem: the sum over the polygons of the
// fan triangles' (p0 . (p1 x p2)) / 6. Positive for outward loops.
inline double Volume(const KwShell &shell)
{
    double sum = 0.0;
    for (KwShellPlgHandle plHd = shell.GetNextPolygon(nullptr); plHd != nullptr;
         plHd = shell.GetNextPolygon(plHd)) {
        std::vector<KwVec3> p = Positions(shell, plHd);
        for (size_t i = 2; i < p.size(); ++i) {
            KwVec3 c;
            KwCrossProduct(c, p[i - 1], p[i]);
            sum += KwDot3(p[0], c) / 6.0;
        }
    }
    return sum;
}

// The number of directed edges whose reverse is not used exactly once, and
// of directed edges used more than once: both 0 for a closed, consistently
// oriented mesh in which every edge has exactly two polygons.
struct EdgeCheck {
    int unmatched = 0;
    int repeated = 0;
    int edges = 0;  // undirected
};

inline EdgeCheck CheckEdges(const KwShell &shell)
{
    std::map<std::pair<KwShellVtxHandle, KwShellVtxHandle>, int> use;
    for (KwShellPlgHandle plHd = shell.GetNextPolygon(nullptr); plHd != nullptr;
         plHd = shell.GetNextPolygon(plHd)) {
        int n = shell.PolygonVertexCount(plHd);
        const KwShellVtxHandle *loop = shell.PolygonVertices(plHd);
        for (int i = 0; i < n; ++i) {
            ++use[std::make_pair(loop[i], loop[(i + 1) % n])];
        }
    }
    EdgeCheck check;
    for (const auto &e : use) {
        auto back = use.find(std::make_pair(e.first.second, e.first.first));
        if (e.second > 1) {
            ++check.repeated;
        }
        if (back == use.end() || back->second != 1) {
            ++check.unmatched;
        }
        if (back == use.end() || std::less<KwShellVtxHandle>()(e.first.first, e.first.second)) {
            ++check.edges;
        }
    }
    return check;
}

// The normal of a loop from Newell's sum, not normalised.
inline KwVec3 LoopNormal(const std::vector<KwVec3> &p)
{
    KwVec3 n(0, 0, 0);
    for (size_t i = 0; i < p.size(); ++i) {
        const KwVec3 &a = p[i];
        const KwVec3 &b = p[(i + 1) % p.size()];
        n += KwVec3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                    (a.x() - b.x()) * (a.y() + b.y()));
    }
    return n;
}

}  // namespace meshops

#endif
