// The search-table holder: upkeep forwarded to its five tables, and the
// neighbourhood questions answered from them.

#include "geometry/mesh/kwshellsearch.h"

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearchlocal.h"

namespace {

// Free attribute 4 of a vertex or polygon the table reads through the
// shell; the search that uses it as a counter gives every value back.
int &Mark(KwShellVtxHandle vtHd)
{
    // The handle points to a const list item, so the cast is what lets a const search write the
    // mark. It is followed unchecked, which is why PolygonsWithVertexSet puts each vertex through
    // GetVertex before coming here.
    return const_cast<KwListItem<KwShellVertex> *>(vtHd)->element.freeAttribute[4];
}

int &Mark(KwShellPlgHandle plHd)
{
    return const_cast<KwListItem<KwShellPolygon> *>(plHd)->element.freeAttribute[4];
}

// Turns a table's list into a count and a pointer; it is a template because the vertex and edge
// tables keep different array types. No list and an empty list both give 0, a null pointer and
// KWERR. Otherwise the pointer leads into the table's own storage, so it should be used before the
// table changes again.
template <class A>
KWRESULT ArrayOut(int &n, const KwShellPlgHandle *&plHd, const A *array)
{
    if (array == nullptr || array->GetN() == 0) {
        n = 0;
        plHd = nullptr;
        return KWERR;
    }
    n = array->GetN();
    plHd = array->GetArray();
    return KWOK;
}

// The most buckets a table grows to: four million keep a mesh of some
// ten million items at a few items a bucket.
const int kMaxSearchHashSize = 1 << 22;

}  // namespace

KwShellSearchTable::KwShellSearchTable() : KwShellSearchTable(1024)
{
}

// Every table grows with the mesh, so that a bucket stays a few items long
// however large the mesh; none shrinks below the size it was made with.
KwShellSearchTable::KwShellSearchTable(int hashSize)
    : vtxToVtx(hashSize), vtxToEdg(hashSize), plgToPlg(hashSize), vtxToPlg(hashSize), edgToPlg(hashSize),
      queueShell(nullptr)
{
    // The limits can't cross, whatever size is asked for: 1024 gives 1024 to 4194304, 0 gives a
    // minimum of 1, and 5000000 gives 5000000 for both.
    int minimum = hashSize < 1 ? 1 : hashSize;
    int maximum = minimum > kMaxSearchHashSize ? minimum : kMaxSearchHashSize;
    vtxToVtx.EnableAutoResizing(minimum, maximum);
    vtxToEdg.EnableAutoResizing(minimum, maximum);
    plgToPlg.EnableAutoResizing(minimum, maximum);
    vtxToPlg.EnableAutoResizing(minimum, maximum);
    edgToPlg.EnableAutoResizing(minimum, maximum);
}

KwShellSearchTable::~KwShellSearchTable()
{
}

KWRESULT KwShellSearchTable::CleanUp()
{
    DropQueue();  // its polygons would go with the rest
    vtxToPlg.CleanUp();
    edgToPlg.CleanUp();
    vtxToVtx.CleanUp();
    vtxToEdg.CleanUp();
    plgToPlg.CleanUp();
    return KWOK;
}

// No Settle is needed here: entering a polygon writes the other four tables and not this one, so
// the queue can go on waiting while vertices are added.
KWRESULT KwShellSearchTable::AddVertex(const KwShell &shell, KwShellVtxHandle vtHd)
{
    return vtxToVtx.AddVertex(shell, vtHd);
}

KWRESULT KwShellSearchTable::DeleteVertex(const KwShell &shell, KwShellVtxHandle vtHd)
{
    // A waiting loop may name this vertex, so the queue is entered while the handle still stands.
    Settle();
    return vtxToVtx.DeleteVertex(shell, vtHd);
}

KWRESULT KwShellSearchTable::AddPolygon(const KwShell &shell, KwShellPlgHandle plHd)
{
    // Polygons queued earlier go in first, which keeps the tables in the order of arrival.
    Settle();
    int n;
    const KwShellVtxHandle *loop;
    // A polygon whose loop the shell does not give is still entered under its own key, with an
    // empty loop and therefore no edges.
    if (shell.PolygonVertexList(n, loop, plHd) != KWOK) {
        n = 0;
        loop = nullptr;
    }
    return Enter(shell, plHd, n, loop);
}

