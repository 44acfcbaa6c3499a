// The search tables keyed by edges: the polygons of an edge, and the
// vertices joined to a vertex.

#include <new>

#include "core/kwerror.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "geometry/mesh/kwshellsearchlocal.h"

// Keeps two hash indexes of a shell's edges: one from an edge to the polygons using it, one from a
// vertex to the vertices joined to it. Adding or deleting a polygon walks its loop, turns each
// edge into the sum of its vertex keys, and finds, makes or drops that edge's record. Each record
// hangs both in a list of records with the same sum and in a table-wide chain in order of
// creation, and the two must be kept in step. Keys are read from the shell at each call, so
// vertices must keep theirs between entry and removal. The diagnostics compare both tables with
// the shell's actual loops.
KwListAllocator<KwShellEdgToPlgTableEdge> &KwShellEdgeRecordPool()
{
    // Being local to the function, the pool is built on the first call, which a table's
    // constructor makes through its record list. A table with static storage therefore finishes
    // construction after the pool and is destroyed before it, so its destructor can still give
    // records back.
    static KwListAllocator<KwShellEdgToPlgTableEdge> pool(128);
    return pool;
}

KwShellEdgToPlgTableEdgeList::KwShellEdgToPlgTableEdgeList()
    : KwListContainer<KwShellEdgToPlgTableEdge>(&KwShellEdgeRecordPool())
{
}

namespace {

unsigned EdgeHashKey(const KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b)
{
    // The sum is the same for either direction, so two polygons passing an edge in opposite senses
    // reach one record. It isn't unique: keys 3 and 8 give 11, and so do 5 and 6, which is why
    // lookups also compare the ends. Unsigned overflow is well defined and does no harm, as it
    // happens alike on entry and lookup.
    return shell.GetVertexSearchKey(a) + shell.GetVertexSearchKey(b);  // wraps
}

bool IsEdgeOf(const KwShellEdgToPlgTableEdge &e, KwShellVtxHandle a, KwShellVtxHandle b)
{
    // Direction is ignored, since the record keeps its ends as the first polygon named them and a
    // neighbour usually names them the other way round.
    return (e.vtHd[0] == a && e.vtHd[1] == b) || (e.vtHd[0] == b && e.vtHd[1] == a);
}

// Gives the first use only; a polygon that passes the edge twice stands in the list twice.
int IndexOf(const KwArray<KwShellPlgHandle, 2> &plgs, KwShellPlgHandle plHd)
{
    for (int i = 0; i < plgs.GetN(); ++i) {
        if (plgs[i] == plHd) {
            return i;
        }
    }
    return -1;
}

// Edge k of a loop of n vertices in the edge table's order: the closing
// edge (n-1, 0) first, then (0, 1) ... (n-2, n-1).
void EdgeInTableOrder(KwShellVtxHandle &a, KwShellVtxHandle &b, int n, const KwShellVtxHandle loop[],
                      int k)
{
    // Adding n - 1 steps back one slot without a negative remainder: with n = 4, k = 0 gives (3,
    // 0) and k = 2 gives (5 % 4, 2) = (1, 2). EdgeUses in the batch code lists edges in the same
    // order, and the chain order depends on the two agreeing, so change them together.
    a = loop[(k + n - 1) % n];
    b = loop[k];
}

}  // namespace

// ---- edge-to-polygon table ------------------------------------------------------------

KwShellEdgToPlgTable::KwShellEdgToPlgTable(int hashSize)
    : KwHashTable(hashSize), nEdge(0), firstEdge(nullptr), lastEdge(nullptr)
{
    name = "Edge to Plg Table";
}

KwShellEdgToPlgTable::~KwShellEdgToPlgTable()
{
    FreeRecords();
}

// Leaves the hash table itself still holding pointers to the records given back. CleanUp must
// therefore empty the hash table right after, while the destructor can rely on the table going
// away next.
void KwShellEdgToPlgTable::FreeRecords()
{
    records.CleanUp();
    nEdge = 0;
    firstEdge = nullptr;
    lastEdge = nullptr;
}

KWRESULT KwShellEdgToPlgTable::CleanUp()
{
    FreeRecords();
    return KwHashTable::CleanUp();
}

template <class Accept>
KwShellEdgToPlgTableRecord *KwShellEdgToPlgTable::FindRecord(unsigned key, Accept accept) const
{
    // The hash table knows just the first record of a key; the rest are reached through sameKey.
    // With edges of keys (3, 8) and (5, 6) entered in that order, a search for the second starts
    // at key 11, rejects the first record and follows its link.
    for (KwShellEdgToPlgTableRecord *r = FindEntry(key); r != nullptr; r = r->element.sameKey) {
        if (accept(r->element)) {
            return r;
        }
    }
    return nullptr;
}

