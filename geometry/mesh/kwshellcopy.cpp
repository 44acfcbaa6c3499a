// Copying one shell into another.

#include "core/kwhash.h"
#include "geometry/mesh/kwshell.h"

namespace {

// Source vertices, by search key, to the vertices made for them.
class VertexMap
{
public:
    // Copies or appends a mesh in two passes: first every vertex, recorded in a hash table under
    // the search key of its source, then every polygon, its loop translated through that table.
    // The vertices must all be there before the first polygon, since a loop with an unmapped
    // vertex fails. CopyFrom replaces the target and takes attributes, normals, colours and matrix
    // along, while KwAppendShell adds only positions and loops.
    explicit VertexMap(int hashSize) : table(hashSize)
    {
    }
    KWRESULT Add(const KwShell &src, KwShellVtxHandle from, KwShellVtxHandle to)
    {
        // A null target, from a vertex that could not be made, is turned into a failure here, so
        // the callers need no check of their own.
        return to != nullptr ? table.AddElement(src.GetVertexSearchKey(from), to) : KWERR;
    }
    // The loop in new vertices; 0 when a vertex has no counterpart.
    KWRESULT MapLoop(KwArray<KwShellVtxHandle, 16> &out, const KwShell &src, KwShellPlgHandle plHd) const
    {
        int n = src.PolygonVertexCount(plHd);
        const KwShellVtxHandle *loop = src.PolygonVertices(plHd);
        if (out.Set(n, nullptr) != KWOK) {
            return KWERR;
        }
        for (int i = 0; i < n; ++i) {
            out[i] = table.FindEntry(src.GetVertexSearchKey(loop[i]));
            if (out[i] == nullptr) {
                return KWERR;
            }
        }
        return KWOK;
    }

private:
    KwHashTable<KwShellVtxHandle> table;
};

}  // namespace

KWRESULT KwShell::CopyFrom(const KwShell &from)
{
    // Without this test RemoveAll would empty the source as well.
    if (&from == this) {
        return KWOK;
    }
    RemoveAll();
    DropSrfReadState();
    // The extra one keeps the table size above zero for a mesh without vertices.
    VertexMap map(from.CountVertices() + 1);
    for (KwShellVtxHandle v = from.GetNextVertex(nullptr); v != nullptr; v = from.GetNextVertex(v)) {
        // The position is handed over in the mesh's own frame, so no matrix is applied; the matrix
        // itself follows at the end.
        KwShellVtxHandle copy = AddStoredVertex(v->element.Position());
        if (map.Add(from, v, copy) != KWOK) {
            return KWERR;
        }
        Writable(copy)->element.CopyAttributes(v->element);
    }
    for (KwShellPlgHandle p = from.GetNextPolygon(nullptr); p != nullptr; p = from.GetNextPolygon(p)) {
        KwArray<KwShellVtxHandle, 16> loop;
        KwShellPlgHandle copy = nullptr;
        if (map.MapLoop(loop, from, p) == KWOK) {
            copy = AddPolygon(loop.GetN(), loop.GetArray());
        }
        if (copy == nullptr) {
            return KWERR;
        }
        KwShellPolygon &plg = Writable(copy)->element;
        plg.SetNormal(p->element.Normal());
        plg.SetColor(p->element.Color());
        plg.CopyAttributes(p->element);
    }
    matrix = from.matrix;
    matrixOn = from.matrixOn;
    polygonNormalsValid = from.polygonNormalsValid;
    // The box cache was grown while the vertices were added, before the matrix was replaced.
    DropBoxCache();
    return KWOK;
}

KWRESULT KwAppendShell(KwShell &dst, const KwShell &src)
{
    VertexMap map(1024);
    for (KwShellVtxHandle v = src.GetNextVertex(nullptr); v != nullptr; v = src.GetNextVertex(v)) {
        KwVec3 pos;
        src.VertexPosition(pos, v);
        // AddVertex converts the position into the own frame of dst. After a failure, whatever was
        // added so far stays in dst.
        if (map.Add(src, v, dst.AddVertex(pos)) != KWOK) {
            return KWERR;
        }
    }
    for (KwShellPlgHandle p = src.GetNextPolygon(nullptr); p != nullptr; p = src.GetNextPolygon(p)) {
        KwArray<KwShellVtxHandle, 16> loop;
        if (map.MapLoop(loop, src, p) != KWOK || dst.AddPolygon(loop.GetN(), loop.GetArray()) == nullptr) {
            return KWERR;
        }
    }
    return KWOK;
}