// Puts one polygon into the four tables that know polygons or edges. The three polygon tables are
// all tried even when an earlier one fails, and a single failure makes the result KWERR.
KWRESULT KwShellSearchTable::Enter(const KwShell &shell, KwShellPlgHandle plHd, int n, const KwShellVtxHandle *loop)
{
    KWRESULT r1 = plgToPlg.AddPolygon(shell, plHd);
    KWRESULT r2 = vtxToPlg.AddPolygon(shell, plHd, n, loop);
    KWRESULT r3 = edgToPlg.AddPolygon(shell, plHd, n, loop);
    for (int i = 0; i < n; ++i) {
        // The modulo closes the loop: four vertices give the edges 0-1, 1-2, 2-3 and 3-0.
        vtxToEdg.AddEdge(shell, loop[i], loop[(i + 1) % n]);  // its result does not count
    }
    return (r1 == KWOK && r2 == KWOK && r3 == KWOK) ? KWOK : KWERR;
}

// The queue keeps each polygon with its loop as it came; entering them, in
// the order they came, leaves the tables as entering each at once would
// have. A call for another shell first enters those of the one before.
void KwShellSearchTable::QueuePolygon(const KwShell &shell, KwShellPlgHandle plHd)
{
    QueuePolygon(shell, plHd, nullptr);
}

// The loop is copied into the queue, so later changes to the polygon do not alter what is entered.
// When keys is given, it must hold at least as many values as the loop has vertices.
void KwShellSearchTable::QueuePolygon(const KwShell &shell, KwShellPlgHandle plHd, const unsigned *keys)
{
    if (queueShell != nullptr && queueShell != &shell) {
        Settle();
    }
    int n;
    const KwShellVtxHandle *loop;
    if (shell.PolygonVertexList(n, loop, plHd) != KWOK) {
        n = 0;
        loop = nullptr;
    }
    // All loops lie end to end in waitingLoop, and waitingStart holds where each begins. A
    // triangle followed by a quad gives the starts 0 and 3 and a total length of 7.
    int start = waitingLoop.GetN();
    if (waitingLoop.Append(n, loop) != KWOK || waitingStart.Append(start) != KWOK ||
        waitingPlg.Append(plHd) != KWOK) {
        // No memory to wait: what came before goes in first, then this one.
        waitingLoop.Resize(start);
        // waitingPlg is appended last, so its count is the number of complete entries, whichever
        // append failed. Both arrays are cut back before Settle because the last loop's end is
        // taken from the length of waitingLoop.
        waitingStart.Resize(waitingPlg.GetN());
        Settle();
        Enter(shell, plHd, n, loop);
        return;
    }
    queueShell = &shell;
    // The keys are kept for the whole queue or not at all. Once a triangle has come without keys,
    // waitingKey is empty while the next start is 3, so the lengths differ and it stays empty
    // until the queue is dropped.
    if (n > 0 && (keys == nullptr || waitingKey.GetN() != start || waitingKey.Append(n, keys) != KWOK)) {
        waitingKey.Set(0, nullptr);  // the keys are read from the vertices then
    }
}

// Questions call this first so that they see the queued polygons too. It is const for their sake
// yet can change the tables, so even a const question may write, and a pointer taken before a
// polygon was queued may not outlast it. With nothing waiting it returns at once, which keeps the
// repeated calls of nested questions cheap.
void KwShellSearchTable::Settle() const
{
    if (waitingPlg.GetN() == 0) {
        return;
    }
    KwShellSearchTable *self = const_cast<KwShellSearchTable *>(this);  // the queue is the table's state
    self->EnterWaiting();
    self->DropQueue();
}

void KwShellSearchTable::EnterWaitingOneByOne()
{
    int nPlg = waitingPlg.GetN();
    for (int i = 0; i < nPlg; ++i) {
        int start = waitingStart[i];
        // A loop ends where the next one starts, and the last ends with the array: starts 0 and 3
        // with 7 vertices give the ranges 0 to 3 and 3 to 7.
        int end = i + 1 < nPlg ? waitingStart[i + 1] : waitingLoop.GetN();
        Enter(*queueShell, waitingPlg[i], end - start, waitingLoop.GetArray() + start);
    }
}

void KwShellSearchTable::DropQueue()
{
    waitingPlg.Set(0, nullptr);
    waitingPlg.Shrink();  // a mesh's worth of waiting polygons need not stay
    waitingStart.Set(0, nullptr);
    waitingStart.Shrink();
    waitingLoop.Set(0, nullptr);
    waitingLoop.Shrink();
    waitingKey.Set(0, nullptr);
    waitingKey.Shrink();
    // With no shell remembered, the next polygon may come from a different shell without forcing a
    // Settle.
    queueShell = nullptr;
}