// The record goes in after the others of its key.
KWRESULT KwShellEdgToPlgTable::Enter(unsigned key, KwShellEdgToPlgTableRecord *r)
{
    // Must be cleared before linking: an item from the pool keeps what it held, and an old link
    // would lead lookups into records of another edge or table.
    r->element.sameKey = nullptr;
    KwShellEdgToPlgTableRecord *last = FindEntry(key);
    if (last == nullptr) {
        // The only step here that can fail. Later records of the key are linked through the record
        // before them and need no room in the hash table.
        return AddElement(key, r);
    }
    while (last->element.sameKey != nullptr) {
        last = last->element.sameKey;
    }
    // Appending at the end keeps the key's records in order of creation.
    last->element.sameKey = r;
    return KWOK;
}

void KwShellEdgToPlgTable::Leave(unsigned key, KwShellEdgToPlgTableRecord *r)
{
    // Takes the record out of its key's list only; it neither unchains it nor gives it back. The
    // caller must keep the record until this returns, because its sameKey link is read here.
    KwShellEdgToPlgTableRecord *first = FindEntry(key);
    if (first == r) {
        // The hash table points at this record, so its successor has to take its place under the
        // key, or the other edges with the same sum could no longer be found.
        DeleteElement(key, r);
        if (r->element.sameKey != nullptr) {
            AddElement(key, r->element.sameKey);
        }
        return;
    }
    for (KwShellEdgToPlgTableRecord *p = first; p != nullptr; p = p->element.sameKey) {
        if (p->element.sameKey == r) {
            // A later record is bypassed by its predecessor, and the hash table needs no change.
            p->element.sameKey = r->element.sameKey;
            return;
        }
    }
}

KWRESULT KwShellEdgToPlgTable::AddPolygonToEdge(const KwShell &shell, KwShellPlgHandle plHd,
                                                KwShellVtxHandle a, KwShellVtxHandle b)
{
    // The first polygon to use an edge creates its record, and later ones are appended to it. No
    // check for duplicates is made, so the list holds one element per use, which
    // DeletePolygonFromEdge relies on when it removes one element per loop edge.
    unsigned key = EdgeHashKey(shell, a, b);
    KwShellEdgToPlgTableRecord *r = FindRecord(key, [a, b](const KwShellEdgToPlgTableEdge &e) { return IsEdgeOf(e, a, b); });
    if (r != nullptr) {
        return r->element.plHd.Append(plHd);
    }
    r = MakeRecord(key, plHd, a, b);
    if (r == nullptr) {
        return KWERR;
    }
    // Chained only once the record is complete and entered under its key, so a failure in
    // MakeRecord leaves the chain and the edge count as they were.
    Chain(&r->element);
    return KWOK;
}

// A new record of the edge from a to b, entered under its key but not yet
// in the table-wide chain; null without memory.
KwShellEdgToPlgTableRecord *KwShellEdgToPlgTable::MakeRecord(unsigned key, KwShellPlgHandle plHd,
                                                             KwShellVtxHandle a, KwShellVtxHandle b)
{
    // Chaining is left to the caller because AddEdgeUses makes records in key order but has to
    // chain them in the order of the calls that made them.
    KwShellEdgToPlgTableRecord *r = records.Create();
    if (r == nullptr) {  // the pool has told the error hook
        return nullptr;
    }
    if (Enter(key, r) != KWOK) {
        // Nothing links to the record at this point, so it can go straight back to the pool.
        records.Delete(r);
        KwVerbosePrintf("KwShellEdgToPlgTable::AddPolygon()\n");
        KwVerbosePrintf("  Cannot add an element\n");
        return nullptr;
    }
    KwShellEdgToPlgTableEdge &e = r->element;
    e.vtHd[0] = a;
    e.vtHd[1] = b;
    // Set replaces the whole list, so polygons left in a reused item don't show up under the new
    // edge.
    e.plHd.Set(1, &plHd);
    return r;
}

// The record goes at the end of the table-wide chain.
void KwShellEdgToPlgTable::Chain(KwShellEdgToPlgTableEdge *e)
{
    // Both links are overwritten here, whatever a reused item held. The first record of an empty
    // table becomes both firstEdge and lastEdge.
    e->next = nullptr;
    e->prev = lastEdge;
    if (lastEdge != nullptr) {
        lastEdge->next = e;
    } else {
        firstEdge = e;
    }
    lastEdge = e;
    ++nEdge;
}

