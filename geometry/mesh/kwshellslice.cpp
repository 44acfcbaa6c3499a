// Slicing two meshes against each other with the polygon slicer.

#include "geometry/mesh/kwshellslice.h"

#include <new>

#include "core/kwmemblock.h"
#include "core/kwprintf.h"
#include "geometry/kwcollision.h"
#include "geometry/mesh/kwshellsearch.h"
#include "geometry/kwsword.h"

// ---- copying a source in --------------------------------------------------------------------

namespace {

// Free attributes 3 and 4 of the copy record which source it came from and its place in that
// source. They are written after CopyAttributes so that nothing copied there can replace them.
KwShellVtxHandle AppendVertex(KwShell &result, const KwShell &source, KwShellVtxHandle v, int sourceNumber,
                              int index)
{
    KwVec3 pos;
    source.VertexPosition(pos, v);
    KwShellVtxHandle copy = result.AddVertex(pos);
    KwShellVertex *vtx = result.GetVertex(copy);
    if (vtx != nullptr) {
        vtx->CopyAttributes(*source.GetVertex(v));
        vtx->freeAttribute[3] = sourceNumber;
        vtx->freeAttribute[4] = index;
    }
    return copy;
}

// The handle "to" belongs to result and "from" to source; they are not interchangeable even though
// their type is the same.
void CopyLook(KwShell &result, KwShellPlgHandle to, const KwShell &source, KwShellPlgHandle from)
{
    KwVec3 nom;
    KwRgbColor col;
    source.PolygonNormal(nom, from);
    source.PolygonColor(col, from);
    result.SetPolygonNormal(to, nom);
    result.SetPolygonColor(to, col);
}

}  // namespace

// Adds the source's vertices first, keeping their new handles in walking order, then rebuilds each
// polygon by mapping its vertex ids through that array. Nothing is merged, so vertices at equal
// positions in two sources stay separate.
KWRESULT KwAppendShellForBlend(KwShell &result, KwShell &source, int sourceNumber)
{
    // The ids must be numbered before the polygon loop below, which uses them as indices into
    // made.
    source.CacheItemIds();
    KwArray<KwShellVtxHandle> made;
    made.Set(source.CountVertices(), nullptr);
    int i = 0;
    for (KwShellVtxHandle v = source.GetNextVertex(nullptr); v != nullptr && i < made.GetN();
         v = source.GetNextVertex(v), ++i) {
        made[i] = AppendVertex(result, source, v, sourceNumber, i);
    }

    // Sized once for the longest loop in the source, so the two buffers serve every polygon.
    int largest = source.GetMaxPolygonVertexCount();
    KwTemporaryObject<int> idBlock;
    KwTemporaryObject<KwShellVtxHandle> loopBlock;
    int *ids = idBlock.GetArray(largest);
    KwShellVtxHandle *loop = loopBlock.GetArray(largest);
    if (ids == nullptr || loop == nullptr) {
        return KWOK;
    }
    i = 0;
    for (KwShellPlgHandle p = source.GetNextPolygon(nullptr); p != nullptr; p = source.GetNextPolygon(p), ++i) {
        int n = source.PolygonVertexCount(p);
        source.PolygonVertexIds(ids, largest, source.GetPolygonId(p));
        for (int k = 0; k < n; ++k) {
            // A triangle with ids 0, 2, 3 becomes made[0], made[2], made[3]. An id outside the
            // array gives a null handle instead of reading past its end.
            loop[k] = ids[k] >= 0 && ids[k] < made.GetN() ? made[ids[k]] : nullptr;
        }
        KwShellPlgHandle copy = result.AddPolygon(n, loop);
        KwShellPolygon *plg = result.GetPolygon(copy);
        if (plg == nullptr) {
            continue;
        }
        CopyLook(result, copy, source, p);
        plg->CopyAttributes(*source.GetPolygon(p));
        plg->freeAttribute[2] = sourceNumber;
        // i advances even for a polygon that could not be copied, so it stays the polygon's
        // position in the source. KwShellCutSwordByShell counts q by the same walk, which lets the
        // two numbers be compared.
        plg->freeAttribute[3] = i;
        plg->freeAttribute[4] = 0;
    }
    return KWOK;
}

// ---- inserting a vertex made on an edge -----------------------------------------------------