// Call this while the shell can still give the polygon's loop, since its edges are found by
// walking that loop.
KWRESULT KwShellSearchTable::DeletePolygon(const KwShell &shell, KwShellPlgHandle plHd)
{
    // The polygon may itself be waiting; were it deleted before being entered, the queue would
    // bring it back afterwards.
    Settle();
    KWRESULT r1 = plgToPlg.DeletePolygon(shell, plHd);
    KWRESULT r2 = vtxToPlg.DeletePolygon(shell, plHd);
    KWRESULT r3 = edgToPlg.DeletePolygon(shell, plHd);
    KwShellForEachSlot(shell, plHd, [&](int i, int n, const KwShellVtxHandle *loop) {
        vtxToEdg.DeleteEdge(shell, loop[i], loop[(i + 1) % n]);  // its result does not count
        return KWOK;
    });
    return (r1 == KWOK && r2 == KWOK && r3 == KWOK) ? KWOK : KWERR;
}

KwShellVtxHandle KwShellSearchTable::VertexOfKey(const KwShell &, unsigned key) const
{
    Settle();
    return vtxToVtx.FindVertex(key);
}

KwShellPlgHandle KwShellSearchTable::PolygonOfKey(const KwShell &, unsigned key) const
{
    Settle();
    return plgToPlg.FindPolygon(key);
}

const KwShellVtxToPlgTableEntry *KwShellSearchTable::PolygonsOfVertex(const KwShell &shell,
                                                                      KwShellVtxHandle vtHd) const
{
    Settle();
    return vtxToPlg.FindPolygonList(shell.GetVertexSearchKey(vtHd));
}

KWRESULT KwShellSearchTable::PolygonsOfVertex(int &n, const KwShellPlgHandle *&plHd, const KwShell &shell,
                                              KwShellVtxHandle vtHd) const
{
    Settle();
    return ArrayOut(n, plHd, PolygonsOfVertex(shell, vtHd));
}

const KwArray<KwShellPlgHandle, 2> *KwShellSearchTable::PolygonsOfEdge(const KwShell &shell, unsigned k1,
                                                                       unsigned k2) const
{
    Settle();
    return KwShellEdgToPlgTable::GetEdgePolygons(edgToPlg.FindEdge(shell, k1, k2));
}

// Handles are turned into search keys and passed to the key form, so both forms give the same
// answer for the same edge.
const KwArray<KwShellPlgHandle, 2> *KwShellSearchTable::PolygonsOfEdge(const KwShell &shell,
                                                                       KwShellVtxHandle a,
                                                                       KwShellVtxHandle b) const
{
    Settle();
    return PolygonsOfEdge(shell, shell.GetVertexSearchKey(a), shell.GetVertexSearchKey(b));
}

KWRESULT KwShellSearchTable::PolygonsOfEdge(int &n, const KwShellPlgHandle *&plHd, const KwShell &shell,
                                            unsigned k1, unsigned k2) const
{
    Settle();
    return ArrayOut(n, plHd, PolygonsOfEdge(shell, k1, k2));
}

KWRESULT KwShellSearchTable::PolygonsOfEdge(int &n, const KwShellPlgHandle *&plHd, const KwShell &shell,
                                            KwShellVtxHandle a, KwShellVtxHandle b) const
{
    Settle();
    return ArrayOut(n, plHd, PolygonsOfEdge(shell, a, b));
}

// An edge without an entry counts as 0. One polygon means an open border, two an ordinary shared
// edge, and three or more an edge where several sheets meet.
int KwShellSearchTable::CountPolygonsOfEdge(const KwShell &shell, unsigned k1, unsigned k2) const
{
    Settle();
    const KwArray<KwShellPlgHandle, 2> *plgs = PolygonsOfEdge(shell, k1, k2);
    return plgs != nullptr ? plgs->GetN() : 0;
}

int KwShellSearchTable::CountPolygonsOfEdge(const KwShell &shell, KwShellVtxHandle a,
                                            KwShellVtxHandle b) const
{
    Settle();
    return CountPolygonsOfEdge(shell, shell.GetVertexSearchKey(a), shell.GetVertexSearchKey(b));
}

const KwShellVtxToEdgList *KwShellSearchTable::ConnectedVertices(const KwShell &shell,
                                                                 KwShellVtxHandle vtHd) const
{
    Settle();
    return vtxToEdg.FindConnection(shell.GetVertexSearchKey(vtHd));
}

