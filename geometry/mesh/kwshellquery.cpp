// Read-only measures of the mesh and the neighbourhood queries answered
// through the search table. Positions and normals are taken as the shell
// reports them, through its matrix.

#include "core/kwkeyset.h"
#include "geometry/kwpolygon.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"

namespace {

KwVec3 PositionOf(const KwShell &shell, KwShellVtxHandle vtHd)
{
    KwVec3 pos = KwVecOrigin();
    shell.VertexPosition(pos, vtHd);
    return pos;
}

void ReportNoTable(const char *function, const char *reason)
{
    KwVerbosePrintf("%s", function);
    KwVerbosePrintf("%s", reason);
}

const char *const noTableError = "  Error: Search table is not attached.\n";

}  // namespace

double KwShell::GetPolygonArea(KwShellPlgHandle plHd) const
{
    KwArray<KwVec3, 16> p;
    if (PolygonVertexPositions(p, plHd) != KWOK || p.GetN() < 3) {
        return 0.0;
    }
    KwVec3 sum = KwVecZero();
    // Each cross product is twice the area of a fan triangle at vertex 0, with a direction. Adding
    // them as vectors lets the parts outside a concave outline cancel. A unit square gives (0,0,1)
    // twice, so length 2 and area 1.
    for (int i = 2; i < p.GetN(); ++i) {
        KwVec3 c;
        KwCrossProduct(c, p[i - 1] - p[0], p[i] - p[0]);
        sum += c;
    }
    return sum.Length() / 2.0;
}

// The plain mean of the listed vertices, not the centre of the area: a side with many vertices
// pulls it over, and a vertex listed twice counts twice.
KWRESULT KwShell::GetCenterOfVertexList(KwVec3 &c, int n, const KwShellVtxHandle vtHd[]) const
{
    c = KwVecOrigin();
    if (n <= 0 || vtHd == nullptr) {
        return KWERR;
    }
    KwVec3 sum = KwVecZero();
    for (int i = 0; i < n; ++i) {
        sum += PositionOf(*this, vtHd[i]);
    }
    c = sum / (double)n;
    return KWOK;
}

KWRESULT KwShell::PolygonCenter(KwVec3 &c, KwShellPlgHandle plHd) const
{
    return GetCenterOfVertexList(c, PolygonVertexCount(plHd), PolygonVertices(plHd));
}

KWRESULT KwShell::GetEdgeCenter(KwVec3 &c, KwShellVtxHandle a, KwShellVtxHandle b) const
{
    KwVec3 pa, pb;
    if (VertexPosition(pa, a) != KWOK || VertexPosition(pb, b) != KWOK) {
        c = KwVecOrigin();
        return KWERR;
    }
    c = (pa + pb) / 2.0;
    return KWOK;
}

double KwShell::GetEdgeLength(KwShellVtxHandle a, KwShellVtxHandle b) const
{
    KwVec3 pa, pb;
    if (VertexPosition(pa, a) != KWOK || VertexPosition(pb, b) != KWOK) {
        return 0.0;
    }
    return (pb - pa).Length();
}

// The line is open. To include a closing edge, repeat the first vertex at the end; fewer than two
// vertices give 0.
double KwShell::GetPolylineLength(int n, const KwShellVtxHandle vtHd[]) const
{
    double sum = 0.0;
    for (int i = 1; i < n; ++i) {
        sum += GetEdgeLength(vtHd[i - 1], vtHd[i]);
    }
    return sum;
}

// In radians, from 0 for equal directions to pi for opposite ones. A missing normal also gives 0,
// so the result alone cannot tell the two cases apart.
double KwShell::GetAngleBetweenPolygons(KwShellPlgHandle p, KwShellPlgHandle q) const
{
    KwVec3 np, nq;
    if (PolygonNormal(np, p) != KWOK || PolygonNormal(nq, q) != KWOK) {
        return 0.0;
    }
    return KwClampedAcos(KwDot3(np, nq));  // rounding can pass +-1
}

