// The star-shape test of a mesh: whether a point sees every vertex and edge.

#include <new>

#include "core/kwerror.h"
#include "core/kwprintf.h"
#include "geometry/kwinside.h"
#include "geometry/kwline.h"
#include "geometry/kwplane.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelledge.h"

namespace {

// Decides whether a centre point has an unblocked view of a mesh by walking an edge list and
// stopping at the first obstruction. For each edge, the sight lines to both ends are tested
// against the polygons, then the triangle spanned by the edge and the centre is tested against the
// whole edge list. Free attribute 4 of the vertices is the shared state: it must be zero when the
// walk starts, and the caller's values are put back afterwards.
bool Far(const KwVec3 &p, const KwVec3 &q)
{
    return (p - q).GetSquareLength() >= KwTolerance * KwTolerance;
}

// Whether a polygon crosses the segment from the centre to the vertex away
// from both ends. The vertex's mark (free attribute 4) makes this one test
// per vertex.
bool VertexHidden(KwShell &shell, const KwVec3 &centre, KwShellVtxHandle v)
{
    KwShellVertex *vtx = shell.GetVertex(v);
    // A marked vertex can report false because a hidden one would already have ended the search.
    if (vtx == nullptr || vtx->freeAttribute[4] != 0) {
        return false;
    }
    vtx->freeAttribute[4] = 1;
    KwVec3 p;
    shell.VertexPosition(p, v);
    KwArray<KwVec3> crossings;
    shell.CollectSegmentCrossings(crossings, centre, p - centre);
    for (int i = 0; i < crossings.GetN(); ++i) {
        if (Far(crossings[i], centre) && Far(crossings[i], p)) {
            return true;
        }
    }
    return false;
}

// Whether some edge of the list passes through the triangle of the edge a-b
// and the centre, away from the triangle's corners.
bool EdgeHidden(const KwShell &shell, const KwShellEdgeList &list, const KwVec3 &centre, const KwVec3 &a,
                const KwVec3 &b)
{
    KwPlane plane;
    // Without a plane the edge counts as visible here; its ends have already passed VertexHidden.
    if (plane.MakePlaneFromTriangle(a, b, centre) != KWOK) {
        return false;
    }
    KwVec3 normal;
    plane.GetNormal(normal);
    const KwVec3 triangle[3] = {a, b, centre};
    for (int id = 0; id < list.GetNumEdge(); ++id) {
        const KwShellEdge *edge = list.GetEdgeRecord(id);
        KwVec3 q, r, x;
        if (edge == nullptr || shell.VertexPosition(q, edge->vtHd[0]) != KWOK ||
            shell.VertexPosition(r, edge->vtHd[1]) != KWOK || plane.GetIntersection(x, q, r - q) != KWOK) {
            continue;
        }
        // The plane is met by the edge's endless line, so x must also lie between q and r. With
        // a=(1,0,0), b=(0,1,0) and the centre at the origin, an edge from (0.25,0.25,-1) to
        // (0.25,0.25,1) gives x=(0.25,0.25,0) and hides a-b, while an edge that merely starts at a
        // gives x=a and is ignored.
        if (KwIsProjectionInSegment3(x, q, r) == KWTRUE &&
            KwCheckInsidePolygon3(x, 3, triangle, normal) != KWSIDE_OUTSIDE && Far(x, a) && Far(x, b) &&
            Far(x, centre)) {
            return true;
        }
    }
    return false;
}

bool Hidden(KwShell &shell, const KwShellEdgeList &list, const KwVec3 &centre)
{
    for (int id = 0; id < list.GetNumEdge(); ++id) {
        KwShellVtxHandle va, vb;
        if (list.GetEdge(va, vb, id) != KWOK) {
            KwVerbosePrintf("KwShell::IsStarShape()\n");
            KwVerbosePrintf("  Conflict in the edgelist\n");
            continue;
        }
        if (VertexHidden(shell, centre, va) || VertexHidden(shell, centre, vb)) {
            return true;
        }
        KwVec3 a, b;
        shell.VertexPosition(a, va);
        shell.VertexPosition(b, vb);
        if (EdgeHidden(shell, list, centre, a, b)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// KWFALSE also comes back when the marks cannot be saved or the edge list cannot be allocated.
KWBOOL KwShell::IsStarShape(const KwVec3 &centre, const KwShellEdgeList *edgeList)
{
    KwArray<int> saved;
    if (SaveFreeAttribute4OfAllVertices(saved) != KWOK) {
        return KWFALSE;
    }
    KwShellEdgeList *own = nullptr;
    if (edgeList == nullptr) {
        own = new (std::nothrow) KwShellEdgeList;
        if (own == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwShell::IsStarShape()");
            return KWFALSE;
        }
        own->Build(*this);
        edgeList = own;
    }
    SetFreeAttribute4OfAllVertices(0);
    KWBOOL star = Hidden(*this, *edgeList, centre) ? KWFALSE : KWTRUE;
    RestoreFreeAttribute4OfAllVertices(saved);
    // Null when the caller supplied the list, which therefore stays the caller's.
    delete own;
    return star;
}
