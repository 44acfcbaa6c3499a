// Merging coincident vertices of a mesh: mapping each vertex to the survivor
// of its group, then rewriting the loops and deleting the merged vertices.
// The lattice form is in kwshellvertexmergelattice.cpp.

#include "core/kwprintf.h"
#include "geometry/kw3dtree.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellvertexmergelocal.h"

// Collapses groups of nearby vertices into one vertex each, using a mapping stored in the vertices
// as the state shared by all steps. Each vertex is first mapped to itself, a box search in a tree
// then points a group at its member of lowest key, and chains of mappings are flattened. Only
// after that are the polygon loops rewritten and the vertices mapped elsewhere deleted.
// MapCoincidentVertices stops before the rewriting, so it changes mappings but neither loops nor
// the set of vertices.
bool KwShellVertexBefore(const KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b)
{
    return shell.GetVertexSearchKey(a) < shell.GetVertexSearchKey(b);
}

// A handle without a vertex maps to itself, so the callers see it as not merged.
KwShellVtxHandle KwShellMergeMapping(const KwShell &shell, KwShellVtxHandle v)
{
    const KwShellVertex *vtx = shell.GetVertex(v);
    return vtx != nullptr ? vtx->GetMergeMapping() : v;
}

void KwShellSetMergeMapping(KwShell &shell, KwShellVtxHandle v, KwShellVtxHandle to)
{
    KwShellVertex *vtx = shell.GetVertex(v);
    if (vtx != nullptr) {
        vtx->SetMergeMapping(to);
    }
}

// Has to run before any grouping: KwShellApplyMergeMapping deletes each vertex whose mapping is
// not itself, so a leftover mapping would cost a vertex.
void KwShellMapVerticesToThemselves(KwShell &shell)
{
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        KwShellSetMergeMapping(shell, v, v);
    }
}

// Mappings only ever point at a vertex of a lower key, so a walk ends; the
// step bound guards against a loop all the same.
void KwShellResolveMergeChains(KwShell &shell)
{
    int limit = shell.CountVertices();
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        KwShellVtxHandle end = v;
        for (int step = 0; step <= limit; ++step) {
            KwShellVtxHandle next = KwShellMergeMapping(shell, end);
            if (next == end) {
                break;
            }
            // The first test catches a loop that returns to v, the second one that circles further
            // along without meeting v again. In both cases end stays at the last vertex reached.
            if (next == v || step == limit) {
                KwVerbosePrintf("Internal Error!\nMapping Loop detected!\n");
                break;
            }
            end = next;
        }
        // With c mapped to b and b to a, the walk from c ends at a, where the mapping is its own,
        // and c is then mapped directly to a.
        KwShellSetMergeMapping(shell, v, end);
    }
}

KWRESULT KwShellApplyMergeMapping(int &nDeleted, KwShell &shell)
{
    int n = shell.CountPolygons();
    int i = 0;
    // Loops are rewritten before any vertex is deleted, so that no polygon is left referring to a
    // merged vertex.
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p), ++i) {
        if (i % 1024 == 0) {
            KwPrintf("%d/%d\r", i, n);
        }
        KwArray<KwShellVtxHandle, 16> loop;
        shell.CopyPolygonVertices(loop, p);
        bool moved = false;
        for (int k = 0; k < loop.GetN(); ++k) {
            KwShellVtxHandle to = KwShellMergeMapping(shell, loop[k]);
            // The comparison must come before loop[k] is overwritten. Polygons with no moved
            // vertex are not replaced. The loop keeps its length: with B mapped to A, the loop A B
            // C D is handed on as A A C D.
            moved = moved || to != loop[k];
            loop[k] = to;
        }
        if (moved) {
            shell.ReplacePolygonVertices(p, loop.GetN(), loop.GetArray());
        }
    }
    KwPrintf("%d/%d\n", n, n);

    // The merged vertices are collected first because the walk needs the current vertex to find
    // the next one; deleting inside it would cut the walk short.
    KwArray<KwShellVtxHandle> merged;
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        if (KwShellMergeMapping(shell, v) != v) {
            merged.Append(v);
        }
    }
    for (int k = 0; k < merged.GetN(); ++k) {
        shell.DeleteVertex(merged[k]);
    }
    nDeleted = merged.GetN();
    return KWOK;
}

namespace {

// Maps every vertex found in the box around v to the one of lowest key.
void MapGroupOf(KwShell &shell, KwShell3dTree &tree, KwShellVtxHandle v, double tolerance)
{
    KwVec3 pos;
    shell.VertexPosition(pos, v);
    // The tolerance applies to each axis, not to the distance: at 0.1, a vertex 0.09 away along
    // all three axes is still found, though it lies about 0.156 away.
    KwVec3 reach(tolerance, tolerance, tolerance);
    KwArray<KwShellVtxHandle, 128> found;
    if (tree.FindInBox(found, pos - reach, pos + reach) != KWOK) {
        KwVerbosePrintf("  KdTree Search has been failed.\n");
        return;
    }
    // The box is centred on v, so a tree that matches the mesh should return at least v itself.
    if (found.GetN() == 0) {
        KwVerbosePrintf("  KdTree seems to be broken.\n");
        return;
    }
    if (found.GetN() < 2) {
        return;
    }
    KwShellVtxHandle survivor = found[0];
    for (int k = 1; k < found.GetN(); ++k) {
        if (KwShellVertexBefore(shell, found[k], survivor)) {
            survivor = found[k];
        }
    }
    for (int k = 0; k < found.GetN(); ++k) {
        KwShellSetMergeMapping(shell, found[k], survivor);
    }
}

}  // namespace

KWRESULT KwShell::MapCoincidentVertices(double tolerance)
{
    KwShellMapVerticesToThemselves(*this);
    KwShell3dTree tree;
    tree.Build(*this);
    int n = CountVertices();
    int i = 0;
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v), ++i) {
        if (i % 1024 == 0) {
            KwPrintf("%d/%d\r", i, n);
        }
        // A vertex already mapped elsewhere got its survivor from an earlier search, so it needs
        // no search of its own.
        if (KwShellMergeMapping(*this, v) == v) {
            MapGroupOf(*this, tree, v, tolerance);
        }
    }
    KwPrintf("%d/%d\n", n, n);
    KwShellResolveMergeChains(*this);
    return KWOK;
}

KWRESULT KwShell::MergeCoincidentVertices(int &nDeleted, double tolerance)
{
    MapCoincidentVertices(tolerance);
    return KwShellApplyMergeMapping(nDeleted, *this);
}
