// Splitting a polygon of the mesh into triangles with the polygon slicer.

#include "geometry/mesh/kwshell.h"
#include "geometry/kwsword.h"

namespace {

// Splits one polygon of more than three vertices into triangles that take over its colour, normal
// and attributes. The loop's handles and positions are copied into two parallel arrays, cleaned in
// step, and given to the slicer under the ids 0 to n-1, so an id in a piece leads straight back to
// a handle. The pieces become new polygons listed in out, and the source can go only once all of
// them exist.
void ReportTriangulate(const char *reason)
{
    KwVerbosePrintf("KWRESULT KwShell::Triangulate()\n");
    KwVerbosePrintf("%s", reason);
}

// Drops a vertex equal to its predecessor (from the end backwards), then a
// last vertex equal to the first, keeping handles and positions in step.
void DropRepeatedVertices(KwArray<KwShellVtxHandle, 16> &loop, KwArray<KwVec3, 16> &pos)
{
    // Going from the end, a deletion shifts only entries already compared: A A B becomes A B at i
    // = 1 and no pair is missed.
    for (int i = pos.GetN() - 1; i > 0; --i) {
        if (pos[i] == pos[i - 1]) {
            pos.Delete(i);
            loop.Delete(i);
        }
    }
    int n = pos.GetN();
    if (n > 2 && pos[n - 1] == pos[0]) {
        pos.Delete(n - 1);
        loop.Delete(n - 1);
    }
}

}  // namespace

KWRESULT KwShell::Triangulate(KwArray<KwShellPlgHandle> &out, KwShellPlgHandle plHd, int deleteSource)
{
    out.Set(0, nullptr);
    const KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr || plg->GetNumVertex() <= 3) {
        return KWERR;
    }
    KwArray<KwShellVtxHandle, 16> loop;
    KwArray<KwVec3, 16> pos;
    KwVec3 nom;
    KwRgbColor col;
    if (CopyPolygonVertices(loop, plHd) != KWOK || PolygonVertexPositions(pos, plHd) != KWOK) {
        ReportTriangulate("  Cannot retrieve geometry of the polygon.\n");
        return KWERR;
    }
    PolygonNormal(nom, plHd);
    PolygonColor(col, plHd);
    DropRepeatedVertices(loop, pos);
    int n = pos.GetN();
    // Fewer than three distinct vertices enclose no area, so this counts as success with out left
    // empty.
    if (n < 3) {
        if (deleteSource == 1) {
            DeletePolygon(plHd);
        }
        return KWOK;
    }
    KwArray<int, 16> ids;
    ids.Set(n, nullptr);
    for (int i = 0; i < n; ++i) {
        ids[i] = i;
    }
    KwSword sword;
    if (ids.GetN() != n || sword.SetPolygon(n, pos.GetArray(), ids.GetArray()) != KWOK ||
        sword.SplitAllPieces(0) != KWOK) {
        ReportTriangulate("  Triangulation failed.\n");
        return KWERR;
    }
    sword.Encache();
    for (int k = 0; k < sword.CountPolygons(); ++k) {
        const KwArray<int, 1> *piece = sword.GetPolygonVertexIds(k);
        KwShellVtxHandle tri[3];
        bool triangle = piece != nullptr && piece->GetN() == 3;
        for (int j = 0; triangle && j < 3; ++j) {
            // An id outside 0 to n-1 has no handle in loop, so the piece is treated like a
            // non-triangular one instead of being looked up.
            triangle = (*piece)[j] >= 0 && (*piece)[j] < n;
            tri[j] = triangle ? loop[(*piece)[j]] : nullptr;
        }
        KwShellPlgHandle t = triangle ? AddPolygon(3, tri) : nullptr;
        if (t == nullptr) {
            ReportTriangulate("  Non-triangular polygon remains.\n");
            // Takes back the triangles added so far, so a failure leaves the source polygon alone
            // in the mesh and out empty.
            for (int i = 0; i < out.GetN(); ++i) {
                DeletePolygon(out[i]);
            }
            out.Set(0, nullptr);
            return KWERR;
        }
        SetPolygonColor(t, col);
        SetPolygonNormal(t, nom);
        Writable(t)->element.CopyAttributes(*plg);
        out.Append(t);
    }
    // The source goes last because the loop above still copies attributes from plg.
    if (deleteSource == 1) {
        DeletePolygon(plHd);
    }
    return KWOK;
}