KWRESULT KwShellEdgToPlgTable::AddPolygon(const KwShell &shell, KwShellPlgHandle plHd)
{
    int n;
    const KwShellVtxHandle *loop;
    // A polygon whose loop the shell doesn't give enters nothing and still counts as success.
    return shell.PolygonVertexList(n, loop, plHd) == KWOK ? AddPolygon(shell, plHd, n, loop) : KWOK;
}

KWRESULT KwShellEdgToPlgTable::AddPolygon(const KwShell &shell, KwShellPlgHandle plHd, int count,
                                          const KwShellVtxHandle *given)
{
    // A triangle with loop A, B, C enters the edges C-A, A-B, B-C. If all are new, the chain grows
    // in that order, and the first record has C as its first end.
    return KwShellForEachSlot(count, given, [&](int k, int n, const KwShellVtxHandle *loop) {
        KwShellVtxHandle a, b;
        EdgeInTableOrder(a, b, n, loop, k);
        return AddPolygonToEdge(shell, plHd, a, b);
    });
}

void KwShellEdgToPlgTable::Unchain(KwShellEdgToPlgTableEdge *e)
{
    // An end of the chain has no neighbour on that side, so firstEdge or lastEdge moves instead.
    // Removing the sole record sets both to null.
    if (e->prev != nullptr) {
        e->prev->next = e->next;
    } else {
        firstEdge = e->next;
    }
    if (e->next != nullptr) {
        e->next->prev = e->prev;
    } else {
        lastEdge = e->prev;
    }
    e->prev = nullptr;
    e->next = nullptr;
    --nEdge;
}

static void ReportDeleteFailure(const char *reason)
{
    KwVerbosePrintf("KwShellEdgToPlgTable::DeletePolygon()\n");
    KwVerbosePrintf("%s", reason);
}

KWRESULT KwShellEdgToPlgTable::DeletePolygonFromEdge(const KwShell &shell, KwShellPlgHandle plHd,
                                                     KwShellVtxHandle a, KwShellVtxHandle b, int edgeNo)
{
    // The key is computed from the vertices' present keys, so a polygon has to be taken out while
    // its vertices still have the keys it was entered with.
    unsigned key = EdgeHashKey(shell, a, b);
    // Separates two failures for the message: (2) means no edge has this sum, while (1) below
    // means that only other edges with the same sum are there.
    if (IsIncluded(key) != KWTRUE) {
        ReportDeleteFailure("  Cannot find a polygon to be deleted(2)\n");
        return KWERR;
    }
    KwShellEdgToPlgTableRecord *r = FindRecord(key, [a, b](const KwShellEdgToPlgTableEdge &e) { return IsEdgeOf(e, a, b); });
    if (r == nullptr) {
        ReportDeleteFailure("  Cannot find a polygon to be deleted(1)\n");
        return KWERR;
    }
    KwShellEdgToPlgTableEdge &e = r->element;
    int at = IndexOf(e.plHd, plHd);
    if (at < 0) {
        KwVerbosePrintf("KwShellEdgToPlgTable::DeletePolygon()\n");
        // Here the edge exists but doesn't list the polygon. The edge number serves this message
        // only.
        KwVerbosePrintf("  Cannot find a polygon to be deleted(0) %d %d\n", e.plHd.GetN(), edgeNo);
        for (int i = 0; i < e.plHd.GetN(); ++i) {
            KwVerbosePrintf("LIST %" PRIxPTR "\n", KwShellHandleValue(e.plHd[i]));
        }
        KwVerbosePrintf("WANT %" PRIxPTR "\n", KwShellHandleValue(plHd));
        return KWERR;
    }
    // Removes a single use. A polygon that passes the edge twice loses the other when
    // DeletePolygon reaches that loop slot.
    e.plHd.Delete(at);
    if (e.plHd.GetN() == 0) {
        // Order matters: Unchain and Leave both read the record's links, so it goes back to the
        // pool last. Dropping a record with its last polygon keeps CountEdges equal to the number
        // of edges in use.
        Unchain(&e);
        Leave(key, r);
        records.Delete(r);
    }
    return KWOK;
}