// Unlike the form that returns the table's list, this fills the caller's array, which later table
// changes do not touch. A vertex without connections gives an empty array and still KWOK.
KWRESULT KwShellSearchTable::ConnectedVertices(KwArray<KwShellVtxHandle, 16> &out, const KwShell &shell,
                                               KwShellVtxHandle vtHd) const
{
    Settle();
    out.Set(0, nullptr);
    const KwShellVtxToEdgList *list = ConnectedVertices(shell, vtHd);
    for (int i = 0; list != nullptr && i < list->GetN(); ++i) {
        out.Append((*list)[i].vtHd);
    }
    return KWOK;
}

// Answers only when exactly two polygons use the edge and plHd is one of them. With users P and Q,
// asking for P gives Q and asking for Q gives P. A third polygon, an open border, or an edge that
// one polygon uses twice gives null.
KwShellPlgHandle KwShellSearchTable::NeighborPolygonAcross(const KwShell &shell, KwShellPlgHandle plHd,
                                                           KwShellVtxHandle a, KwShellVtxHandle b) const
{
    Settle();
    const KwArray<KwShellPlgHandle, 2> *plgs = PolygonsOfEdge(shell, a, b);
    if (plgs == nullptr || plgs->GetN() != 2) {
        return nullptr;
    }
    if ((*plgs)[0] == plHd) {
        return (*plgs)[1] != plHd ? (*plgs)[1] : nullptr;
    }
    return (*plgs)[1] == plHd ? (*plgs)[0] : nullptr;
}

// Edge n runs from loop vertex n to the next one, so edge 3 of a quad joins vertices 3 and 0. An
// index outside the loop gives null.
KwShellPlgHandle KwShellSearchTable::NeighborPolygonAtEdge(const KwShell &shell, KwShellPlgHandle plHd,
                                                           int n) const
{
    Settle();
    int count;
    const KwShellVtxHandle *loop;
    if (shell.PolygonVertexList(count, loop, plHd) != KWOK || n < 0 || n >= count) {
        return nullptr;
    }
    return NeighborPolygonAcross(shell, plHd, loop[n], loop[(n + 1) % count]);
}

// Tries each edge of p1 in turn. An edge used by three or more polygons does not make neighbours
// here, as NeighborPolygonAcross wants exactly two. p2 must be a real handle, because an open edge
// answers null and would match a null p2.
KWBOOL KwShellSearchTable::AreNeighbors(const KwShell &shell, KwShellPlgHandle p1, KwShellPlgHandle p2) const
{
    Settle();
    int n = shell.PolygonVertexCount(p1);
    for (int i = 0; i < n; ++i) {
        if (NeighborPolygonAtEdge(shell, p1, i) == p2) {
            return KWTRUE;
        }
    }
    return KWFALSE;
}

// Free attribute 4 of each candidate polygon counts how many of the given
// vertices name it; a candidate with the right count and size is then
// checked by marking the given vertices 1 and its own vertices 0 first.
KWRESULT KwShellSearchTable::PolygonsWithVertexSet(KwArray<KwShellPlgHandle, 16> &out, const KwShell &shell,
                                                   int n, const KwShellVtxHandle vtHd[]) const
{
    Settle();
    out.Set(0, nullptr);
    if (n <= 0 || vtHd == nullptr) {
        return KWERR;
    }
    KwArray<int, 16> vtxSaved;
    KwArray<KwShellPlgHandle, 64> candidates;
    KwArray<int, 64> plgSaved;
    for (int i = 0; i < n; ++i) {
        if (shell.GetVertex(vtHd[i]) == nullptr) {
            return KWERR;
        }
        vtxSaved.Append(Mark(vtHd[i]));
    }
    for (int i = 0; i < n; ++i) {
        const KwShellVtxToPlgTableEntry *entry = PolygonsOfVertex(shell, vtHd[i]);
        if (entry == nullptr || entry->GetN() == 0) {
            // This return and the ones above come before the first mark is written, so they have
            // nothing to give back.
            return KWERR;
        }
        for (int k = 0; k < entry->GetN(); ++k) {
            // The repeats are intended, as they are what gets counted. For the vertices A, B and
            // C, their triangle is listed three times, while a neighbour sharing only A and B is
            // listed twice and drops out.
            candidates.Append((*entry)[k]);
            plgSaved.Append(Mark((*entry)[k]));
        }
    }
    // Clearing needs its own pass: done together with the counting, each repeat of a polygon would
    // reset its count.
    for (int k = 0; k < candidates.GetN(); ++k) {
        Mark(candidates[k]) = 0;
    }
    for (int k = 0; k < candidates.GetN(); ++k) {
        Mark(candidates[k])++;
    }
    for (int k = 0; k < candidates.GetN(); ++k) {
        KwShellPlgHandle c = candidates[k];
        int m;
        const KwShellVtxHandle *loop;
        if (Mark(c) != n || shell.PolygonVertexList(m, loop, c) != KWOK || m != n) {
            continue;
        }
        // A matching polygon comes up once per given vertex, so it is looked for in out before
        // being added again.
        bool listed = false;
        for (int j = 0; j < out.GetN() && !listed; ++j) {
            listed = out[j] == c;
        }
        if (listed) {
            continue;
        }
        // The count alone can mislead when a vertex is given twice. A, A and B count 3 for the
        // triangle A, B, C, whose size is also 3. C is cleared here and not marked by the next
        // loop, so the check below turns the triangle down. The clearing must come first, or it
        // would wipe the marks of the given vertices.
        for (int j = 0; j < m; ++j) {
            Mark(loop[j]) = 0;
        }
        for (int j = 0; j < n; ++j) {
            Mark(vtHd[j]) = 1;
        }
        bool all = true;
        for (int j = 0; j < m && all; ++j) {
            all = Mark(loop[j]) == 1;
        }
        if (all) {
            out.Append(c);
        }
    }
    // Every saved value was read before the first write, so a polygon listed several times gets
    // its original mark back each time. The same holds for a vertex given twice.
    for (int k = candidates.GetN() - 1; k >= 0; --k) {
        Mark(candidates[k]) = plgSaved[k];
    }
    for (int i = n - 1; i >= 0; --i) {
        Mark(vtHd[i]) = vtxSaved[i];
    }
    // Finding no match is reported just like unusable input, with KWERR, and
    // HasPolygonWithVertexSet answers KWFALSE to both.
    return out.GetN() > 0 ? KWOK : KWERR;
}