namespace {

// The loop with v put between the first consecutive a and b (either order).
KWRESULT InsertBetween(KwArray<KwShellVtxHandle, 256> &out, int n, const KwShellVtxHandle loop[],
                       KwShellVtxHandle a, KwShellVtxHandle b, KwShellVtxHandle v)
{
    out.Set(0, nullptr);
    bool done = false;
    for (int i = 0; i < n; ++i) {
        out.Append(loop[i]);
        // The modulo closes the loop. Putting v between 4 and 1 in the loop 1 2 3 4 matches at the
        // last slot and gives 1 2 3 4 v.
        KwShellVtxHandle next = loop[(i + 1) % n];
        if (!done && ((loop[i] == a && next == b) || (loop[i] == b && next == a))) {
            out.Append(v);
            done = true;
        }
    }
    // Fails when the edge is not in the loop, an empty loop included, and also when an Append did
    // not take, since the length must have grown by exactly one.
    return done && out.GetN() == n + 1 ? KWOK : KWERR;
}

}  // namespace

// Makes a vertex at position and threads it into the polygons that use edge a-b, where a and b are
// search keys. Neighbours thus share the new corner and stay joined to the cut polygon's pieces.
// With no polygon on the edge the vertex is still made and returned; null means it could not be
// made.
KwShellVtxHandle KwInsertVertexOnShellEdge(const KwShellSearchTable &table, KwShell &shell, unsigned a,
                                           unsigned b, const KwVec3 &position)
{
    // The table changes as loops are replaced: work on a copy of the list.
    KwArray<KwShellPlgHandle, 16> users;
    int nUse = 0;
    const KwShellPlgHandle *found = nullptr;
    if (table.PolygonsOfEdge(nUse, found, shell, a, b) == KWOK && nUse > 0) {
        users.Set(nUse, found);
    }
    KwShellVtxHandle v = shell.AddVertex(position);
    KwShellVertex *vtx = shell.GetVertex(v);
    if (vtx == nullptr) {
        return nullptr;
    }
    KwShellVtxHandle va = table.VertexOfKey(shell, a);
    KwShellVtxHandle vb = table.VertexOfKey(shell, b);
    const KwShellVertex *first = shell.GetVertex(va);
    // The new vertex takes its source number from end a. The index is -1 because it matches no
    // vertex of the source.
    vtx->freeAttribute[3] = first != nullptr ? first->freeAttribute[3] : 0;
    vtx->freeAttribute[4] = -1;
    for (int i = 0; i < users.GetN(); ++i) {
        KwArray<KwShellVtxHandle, 256> loop;
        // A polygon whose loop does not contain the edge is left as it was.
        if (InsertBetween(loop, shell.PolygonVertexCount(users[i]), shell.PolygonVertices(users[i]), va, vb, v) ==
            KWOK) {
            shell.ReplacePolygonVertices(users[i], loop.GetN(), loop.GetArray());
        }
    }
    return v;
}

// ---- cutting one source's polygons ----------------------------------------------------------

namespace {

// What a cut polygon hands on to its pieces.
struct CutPolygonLook {
    KwRgbColor color;
    KwVec3 normal;
    int attribute[3];  // free attributes 2, 3, 4
};

// Sets the polygon up in the sword with its vertices' search keys as ids.
KWRESULT SetUpSword(KwSword &sword, KwArray<KwVec3, 16> &pos, const KwShell &shell, KwShellPlgHandle p)
{
    KwArray<int, 16> keys;
    if (shell.PolygonVertexPositions(pos, p) != KWOK || keys.Set(pos.GetN(), nullptr) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < pos.GetN(); ++i) {
        // Keys go in the same order as the positions, one per corner. They are cast to int for the
        // sword and cast back to unsigned wherever a vertex is looked up again.
        keys[i] = (int)shell.GetVertexSearchKey(shell.PolygonVertices(p)[i]);
    }
    return sword.SetPolygon(pos.GetN(), pos.GetArray(), keys.GetArray());
}

}  // namespace