// The cosine of the change of direction at b: 1 going straight on, 0 for a right angle, -1 for
// turning back. An edge without length counts as straight.
double KwShell::GetCornerTurnCosine(KwShellVtxHandle a, KwShellVtxHandle b, KwShellVtxHandle c) const
{
    KwVec3 in = PositionOf(*this, b) - PositionOf(*this, a);
    KwVec3 out = PositionOf(*this, c) - PositionOf(*this, b);
    if (in.Normalize() != KWOK || out.Normalize() != KWOK) {
        return 1.0;
    }
    return KwDot3(in, out);
}

// The sharpest corner has the largest cosine of its interior angle: a square gives 0, an
// equilateral triangle 0.5. Corners at an edge without length are skipped, and -1 is left when no
// corner could be measured.
double KwShell::GetMaxCornerCosine(int n, const KwShellVtxHandle loop[]) const
{
    if (n < 3) {
        return -1.0;
    }
    double most = -1.0;
    // Starting with the edge into the last vertex lets one pass cover the loop with each later
    // edge computed once. With n = 4 this is edge 2-3, and i = 0 adds edge 3-0 for the corner at
    // 3.
    KwVec3 prev = PositionOf(*this, loop[n - 1]) - PositionOf(*this, loop[n - 2]);
    bool prevUnit = prev.Normalize() == KWOK;
    for (int i = 0; i < n; ++i) {
        // The edge into vertex i; with prev it makes the corner at vertex i-1.
        KwVec3 next = PositionOf(*this, loop[i]) - PositionOf(*this, loop[(i + n - 1) % n]);
        bool nextUnit = next.Normalize() == KWOK;
        if (prevUnit && nextUnit) {
            double c = -KwDot3(prev, next);
            most = c > most ? c : most;
        }
        prev = next;
        prevUnit = nextUnit;
    }
    return most;
}

double KwShell::GetPolygonMaxCornerCosine(KwShellPlgHandle plHd) const
{
    int n;
    const KwShellVtxHandle *loop;
    if (PolygonVertexList(n, loop, plHd) != KWOK) {
        return -1.0;
    }
    return GetMaxCornerCosine(n, loop);
}

KWRESULT KwShell::ComputePolygonNormal(KwVec3 &nom, KwShellPlgHandle plHd) const
{
    KwArray<KwVec3, 16> p;
    if (PolygonVertexPositions(p, plHd) == KWOK) {
        if (p.GetN() == 3) {
            KwCrossProduct(nom, p[1] - p[0], p[2] - p[0]);
            return nom.Normalize();
        }
        // A longer loop need not be flat, so a fit over all its points comes first and the largest
        // triangle serves when the fit fails.
        if (KwGetLeastSquareNormal(nom, p.GetN(), p.GetArray()) == KWOK ||
            KwGetLargestTriangleNormal(nom, p.GetN(), p.GetArray()) == KWOK) {
            return KWOK;
        }
    }
    nom = KwVecZero();
    return KWERR;
}

KWRESULT KwShell::GetAverageNormalAtVertex(KwVec3 &nom, KwShellVtxHandle vtHd) const
{
    if (searchTable == nullptr) {
        ReportNoTable("KwShell::GetAverageNormalAtVertex()\n",
                      "  Search Table is required for this operation.\n"
                      "  Use AttachSearchTable(KwShellSearchTable *search);\n"
                      "  to attach a search table.\n");
        return KWERR;
    }
    nom = KwVecZero();
    const KwShellVtxToPlgTableEntry *users = searchTable->PolygonsOfVertex(*this, vtHd);
    // Each polygon counts equally, whatever its size or angle here. A vertex without polygons
    // gives KWOK with a zero normal, so callers must check for that.
    for (int i = 0; users != nullptr && i < users->GetN(); ++i) {
        KwVec3 n;
        if (PolygonNormal(n, (*users)[i]) == KWOK) {
            nom += n;
        }
    }
    nom.Normalize();  // a zero sum stays zero
    return KWOK;
}