KWRESULT KwShellEdgToPlgTable::DeletePolygon(const KwShell &shell, KwShellPlgHandle plHd)
{
    // The loop is read from the shell, so this has to run while the polygon still has the loop it
    // was entered with.
    return KwShellForEachSlot(shell, plHd, [&](int k, int n, const KwShellVtxHandle *loop) {
        KwShellVtxHandle a, b;
        EdgeInTableOrder(a, b, n, loop, k);
        return DeletePolygonFromEdge(shell, plHd, a, b, k);
    });
}

// Compares the vertices' current keys, so a record of a vertex that has left
// the shell (key 0) is never found.
const KwShellEdgToPlgTableEdge *KwShellEdgToPlgTable::FindEdge(const KwShell &shell, unsigned k1,
                                                               unsigned k2) const
{
    const KwShellEdgToPlgTableRecord *r = FindRecord(k1 + k2, [&](const KwShellEdgToPlgTableEdge &e) {
        unsigned a = shell.GetVertexSearchKey(e.vtHd[0]);
        unsigned b = shell.GetVertexSearchKey(e.vtHd[1]);
        return (a == k1 && b == k2) || (a == k2 && b == k1);
    });
    return r != nullptr ? &r->element : nullptr;
}

const KwShellEdgToPlgTableEdge *KwShellEdgToPlgTable::FindEdge(const KwShell &shell, KwShellVtxHandle a,
                                                               KwShellVtxHandle b) const
{
    // Goes through the keys, so handles are matched by the search keys the shell gives for them
    // and not by identity, unlike the lookups that add and delete.
    return FindEdge(shell, shell.GetVertexSearchKey(a), shell.GetVertexSearchKey(b));
}

KWRESULT KwShellEdgToPlgTable::FindFirstEdge(const KwShellEdgToPlgTableEdge *&edge) const
{
    // In an empty table the edge is set to null and the result is KWERR.
    edge = firstEdge;
    return edge != nullptr ? KWOK : KWERR;
}

KWRESULT KwShellEdgToPlgTable::FindNextEdge(const KwShellEdgToPlgTableEdge *&edge) const
{
    // After the last edge this gives null and KWERR. A caller has to stop there, since passing
    // that null back in starts again from the first edge.
    edge = edge == nullptr ? firstEdge : edge->next;
    return edge != nullptr ? KWOK : KWERR;
}

KWRESULT KwShellEdgToPlgTable::GetEdgeVertices(KwShellVtxHandle &a, KwShellVtxHandle &b,
                                               const KwShellEdgToPlgTableEdge *edge)
{
    if (edge == nullptr) {
        return KWERR;
    }
    a = edge->vtHd[0];
    b = edge->vtHd[1];
    return KWOK;
}

const KwArray<KwShellPlgHandle, 2> *KwShellEdgToPlgTable::GetEdgePolygons(const KwShellEdgToPlgTableEdge *edge)
{
    return edge != nullptr ? &edge->plHd : nullptr;
}

KWRESULT KwShellEdgToPlgTable::SelfDiagnostic(const KwShell &shell) const
{
    // The base table's own check supplies the starting result.
    KWRESULT result = KwHashTable::SelfDiagnostic();
    KwPrintf("**** Self Diagnostics Edge To Polygon List Table ****\n");
    KwPrintf("  Checking Polygon->Edge->Polygon\n");
    KwShellDiagnosticProgress progress(shell.CountPolygons(), 50);
    int i = 0;
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p), ++i) {
        progress.At(i);
        int n;
        const KwShellVtxHandle *loop;
        shell.PolygonVertexList(n, loop, p);
        for (int k = 0; k < n; ++k) {
            const KwShellEdgToPlgTableEdge *e = FindEdge(shell, loop[k], loop[(k + 1) % n]);
            if (e != nullptr && IndexOf(e->plHd, p) >= 0) {
                break;
            }
            if (e != nullptr && e->plHd.GetN() > 0) {
                KwPrintf("  Cannot find polygon from its own edge(1)\n");
            } else {
                KwPrintf("  Cannot find polygon from its own edge(2)\n");
            }
        }
    }
    progress.Close();
    KwPrintf("  Checking Edge->Polygon->Edge\n");
    int records = 0;
    // Walks the chain and not the hash table, so each record is met once, whichever key it is
    // filed under.
    for (const KwShellEdgToPlgTableEdge *e = firstEdge; e != nullptr; e = e->next, ++records) {
        if (records % 50 == 0) {
            KwPrintf("%d\r", records);
        }
        if (e->plHd.GetN() == 0) {
            KwPrintf("  Cannot find polygon from an edge(2)\n");
            result = KWERR;
        }
        // Each polygon listed must really have the edge in its present loop; a stale handle or a
        // changed loop shows up here.
        for (int k = 0; k < e->plHd.GetN(); ++k) {
            if (!KwShellLoopHasEdge(shell, e->plHd[k], e->vtHd[0], e->vtHd[1])) {
                KwPrintf("  Cannot find polygon from an edge(1)\n");
                result = KWERR;
            }
        }
    }
    KwPrintf("%d\n", records);
    KwPrintf("Done\n");
    return result;
}