// Cuts the polygon held by the sword with each polygon of other and tells whether any cut was
// applied. The caller must have given the tester the same polygon as its polygon 1; polygon 2 is
// replaced on each round.
bool KwShellCutSwordByShell(KwSword &sword, KwCollisionOfPolygon &tester, const KwShell &other)
{
    bool used = false;
    int q = 0;
    for (KwShellPlgHandle oq = other.GetNextPolygon(nullptr); oq != nullptr; oq = other.GetNextPolygon(oq), ++q) {
        KwArray<KwVec3, 16> cutter;
        if (other.PolygonVertexPositions(cutter, oq) != KWOK) {
            continue;
        }
        tester.SetPolygon2(cutter.GetN(), cutter.GetArray());
        // A cutter in the same plane also marks the region it covers with its number q, which
        // AddPiece later reads back. Other cutters slash without a mark, and only if they touch
        // the polygon.
        if (tester.IsSamePlane() == KWTRUE) {
            sword.SlashByPolygonAndMark(cutter.GetN(), cutter.GetArray(), q);
            used = true;
        } else if (tester.TestInterference() == KWTRUE) {
            sword.SlashByPolygon(cutter.GetN(), cutter.GetArray());
            used = true;
        }
    }
    return used;
}

namespace {

// Every logged vertex is made in the shell (and put into the polygons on
// its edge); the sword then knows it by its search key.
void MakeLoggedVertices(KwSword &sword, KwShell &shell, const KwShellSearchTable &table)
{
    sword.Encache();
    for (int i = 0; i < sword.CountNewVertexLogs(); ++i) {
        const KwSwordNewVertexLog *log = sword.GetNewVertexLog(i);
        // The end ids are read as search keys, which holds for the original corners because
        // SetUpSword passed their keys as ids.
        KwShellVtxHandle v = KwInsertVertexOnShellEdge(table, shell, (unsigned)log->endId1,
                                                       (unsigned)log->endId2, log->position);
        if (v != nullptr) {
            sword.ReplaceVertexId(log->newId, (int)shell.GetVertexSearchKey(v));
        }
    }
}

// Turns piece i of the sword into a shell polygon with the look of the polygon it was cut from. It
// needs the ids to be search keys by now, so MakeLoggedVertices has to run first.
void AddPiece(KwShell &shell, const KwShellSearchTable &table, const KwSword &sword, int i,
              const CutPolygonLook &look, int source, int keepOverlaps)
{
    int markValue = 0;
    int marked = sword.GetPolygonMark(i, markValue);
    // A region shared with the other mesh is dropped unless this pass is the one that keeps
    // overlaps.
    if (marked == 1 && keepOverlaps != 1) {
        return;
    }
    const KwArray<int, 1> *ids = sword.GetPolygonVertexIds(i);
    KwArray<KwShellVtxHandle, 16> loop;
    loop.Set(ids->GetN(), nullptr);
    for (int k = 0; k < ids->GetN(); ++k) {
        loop[k] = table.VertexOfKey(shell, (unsigned)(*ids)[k]);
    }
    KwShellPlgHandle p = shell.AddPolygon(loop.GetN(), loop.GetArray());
    KwShellPolygon *plg = shell.GetPolygon(p);
    if (plg == nullptr) {
        return;
    }
    shell.SetPolygonColor(p, look.color);
    shell.SetPolygonNormal(p, look.normal);
    int *attr = plg->freeAttribute;
    if (marked != 1) {
        attr[2] = look.attribute[0];
        attr[3] = look.attribute[1];
        attr[4] = look.attribute[2];
    } else {
        // Lies on polygon markValue of the other mesh: 3 names A's polygon, 4 B's.
        attr[2] = 2;
        // When B's polygon 5 lies on A's polygon 2, source is 1, markValue is 2 and
        // look.attribute[1] is 5, so attributes 2, 3, 4 become 2, 2, 5. For source 0 the two roles
        // swap, and 3 still names A's polygon.
        attr[3] = source == 0 ? look.attribute[1] : markValue;
        attr[4] = source == 0 ? markValue : look.attribute[1];
    }
}

// Replaces p by its pieces. All cuts are collected in the sword before the shell is changed, and a
// polygon that no cutter reaches keeps its handle and attributes.
void SlashOnePolygon(KwShell &shell, const KwShellSearchTable &table, KwShellPlgHandle p, int source,
                     const KwShell &other, int keepOverlaps)
{
    KwSword sword;
    KwArray<KwVec3, 16> pos;
    if (SetUpSword(sword, pos, shell, p) != KWOK) {
        return;
    }
    KwCollisionOfPolygon tester;
    tester.SetPolygon1(pos.GetN(), pos.GetArray());
    if (!KwShellCutSwordByShell(sword, tester, other)) {
        return;
    }
    // Colour, normal and attributes are saved now because plg is no longer usable once p is
    // deleted.
    CutPolygonLook look;
    const KwShellPolygon *plg = shell.GetPolygon(p);
    shell.PolygonColor(look.color, p);
    shell.PolygonNormal(look.normal, p);
    for (int k = 0; k < 3; ++k) {
        look.attribute[k] = plg->freeAttribute[2 + k];
    }
    // p goes before the new vertices are made, so they are threaded only into its neighbours. Its
    // own loop is replaced by the pieces.
    shell.DeletePolygon(p);
    MakeLoggedVertices(sword, shell, table);
    for (int i = 0; i < sword.CountPolygons(); ++i) {
        AddPiece(shell, table, sword, i, look, source, keepOverlaps);
    }
}

}  // namespace

