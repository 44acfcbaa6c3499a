// Adding, deleting and changing vertices and polygons, with reference counts,
// hooks, the attached search table and the box cache kept current; and the
// replacement of an edge by a chain of vertices.

#include "core/kwmemblock.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"

// Changes a mesh while keeping the data derived from it in step. Adding a polygon raises the
// reference counts of its vertices and queues it in the search table if one is attached; deleting
// or replacing it first undoes both, while the old loop can still be read. A vertex can be deleted
// only when no polygon counts on it. The id versions translate ids into handles and pass on to the
// handle versions. KwReplaceShellEdge builds on this, finding the polygons of an edge through the
// table and giving each a new loop.
KwShellVtxHandle KwShell::AddStoredVertex(const KwVec3 &own)
{
    KwShellVtxHandle vtHd = CreateVertex();
    if (vtHd == nullptr) {
        KwVerbosePrintf("KwShell::AddVertex\nLowMemoryWarning\n");
        return nullptr;
    }
    Writable(vtHd)->element.SetPosition(own);
    if (searchTable != nullptr) {
        searchTable->AddVertex(*this, vtHd);
    }
    // The box is grown by the stored position, so this has to come after SetPosition.
    GrowBoxCache(vtHd);
    return vtHd;
}

KwShellVtxHandle KwShell::AddVertex(const KwVec3 &pos)
{
    KwVec3 own;
    ToOwnFrame(own, pos);
    return AddStoredVertex(own);
}

int KwShell::AddVertexGetId(const KwVec3 &pos)
{
    // A new vertex goes to the end of the list, so its id is the count less one: the ninth vertex
    // gets 8.
    return AddVertex(pos) != nullptr ? CountVertices() - 1 : -1;
}

KwShellPlgHandle KwShell::AddPolygon(int n, const KwShellVtxHandle vtHd[])
{
    if (!IsLiveLoop(n, vtHd)) {
        KwVerbosePrintf("KwShell::AddPolygon\n");
        KwVerbosePrintf("  The loop names a vertex that is not in the shell.\n");
        return nullptr;
    }
    KwShellPlgHandle plHd = MakePolygonItem(n, vtHd);
    if (plHd == nullptr) {
        return nullptr;
    }
    // These counts are what makes DeleteVertex refuse a vertex that a loop still names.
    RaiseReferenceCounts(Writable(plHd)->element);
    if (searchTable != nullptr) {
        searchTable->QueuePolygon(*this, plHd);
    }
    return plHd;
}

KwShellPlgHandle KwShell::MakePolygonItem(int n, const KwShellVtxHandle vtHd[])
{
    KwShellPlgHandle plHd = CreatePolygon();
    if (plHd == nullptr) {
        return nullptr;
    }
    KwShellPolygon &plg = Writable(plHd)->element;
    if (plg.loop.Set(n, vtHd) != KWOK) {
        // The hook is told of the removal as in DeletePolygon, but no counts are lowered, since
        // AddPolygon raises them only after this function succeeds.
        OnRemovePolygon(&plg);
        ReleasePolygonItem(plHd);
        return nullptr;
    }
    return plHd;
}

// Ids into handles; null when an id names no vertex or memory runs out.
static const KwShellVtxHandle *HandlesOfIds(KwArray<KwShellVtxHandle, 16> &handles, const KwShell &shell,
                                            int n, const int ids[])
{
    // All ids are checked before the first is translated, so a bad one gives null and no
    // half-filled loop.
    if (n < 0 || (n > 0 && ids == nullptr) || shell.CheckVertexIds(n, ids) != KWTRUE ||
        handles.Set(n, nullptr) != KWOK) {
        return nullptr;
    }
    for (int i = 0; i < n; ++i) {
        handles[i] = shell.GetVertexHandleFromId(ids[i]);
    }
    return handles.GetArray();
}

KwShellPlgHandle KwShell::AddPolygonById(int n, const int vtId[])
{
    KwArray<KwShellVtxHandle, 16> handles;
    const KwShellVtxHandle *loop = HandlesOfIds(handles, *this, n, vtId);
    // An empty loop is passed on even if its array is null; AddPolygon then decides whether to
    // take it.
    return (loop != nullptr || n == 0) ? AddPolygon(n, loop) : nullptr;
}