// ---- vertex-to-edge table ---------------------------------------------------------------

KwShellVtxToEdgTable::KwShellVtxToEdgTable(int hashSize) : KwFixedLengthToMultiHashTable(hashSize)
{
    name = "Vtx to Edge Table";
}

KwShellVtxToEdgList *KwShellVtxToEdgTable::Find(unsigned vtKey)
{
    return FindElement(1, &vtKey);
}

const KwShellVtxToEdgList *KwShellVtxToEdgTable::FindConnection(unsigned vtKey) const
{
    return FindElement(1, &vtKey);
}

int KwShellVtxToEdgTable::FindPair(const KwShellVtxToEdgList *list, KwShellVtxHandle vtHd)
{
    // A null list gives -1 like a missing pair, so callers can pass on a failed lookup without
    // testing it.
    for (int i = 0; list != nullptr && i < list->GetN(); ++i) {
        if ((*list)[i].vtHd == vtHd) {
            return i;
        }
    }
    return -1;
}

KWRESULT KwShellVtxToEdgTable::Increment(unsigned key, KwShellVtxHandle other)
{
    // KWERR means that the vertex has no list or no pair for the other end, and nothing was
    // changed. AddEdge and AddJoins take it as the sign to add a new pair.
    KwShellVtxToEdgList *list = Find(key);
    int at = FindPair(list, other);
    if (at < 0) {
        return KWERR;
    }
    (*list)[at].nUse++;
    return KWOK;
}

KWRESULT KwShellVtxToEdgTable::AddEdge(const KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b)
{
    unsigned k1 = shell.GetVertexSearchKey(a);
    unsigned k2 = shell.GetVertexSearchKey(b);
    // The first polygon on edge a-b puts (b, 1) in the list of a and (a, 1) in the list of b. A
    // neighbour naming it b-a finds both pairs and raises each count to 2, so direction doesn't
    // matter.
    if (Increment(k1, b) == KWOK) {
        // The table is symmetric, so once the list of a has b, the list of b must have a; a miss
        // means that the two sides have come apart.
        if (Increment(k2, a) != KWOK) {
            KwVerbosePrintf("KwShellVtxToEdgTable::AddEdge()\n");
            KwVerbosePrintf("  Detected a conflict in the table.\n");
            return KWERR;
        }
        return KWOK;
    }
    KwShellVtxToEdgPair toB = {b, 1};
    KwShellVtxToEdgPair toA = {a, 1};
    if (AddElement(1, &k1, toB) != KWOK || AddElement(1, &k2, toA) != KWOK) {
        KwVerbosePrintf("KwShellVtxToEdgTable::AddEdge()\n");
        KwVerbosePrintf("  Cannot add a new element.\n");
        return KWERR;
    }
    return KWOK;
}

// Side 0 is the list of a looking for b, side 1 the list of b looking for
// a. Removing a pair may move the entries of its bucket, so the list of b
// is looked up again after side 0.
KWRESULT KwShellVtxToEdgTable::DeleteEdge(const KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b)
{
    unsigned key[2] = {shell.GetVertexSearchKey(a), shell.GetVertexSearchKey(b)};
    KwShellVtxHandle other[2] = {b, a};
    // Both lists are checked before either is changed, so an edge with a vertex unknown to the
    // table leaves it untouched.
    if (Find(key[0]) == nullptr || Find(key[1]) == nullptr) {
        return KWERR;
    }
    int found = 0;
    for (int side = 0; side < 2; ++side) {
        KwShellVtxToEdgList *list = Find(key[side]);
        if (list == nullptr) {
            KwVerbosePrintf("KwShellVtxToEdgTable::DeleteEdge()\n");
            KwVerbosePrintf("  Vertex to edge table has inconsistency.\n");
            return KWERR;
        }
        int at = FindPair(list, other[side]);
        // A missing pair on one side doesn't stop the other from being handled; the count of sides
        // found decides the result.
        if (at < 0) {
            continue;
        }
        ++found;
        KwShellVtxToEdgPair &pair = (*list)[at];
        // With two polygons on the edge the count goes from 2 to 1 and the pair stays; the next
        // deletion brings it to 0 and removes it.
        if (--pair.nUse == 0) {
            // A copy, because pair refers into the very list that DeleteElement changes.
            KwShellVtxToEdgPair gone = pair;
            DeleteElement(1, &key[side], gone);
        }
    }
    // KWOK needs both sides; with just one found, that side has still been counted down.
    return found == 2 ? KWOK : KWERR;
}