KWBOOL KwShellSearchTable::HasPolygonWithVertexSet(const KwShell &shell, int n,
                                                   const KwShellVtxHandle vtHd[]) const
{
    Settle();
    KwArray<KwShellPlgHandle, 16> found;
    return PolygonsWithVertexSet(found, shell, n, vtHd) == KWOK ? KWTRUE : KWFALSE;
}

int KwShellSearchTable::CountEdges(const KwShell &) const
{
    Settle();
    return edgToPlg.CountEdges();
}

KWRESULT KwShellSearchTable::FindFirstEdge(const KwShell &, const KwShellEdgToPlgTableEdge *&edge) const
{
    Settle();
    return edgToPlg.FindFirstEdge(edge);
}

// The edge pointer is the walk's position in the table. A polygon queued during a walk is entered
// by the next step, before it moves on, so leave the mesh unchanged until the walk ends.
KWRESULT KwShellSearchTable::FindNextEdge(const KwShell &, const KwShellEdgToPlgTableEdge *&edge) const
{
    Settle();
    return edgToPlg.FindNextEdge(edge);
}

KWRESULT KwShellSearchTable::GetEdgeVertices(const KwShell &, KwShellVtxHandle &a, KwShellVtxHandle &b,
                                             const KwShellEdgToPlgTableEdge *edge) const
{
    Settle();
    return KwShellEdgToPlgTable::GetEdgeVertices(a, b, edge);
}

const KwArray<KwShellPlgHandle, 2> *KwShellSearchTable::GetEdgePolygons(
    const KwShell &, const KwShellEdgToPlgTableEdge *edge) const
{
    Settle();
    return KwShellEdgToPlgTable::GetEdgePolygons(edge);
}

// k1 and k2 are written only on success; after KWERR they hold what the caller put there.
KWRESULT KwShellSearchTable::GetEdgeVertexKeys(const KwShell &shell, unsigned &k1, unsigned &k2,
                                               const KwShellEdgToPlgTableEdge *edge) const
{
    Settle();
    KwShellVtxHandle a, b;
    if (GetEdgeVertices(shell, a, b, edge) != KWOK) {
        return KWERR;
    }
    k1 = shell.GetVertexSearchKey(a);
    k2 = shell.GetVertexSearchKey(b);
    return KWOK;
}

KWRESULT KwShellSearchTable::SelfDiagnostic(const KwShell &shell) const
{
    Settle();
    // All five checks run before any verdict is looked at, so a failure in one table does not keep
    // the others from being examined.
    KWRESULT r[5] = {vtxToVtx.SelfDiagnostic(shell), vtxToEdg.SelfDiagnostic(shell),
                     plgToPlg.SelfDiagnostic(shell), vtxToPlg.SelfDiagnostic(shell),
                     edgToPlg.SelfDiagnostic(shell)};
    for (int i = 0; i < 5; ++i) {
        if (r[i] != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}