// Cuts the polygons of shell whose free attribute 2 equals source by the mesh other. The search
// table must be attached beforehand, since vertices and edges are found by key throughout.
KWRESULT KwSlashNewShellByOldShell(KwShell &shell, int source, const KwShell &other, int keepOverlaps)
{
    const KwShellSearchTable *table = shell.GetSearchTable();
    if (table == nullptr) {
        KwVerbosePrintf("KwSlashNewShellByOldShell()\n");
        KwVerbosePrintf("  KwShellSearchTable must be attached before this process\n");
        return KWERR;
    }
    // The handles are gathered first because cutting deletes and adds polygons, and pieces that
    // carry the same source number would otherwise be met again by the walk. A neighbour later in
    // the list may gain corners before its turn; its loop is read only then.
    KwArray<KwShellPlgHandle> todo;
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        if (p->element.freeAttribute[2] == source) {
            todo.Append(p);
        }
    }
    for (int i = 0; i < todo.GetN(); ++i) {
        SlashOnePolygon(shell, *table, todo[i], source, other, keepOverlaps);
    }
    return KWOK;
}

// ---- the whole slicing ----------------------------------------------------------------------

namespace {

// Each pass cuts with an untouched input mesh, not with the pieces in work, so the marks stay
// numbers of source polygons. Kept overlaps have attribute 2 set to 2, so the second pass, which
// picks 0, does not cut them.
KWRESULT SliceInto(KwShell &work, KwShell &a, KwShell &b)
{
    work.RemoveAll();
    if (KwAppendShellForBlend(work, a, 0) != KWOK || KwAppendShellForBlend(work, b, 1) != KWOK) {
        return KWERR;
    }
    // B's polygons keep the regions they share with A (marked 2); A's drop
    // them, so such a region survives once.
    if (KwSlashNewShellByOldShell(work, 1, a, 1) != KWOK) {
        return KWERR;
    }
    return KwSlashNewShellByOldShell(work, 0, b, 0);
}

}  // namespace

// Leaves in result the polygons of both meshes, cut where they meet. An existing search table of
// the working shell is used and left attached; otherwise one is attached for the duration.
KWRESULT KwSliceShellsAgainstEachOther(KwShell &result, KwShell &a, KwShell &b)
{
    KwShell *local = nullptr;
    // SliceInto empties the working shell first, which would wipe an input that is also the
    // result. A separate shell takes the work in that case and is copied over at the end.
    if (&result == &a || &result == &b) {
        local = new (std::nothrow) KwShell;
        if (local == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwSliceShellsAgainstEachOther()");
            return KWERR;
        }
    }
    KwShell &work = local != nullptr ? *local : result;
    KwShellSearchTable *table = nullptr;
    if (work.GetSearchTable() == nullptr) {
        table = new (std::nothrow) KwShellSearchTable(4096);
        if (table == nullptr || work.AttachSearchTable(table) != KWOK) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwSliceShellsAgainstEachOther()");
            delete table;
            delete local;
            return KWERR;
        }
    }
    KWRESULT done = SliceInto(work, a, b);
    // Only a table made here is removed, and it is detached before deletion so the shell does not
    // keep a pointer to it.
    if (table != nullptr) {
        work.DetachSearchTable();
        delete table;
    }
    if (local != nullptr) {
        result.CopyFrom(*local);
        delete local;
    }
    return done;
}
