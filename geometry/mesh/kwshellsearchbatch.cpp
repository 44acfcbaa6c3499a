// Entering many waiting polygons at once.
//
// One by one, a polygon reads its vertices' keys and then, slot by slot, the
// buckets and entries of those keys in three tables; when a mesh's polygons
// name their vertices in no order, each of those reads lies anywhere in
// memory. A batch reads the keys once, in loop order (or takes those its
// polygons were queued with), then fills each table from its calls sorted
// by key (core/kwradixsort.h): every key's bucket and entry is touched once
// and in key order, and new entries and records are made in that order
// too. Calls of one key keep the order they would have come in, and a
// table's lists depend only on the calls of their own key, so every list
// holds what entering the polygons one by one would have left in it; the
// tables are independent of each other, so filling them one after the
// other changes nothing either. Where a batch finds no memory for its
// calls, that table takes the polygons one by one.

#include "core/kwprefetch.h"
#include "core/kwradixsort.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"

namespace {

// Fewer waiting polygons than this go in one by one: their keys' buckets
// are few enough to stay in the cache.
const int kBatchFrom = 64;

// How far ahead of its use a vertex or record is asked for (core/kwprefetch.h).
const int kAhead = 16;

// The waiting polygons as the table holds them, and their vertices' keys.
struct Waiting {
    const KwShell &shell;
    int nPlg;
    int nSlot;
    const KwShellPlgHandle *plg;
    const int *start;
    const KwShellVtxHandle *loop;
    const KwArray<unsigned, 1> &known;  // the keys the queue came with, if it has all
    KwArray<unsigned, 1> read;
    const unsigned *key;  // of each slot's vertex

    int End(int i) const
    {
        return i + 1 < nPlg ? start[i + 1] : nSlot;
    }
    KWRESULT ReadKeys()
    {
        if (known.GetN() == nSlot) {
            key = known.GetArray();
            return KWOK;
        }
        if (read.Set(nSlot, nullptr) != KWOK) {
            return KWERR;
        }
        for (int s = 0; s < nSlot; ++s) {
            if (s + kAhead < nSlot) {
                KwPrefetch(loop[s + kAhead]);
            }
            read[s] = shell.GetVertexSearchKey(loop[s]);
        }
        key = read.GetArray();
        return KWOK;
    }
    // f(polygon, its first slot, one past its last)
    template <class F>
    void ForEachPolygon(F f) const
    {
        for (int i = 0; i < nPlg; ++i) {
            f(i, start[i], End(i));
        }
    }
};

template <class Use>
KWRESULT SortUses(KwArray<Use, 1> &uses)
{
    return KwRadixSortStable(uses.GetN(), uses.GetArray());
}

// Every slot, as the vertex-to-polygon table takes them.
KWRESULT VertexUses(KwArray<KwShellVertexUse, 1> &uses, const Waiting &w)
{
    if (uses.Set(w.nSlot, nullptr) != KWOK) {
        return KWERR;
    }
    w.ForEachPolygon([&](int i, int first, int end) {
        for (int s = first; s < end; ++s) {
            uses[s] = {w.key[s], w.plg[i]};
        }
    });
    return SortUses(uses);
}

// Both sides of every loop edge (slot s to the slot after it), as the
// vertex-to-edge table takes them: the first vertex's side, then the other.
KWRESULT JoinUses(KwArray<KwShellJoinUse, 1> &uses, const Waiting &w)
{
    if (w.nSlot > (1 << 30) || uses.Set(2 * w.nSlot, nullptr) != KWOK) {
        return KWERR;
    }
    w.ForEachPolygon([&](int, int first, int end) {
        for (int s = first; s < end; ++s) {
            int next = s + 1 < end ? s + 1 : first;
            uses[2 * s] = {w.key[s], 2 * s, w.loop[next]};
            uses[2 * s + 1] = {w.key[next], 2 * s + 1, w.loop[s]};
        }
    });
    return SortUses(uses);
}

// Every loop edge in the edge table's order: the closing edge first, then
// from slot 0 to 1 and so on.
KWRESULT EdgeUses(KwArray<KwShellEdgeUse, 1> &uses, const Waiting &w)
{
    if (uses.Set(w.nSlot, nullptr) != KWOK) {
        return KWERR;
    }
    w.ForEachPolygon([&](int i, int first, int end) {
        for (int s = first; s < end; ++s) {
            int before = s > first ? s - 1 : end - 1;
            uses[s] = {w.key[before] + w.key[s], s, w.loop[before], w.loop[s], w.plg[i]};  // wraps
        }
    });
    return SortUses(uses);
}

// The calls of one key: sorted[j] up to the first of another key.
template <class Use>
int KeyRunEnd(int n, const Use *sorted, int j)
{
    int end = j + 1;
    while (end < n && sorted[end].key == sorted[j].key) {
        ++end;
    }
    return end;
}

}  // namespace

void KwShellVtxToPlgTable::AddUses(int n, const KwShellVertexUse *sorted)
{
    for (int j = 0; j < n;) {
        int end = KeyRunEnd(n, sorted, j);
        unsigned key = sorted[j].key;
        KwShellVtxToPlgTableItem *item = FindEntry(key);
        if (item == nullptr && (item = entries.Create()) != nullptr) {  // the pool tells the error hook
            item->element.Set(0, nullptr);  // an item from the pool keeps what it held
            if (AddElement(key, item) != KWOK) {
                entries.Delete(item);
                item = nullptr;
                KwVerbosePrintf("KwShellVtxToPlgTable::AddUses()\n");
                KwVerbosePrintf("  Cannot add element\n");
            }
        }
        for (; item != nullptr && j < end; ++j) {
            item->element.Append(sorted[j].plHd);
        }
        j = end;
    }
}