KwShellPlgHandle KwShell::AddPolygonVertex(int n, const KwVec3 pos[], int attribute, const int values[])
{
    KwOneMemoryBlock<KwShellVtxHandle, 64> block;
    KwShellVtxHandle *loop = n >= 0 ? block.GetMemoryBlock(n) : nullptr;
    if (loop == nullptr) {
        KwVerbosePrintf("KwShell::AddPolygonVertex\nLowMemoryWarning\n");
        return nullptr;
    }
    for (int i = 0; i < n; ++i) {
        loop[i] = AddVertex(pos[i]);
        if (loop[i] == nullptr) {
            // Takes back the vertices already made. If the fourth fails at i = 3, those at 2, 1
            // and 0 are deleted, which works because no polygon uses them yet.
            while (--i >= 0) {
                DeleteVertex(loop[i]);
            }
            return nullptr;
        }
        // A negative attribute, as the short version passes, leaves the free attributes of the
        // vertices alone.
        if (attribute >= 0 && values != nullptr) {
            KwShellVertex &vtx = Writable(loop[i])->element;
            vtx.freeAttribute[3] = attribute;
            vtx.freeAttribute[4] = values[i];
        }
    }
    return AddPolygon(n, loop);
}

KwShellPlgHandle KwShell::AddPolygonVertex(int n, const KwVec3 pos[])
{
    return AddPolygonVertex(n, pos, -1, nullptr);
}

int KwShell::AddPolygonVertexGetId(int n, const KwVec3 pos[])
{
    return AddPolygonVertex(n, pos) != nullptr ? CountPolygons() - 1 : -1;
}

KWRESULT KwShell::DeleteVertex(KwShellVtxHandle vtHd)
{
    KwShellVertex *vtx = GetVertex(vtHd);
    if (vtx == nullptr) {
        return KWERR;
    }
    if (vtx->GetReferenceCount() > 0) {
        KwVerbosePrintf("KwShell::DeleteVertex\n");
        KwVerbosePrintf("  Tried to delete a Vertex in use\n");
        return KWERR;
    }
    if (searchTable != nullptr) {
        // The table and the hook are told while the item still exists; the list gives it up
        // afterwards.
        searchTable->DeleteVertex(*this, vtHd);
    }
    OnRemoveVertex(vtx);
    vtxList.Delete(vtHd);
    // The vertex may have been the one that set the limit of the box, and a box cannot be shrunk
    // from the removed point alone.
    DropBoxCache();
    return KWOK;
}

// Empties the loop (a long one gives its heap buffer back) and returns the
// item to the pool.
void KwShell::ReleasePolygonItem(KwShellPlgHandle plHd)
{
    Writable(plHd)->element.Initialize();
    plgList.Delete(plHd);
}

KWRESULT KwShell::DeletePolygon(KwShellPlgHandle plHd)
{
    KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    // The loop tells which counts to lower, so this must come before ReleasePolygonItem empties
    // it.
    LowerReferenceCounts(*plg);
    if (searchTable != nullptr) {
        searchTable->DeletePolygon(*this, plHd);
    }
    OnRemovePolygon(plg);
    ReleasePolygonItem(plHd);
    return KWOK;
}

KWRESULT KwShell::ReplacePolygonVertices(KwShellPlgHandle plHd, int n, const KwShellVtxHandle vtHd[])
{
    KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    if (!IsLiveLoop(n, vtHd)) {
        KwVerbosePrintf("KwShell::ReplacePolygonVertices\n");
        KwVerbosePrintf("  The loop names a vertex that is not in the shell.\n");
        return KWERR;
    }
    KwArray<KwShellVtxHandle, 4> fresh;
    // The copy is made before anything is changed, so running out of memory here leaves polygon,
    // counts and table as they were.
    if (fresh.Set(n, vtHd) != KWOK) {
        return KWERR;
    }
    // From here to the new loop the polygon counts as removed. A vertex in both the old and the
    // new loop goes down and up again, for example from 2 to 1 and back to 2.
    LowerReferenceCounts(*plg);
    if (searchTable != nullptr) {
        searchTable->DeletePolygon(*this, plHd);
    }
    // A failed Set leaves the old loop in place; the copy above keeps a
    // caller's array that aliases the loop safe from the reallocation.
    if (plg->loop.Set(n, fresh.GetArray()) != KWOK) {
        // Puts back the counts and the table entry for the old loop, so a failure leaves the
        // polygon as it was.
        RaiseReferenceCounts(*plg);
        if (searchTable != nullptr) {
            searchTable->QueuePolygon(*this, plHd);
        }
        return KWERR;
    }
    RaiseReferenceCounts(*plg);
    if (searchTable != nullptr) {
        searchTable->QueuePolygon(*this, plHd);
    }
    return KWOK;
}

KWRESULT KwShell::ReplacePolygonVerticesById(int plId, int n, const int vtId[])
{
    KwArray<KwShellVtxHandle, 16> handles;
    const KwShellVtxHandle *loop = HandlesOfIds(handles, *this, n, vtId);
    if (loop == nullptr && n != 0) {
        return KWERR;
    }
    return ReplacePolygonVertices(GetPolygonHandleFromId(plId), n, loop);
}