KWBOOL KwShell::IsOverlappingPolygon(KwShellPlgHandle plHd) const
{
    if (searchTable == nullptr) {
        ReportNoTable("KwShell::IsOverlappingPolygon()\n", "  Search table required.\n");
        return KWFALSE;
    }
    KwArray<KwShellPlgHandle, 16> same;
    searchTable->PolygonsWithVertexSet(same, *this, PolygonVertexCount(plHd), PolygonVertices(plHd));
    // The polygon matches its own vertex set, so it takes a second match to make an overlap.
    return same.GetN() > 1 ? KWTRUE : KWFALSE;
}

// Free attribute 4 of the vertices marks the ones already listed; every
// slot's old value is written back, from the last slot to the first.
KWRESULT KwShell::GetVerticesOfPolygons(KwArray<KwShellVtxHandle> &out, int n, const KwShellPlgHandle plHd[])
{
    out.Set(0, nullptr);
    KwArray<KwShellVtxHandle, 64> slots;
    KwArray<int, 64> saved;
    for (int i = 0; i < n; ++i) {
        int m;
        const KwShellVtxHandle *loop;
        if (PolygonVertexList(m, loop, plHd[i]) == KWOK) {
            slots.Append(m, loop);
        }
    }
    // A vertex shared by several polygons fills several slots. Clearing needs its own pass: mixed
    // with the listing below, a later slot would wipe the mark and list the vertex again.
    for (int k = 0; k < slots.GetN(); ++k) {
        int &mark = Writable(slots[k])->element.freeAttribute[4];
        saved.Append(mark);
        mark = 0;
    }
    for (int k = 0; k < slots.GetN(); ++k) {
        int &mark = Writable(slots[k])->element.freeAttribute[4];
        if (mark == 0) {
            out.Append(slots[k]);
            mark = 1;
        }
    }
    // For a vertex in two slots with old value 7, the saved values are 7 and then 0. Going
    // backwards writes 0 first and 7 last; going forwards would leave 0.
    for (int k = slots.GetN() - 1; k >= 0; --k) {
        Writable(slots[k])->element.freeAttribute[4] = saved[k];
    }
    return KWOK;
}

// Spreads over shared edges but compares with the seed's normal, not the neighbour's, so the group
// cannot drift round a curve. With a threshold of 0.9 and bends of 10 degrees, the polygons at 10
// and 20 degrees join and the one at 30 (cosine 0.866) does not. The seed is in the group even if
// excluded lists it.
KWRESULT KwShell::GetPolygonGroupByNormalSimilarity(KwArray<KwShellPlgHandle> &group, KwShellPlgHandle seed,
                                                    const KwKeySet *excluded, double cosThreshold) const
{
    if (searchTable == nullptr) {
        ReportNoTable("KwShell::GetPolygonGroupByNormalSimilarity()\n", noTableError);
        return KWERR;
    }
    KwKeySet visited(256);
    visited.EnableAutoResizing(256, CountPolygons() / 4 + 256);
    KwVec3 m = KwVecZero();
    PolygonNormal(m, seed);
    KwArray<KwShellPlgHandle> todo;
    todo.Set(1, &seed);
    group.Set(1, &seed);
    visited.AddKey(GetPolygonSearchKey(seed));
    while (todo.GetN() > 0) {
        KwShellPlgHandle f = todo[0];
        for (int i = 0; i < PolygonVertexCount(f); ++i) {
            KwShellPlgHandle nb = searchTable->NeighborPolygonAtEdge(*this, f, i);
            if (nb == nullptr) {
                continue;
            }
            unsigned key = GetPolygonSearchKey(nb);
            // Marked before the tests, so a refused polygon is not tested again. That is sound
            // because the tests do not depend on the polygon it was reached from.
            if (visited.AddKey(key) != KWOK) {
                continue;  // visited before
            }
            KwVec3 n;
            if ((excluded != nullptr && excluded->IsIncluded(key) == KWTRUE) || PolygonNormal(n, nb) != KWOK ||
                KwDot3(n, m) < cosThreshold) {
                continue;
            }
            todo.Append(nb);
            group.Append(nb);
        }
        todo.DeleteBySwapping(0);
    }
    return KWOK;
}