// Entering one by one counts the second side of an edge when the first side
// found its pair, else adds it. The table being symmetric, the second side
// of an edge with two keys finds its own pair exactly then; that of an edge
// whose ends have one key (a loop naming a vertex twice in a row) comes
// right after the first in the sorted calls and goes by the first's result.
void KwShellVtxToEdgTable::AddJoins(int n, const KwShellJoinUse *sorted)
{
    bool counted = false;  // the call before found its pair
    for (int j = 0; j < n; ++j) {
        const KwShellJoinUse &u = sorted[j];
        bool secondOfOneKey =
            (u.call & 1) == 1 && j > 0 && sorted[j - 1].call == u.call - 1 && sorted[j - 1].key == u.key;
        bool found = secondOfOneKey ? counted && Increment(u.key, u.other) == KWOK
                                    : Increment(u.key, u.other) == KWOK;
        if (!(secondOfOneKey ? counted : found)) {
            KwShellVtxToEdgPair pair = {u.other, 1};
            AddElement(1, &u.key, pair);
        }
        counted = found;
    }
}

// Records are made key by key; the table-wide chain, in order of creation
// one by one, then takes them in the order of the calls that made them:
// each record is listed with its call as it is made, and the list sorted by
// call. KWERR, with the table untouched, without memory for that list.
KWRESULT KwShellEdgToPlgTable::AddEdgeUses(int n, const KwShellEdgeUse *sorted)
{
    struct Made {
        unsigned key;  // the call that made it
        KwShellEdgToPlgTableRecord *r;
    };
    KwArray<Made, 1> made;  // the list, then room to sort it
    if (n > (1 << 29) || made.Set(2 * n, nullptr) != KWOK) {
        return KWERR;
    }
    int nMade = 0;
    for (int j = 0; j < n; ++j) {
        const KwShellEdgeUse &u = sorted[j];
        KwShellVtxHandle a = u.a;
        KwShellVtxHandle b = u.b;
        KwShellEdgToPlgTableRecord *r = FindRecord(u.key, [a, b](const KwShellEdgToPlgTableEdge &e) {
            return (e.vtHd[0] == a && e.vtHd[1] == b) || (e.vtHd[0] == b && e.vtHd[1] == a);
        });
        if (r != nullptr) {
            r->element.plHd.Append(u.plHd);
        } else if ((r = MakeRecord(u.key, u.plHd, a, b)) != nullptr) {
            made[nMade++] = {(unsigned)u.call, r};
        }
    }
    KwRadixSortStable(nMade, made.GetArray(), made.GetArray() + n);
    for (int k = 0; k < nMade; ++k) {
        if (k + kAhead < nMade) {
            KwPrefetch(made[k + kAhead].r);
        }
        Chain(&made[k].r->element);
    }
    return KWOK;
}

void KwShellSearchTable::EnterWaiting()
{
    if (waitingPlg.GetN() < kBatchFrom || EnterWaitingInBatch() != KWOK) {
        EnterWaitingOneByOne();
    }
}

// KWERR, with no table touched, when the keys find no memory; after that each
// table goes in by batch or, without memory for its calls, one by one.
KWRESULT KwShellSearchTable::EnterWaitingInBatch()
{
    const KwShell &shell = *queueShell;
    Waiting w = {shell, waitingPlg.GetN(), waitingLoop.GetN(), waitingPlg.GetArray(),
                 waitingStart.GetArray(), waitingLoop.GetArray(), waitingKey, {}, nullptr};
    if (w.ReadKeys() != KWOK) {
        return KWERR;
    }
    auto oneByOne = [&](auto enter) {
        w.ForEachPolygon([&](int i, int first, int end) { enter(w.plg[i], end - first, w.loop + first); });
    };
    oneByOne([&](KwShellPlgHandle plHd, int, const KwShellVtxHandle *) { plgToPlg.AddPolygon(shell, plHd); });
    {
        KwArray<KwShellVertexUse, 1> uses;
        if (VertexUses(uses, w) == KWOK) {
            vtxToPlg.AddUses(uses.GetN(), uses.GetArray());
        } else {
            oneByOne([&](KwShellPlgHandle plHd, int n, const KwShellVtxHandle *loop) {
                vtxToPlg.AddPolygon(shell, plHd, n, loop);
            });
        }
    }
    {
        KwArray<KwShellEdgeUse, 1> uses;
        if (EdgeUses(uses, w) != KWOK || edgToPlg.AddEdgeUses(uses.GetN(), uses.GetArray()) != KWOK) {
            oneByOne([&](KwShellPlgHandle plHd, int n, const KwShellVtxHandle *loop) {
                edgToPlg.AddPolygon(shell, plHd, n, loop);
            });
        }
    }
    {
        KwArray<KwShellJoinUse, 1> uses;
        if (JoinUses(uses, w) == KWOK) {
            vtxToEdg.AddJoins(uses.GetN(), uses.GetArray());
        } else {
            oneByOne([&](KwShellPlgHandle, int n, const KwShellVtxHandle *loop) {
                for (int i = 0; i < n; ++i) {
                    vtxToEdg.AddEdge(shell, loop[i], loop[(i + 1) % n]);
                }
            });
        }
    }
    return KWOK;
}