namespace {

// The edges that the shell's polygons actually have, keyed by the two
// vertex keys as a set, built once for the table-entry check.
class ActualEdges
{
public:
    // The added 1 keeps the hash size above zero for a shell without polygons; 100 polygons give
    // 201.
    explicit ActualEdges(const KwShell &shell) : edges(shell.CountPolygons() * 2 + 1)
    {
        for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
            int n;
            const KwShellVtxHandle *loop;
            shell.PolygonVertexList(n, loop, p);
            for (int k = 0; k < n; ++k) {
                unsigned key[2] = {shell.GetVertexSearchKey(loop[k]),
                                   shell.GetVertexSearchKey(loop[(k + 1) % n])};
                // An edge shared by several polygons is entered once. Only the presence of the key
                // is asked for later, so the stored 1 carries no meaning.
                if (edges.IsIncluded(2, key) != KWTRUE) {
                    edges.AddElement(2, key, 1);
                }
            }
        }
    }
    bool Has(unsigned k1, unsigned k2) const
    {
        unsigned key[2] = {k1, k2};
        return edges.IsIncluded(2, key) == KWTRUE;
    }

private:
    KwFixedLengthToMultiHashTable<int, 2> edges;
};

}  // namespace

// Checks in both directions: the first pass finds pairs that no polygon edge backs, the second
// finds polygon edges that have no pair. The use counts are not compared.
KWRESULT KwShellVtxToEdgTable::SelfDiagnostic(const KwShell &shell) const
{
    KWRESULT result = KWOK;
    // Built once up front, so each pair is checked with one hash lookup instead of a walk through
    // the polygons.
    ActualEdges actual(shell);
    KwPrintf("**** Self Diagnostics Vertex To Edge Table ****\n");
    KwPrintf("Checking Table Entries\n");
    KwShellDiagnosticProgress progress(shell.CountVertices(), 20);
    int i = 0;
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v), ++i) {
        progress.At(i);
        // A vertex that nothing refers to has no edges, so a missing list is no error for it.
        if (shell.GetVertexReferenceCount(v) == 0) {
            continue;
        }
        unsigned key = shell.GetVertexSearchKey(v);
        const KwShellVtxToEdgList *list = FindConnection(key);
        if (list == nullptr || list->GetN() == 0) {
            KwPrintf("Vertex to Edge Table is corrupted (1)\n");
            KwPrintf("  VtKey=%d\n", (int)key);
            result = KWERR;
            continue;
        }
        for (int k = 0; k < list->GetN(); ++k) {
            if (!actual.Has(key, shell.GetVertexSearchKey((*list)[k].vtHd))) {
                KwPrintf("Vertex to Edge Table is corrupted (2)\n");
                KwPrintf("  VtKey=(%d,%d)\n", (int)key, (int)shell.GetVertexSearchKey((*list)[k].vtHd));
                result = KWERR;
                // One bad pair is enough to report a vertex; the walk goes on with the next
                // vertex.
                break;
            }
        }
    }
    progress.Close();
    KwPrintf("Checking Actual Edge -> Table Entry\n");
    KwShellDiagnosticProgress plgProgress(shell.CountPolygons(), 20);
    i = 0;
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p), ++i) {
        plgProgress.At(i);
        int n;
        const KwShellVtxHandle *loop;
        shell.PolygonVertexList(n, loop, p);
        for (int k = 0; k < n; ++k) {
            const KwShellVtxToEdgList *list = FindConnection(shell.GetVertexSearchKey(loop[k]));
            // Only the list of the edge's first vertex is searched, for the handle of the next
            // one; the closing edge wraps to slot 0. A vertex without a list gives -1 and is
            // reported the same way.
            if (FindPair(list, loop[(k + 1) % n]) < 0) {
                KwPrintf("Vertex To Edge Table is corrupted (3)\n");
                result = KWERR;
            }
        }
    }
    plgProgress.Close();
    KwPrintf("Done.\n");
    return result;
}