KWRESULT KwShell::MoveVertex(KwShellVtxHandle vtHd, const KwVec3 &pos)
{
    KwShellVertex *vtx = GetVertex(vtHd);
    if (vtx == nullptr) {
        return KWERR;
    }
    KwVec3 own;
    ToOwnFrame(own, pos);
    vtx->SetPosition(own);
    // The old position may have marked the edge of the box, so growing it by the new one would not
    // be enough.
    DropBoxCache();
    return KWOK;
}

KWRESULT KwShell::MoveVertexById(int id, const KwVec3 &pos)
{
    return MoveVertex(GetVertexHandleFromId(id), pos);
}

KWRESULT KwShell::InvertPolygon(KwShellPlgHandle plHd)
{
    KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    plg->Invert();
    return KWOK;
}

KWRESULT KwShell::InvertPolygonById(int id)
{
    return InvertPolygon(GetPolygonHandleFromId(id));
}

// Ids follow the list order, so they shift: moving polygon 2 of five makes it 4, and the former 3
// and 4 become 2 and 3.
KWRESULT KwShell::MovePolygonToEnd(KwShellPlgHandle plHd)
{
    if (GetPolygon(plHd) == nullptr) {
        return KWERR;
    }
    return plgList.MoveItemToEnd(plHd);
}

KWBOOL KwShell::CheckVertexIds(int n, const int ids[]) const
{
    // Valid ids run from 0 to the count less one. With n = 0 the array is not read and the check
    // passes.
    int count = CountVertices();
    for (int i = 0; i < n; ++i) {
        if (ids[i] < 0 || ids[i] >= count) {
            return KWFALSE;
        }
    }
    return KWTRUE;
}

// ---- edge replacement -----------------------------------------------------------------

// The loop with the edge a-b replaced by the chain (reversed where the loop
// runs b to a); a and b are dropped. 0 when the loop has the edge in
// neither order.
static KWRESULT ReplaceEdgeInLoop(KwArray<KwShellVtxHandle, 16> &out, int m, const KwShellVtxHandle loop[],
                                  KwShellVtxHandle a, KwShellVtxHandle b, int n,
                                  const KwShellVtxHandle chain[])
{
    out.Set(0, nullptr);
    bool met = false;
    for (int i = 0; i < m; ++i) {
        KwShellVtxHandle v = loop[i];
        KwShellVtxHandle next = loop[(i + 1) % m];
        // The chain goes in at the first end of the edge, and the second end falls through all
        // branches and vanishes. With chain x y, the loop p a b q becomes p x y q, and p b a q
        // becomes p y x q. As both ends are dropped, a caller who wants to keep a or b must put
        // them into the chain.
        if (v == a && next == b) {
            out.Append(n, chain);
            met = true;
        } else if (v == b && next == a) {
            for (int k = n - 1; k >= 0; --k) {
                out.Append(chain[k]);
            }
            met = true;
        } else if (v != a && v != b) {
            out.Append(v);
        }
    }
    return met ? KWOK : KWERR;
}

// Works on every polygon that uses the edge, so neighbours get the same chain and stay joined. The
// vertices a and b are only taken out of these loops; nothing here deletes them from the mesh.
KWRESULT KwReplaceShellEdge(KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b, int n,
                            const KwShellVtxHandle newVtx[])
{
    const KwShellSearchTable *search = shell.GetSearchTable();
    if (search == nullptr) {
        KwVerbosePrintf("KwReplaceShellEdge()\n");
        KwVerbosePrintf("  This function requires search table.\n");
        return KWERR;
    }
    const KwArray<KwShellPlgHandle, 2> *users = search->PolygonsOfEdge(shell, a, b);
    // An empty chain is allowed and simply removes both ends from the loops.
    if (users == nullptr || users->GetN() == 0 || n < 0 || (n > 0 && newVtx == nullptr)) {
        return KWERR;
    }
    KwArray<KwShellPlgHandle, 2> plgs = *users;  // the replacement changes the table
    for (int i = 0; i < plgs.GetN(); ++i) {
        int m;
        const KwShellVtxHandle *loop;
        KwArray<KwShellVtxHandle, 16> fresh;
        // The table listed this polygon as a user of the edge, so a loop without it means that
        // table and mesh disagree. Polygons handled before that keep their new loops.
        if (shell.PolygonVertexList(m, loop, plgs[i]) != KWOK ||
            ReplaceEdgeInLoop(fresh, m, loop, a, b, n, newVtx) != KWOK) {
            KwVerbosePrintf("KwReplaceShellEdge()\n");
            KwVerbosePrintf("  The search table is broken.\n");
            return KWERR;
        }
        shell.ReplacePolygonVertices(plgs[i], fresh.GetN(), fresh.GetArray());
    }
    return KWOK;
}