namespace {

// A vertex waiting in the walk, with the signed angle in radians added up along the edges from the
// start; it is not wrapped at a full turn.
struct AngleStep {
    KwShellVtxHandle vtHd;
    double angle;
};

// The unit direction from the axis to the point, square to the axis.
KWRESULT RadialDirection(KwVec3 &r, const KwVec3 &p, const KwVec3 &o, const KwVec3 &u)
{
    KwVec3 d = p - o;
    // Needs u of unit length, or part of the axis direction stays in r. With d = (3,0,5) and u =
    // (0,0,1) this leaves (3,0,0), then (1,0,0).
    r = d - KwDot3(d, u) * u;
    return r.Normalize();
}

}  // namespace

// Angles are relative to the first vertex of the first polygon, so minAngle <= 0 <= maxAngle. They
// add up edge by edge and can pass pi: two steps of 100 degrees give 200, not -160. In a group
// that closes round the axis, a vertex keeps the angle of the path that reached it first.
KWRESULT KwShell::GetCircumferentialAngleOfPolygonGroup(double &minAngle, KwShellVtxHandle &minVtx,
                                                        double &maxAngle, KwShellVtxHandle &maxVtx,
                                                        const KwVec3 &o, const KwVec3 &u, int n,
                                                        const KwShellPlgHandle plHd[]) const
{
    minAngle = maxAngle = 0.0;
    minVtx = maxVtx = nullptr;
    if (n <= 0) {
        return KWERR;
    }
    if (searchTable == nullptr) {
        ReportNoTable("KwShell::GetCircumferentialAngleOfPolygonGroup()\n", noTableError);
        return KWERR;
    }
    // Keeps the walk inside the group, since the table also gives neighbours that belong to other
    // polygons.
    KwKeySet members(n + 1);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < PolygonVertexCount(plHd[i]); ++k) {
            members.AddKey(GetVertexSearchKey(PolygonVertices(plHd[i])[k]));
        }
    }
    KwShellVtxHandle start = PolygonVertexCount(plHd[0]) > 0 ? PolygonVertices(plHd[0])[0] : nullptr;
    if (start == nullptr) {
        return KWERR;
    }
    KwKeySet visited(n + 1);
    visited.AddKey(GetVertexSearchKey(start));
    minVtx = maxVtx = start;
    AngleStep first = {start, 0.0};
    KwArray<AngleStep> todo;
    todo.Set(1, &first);
    while (todo.GetN() > 0) {
        // A copy, because the appends below may move the array.
        AngleStep at = todo[0];
        KwVec3 r;
        const KwShellVtxToEdgList *joined = searchTable->ConnectedVertices(*this, at.vtHd);
        // Only the start can fail here, as vertices on the axis are not queued below. Both angles
        // then stay 0 and the result is KWOK.
        if (RadialDirection(r, PositionOf(*this, at.vtHd), o, u) != KWOK) {
            joined = nullptr;  // on the axis: not expanded
        }
        for (int k = 0; joined != nullptr && k < joined->GetN(); ++k) {
            KwShellVtxHandle w = (*joined)[k].vtHd;
            unsigned key = GetVertexSearchKey(w);
            KwVec3 rw, turn;
            if (members.IsIncluded(key) != KWTRUE || visited.AddKey(key) != KWOK ||
                RadialDirection(rw, PositionOf(*this, w), o, u) != KWOK) {
                continue;
            }
            double step = KwClampedAcos(KwDot3(r, rw));  // rounding can pass +-1
            KwCrossProduct(turn, r, rw);
            // The turn is positive counterclockwise about u: from (1,0,0) to (0,1,0) with u =
            // (0,0,1) adds pi/2. A step is at most pi, so an edge is taken the short way round.
            AngleStep next = {w, KwDot3(turn, u) >= 0.0 ? at.angle + step : at.angle - step};
            if (next.angle > maxAngle) {
                maxAngle = next.angle;
                maxVtx = w;
            } else if (next.angle < minAngle) {
                minAngle = next.angle;
                minVtx = w;
            }
            todo.Append(next);
        }
        todo.DeleteBySwapping(0);
    }
    return KWOK;
}
